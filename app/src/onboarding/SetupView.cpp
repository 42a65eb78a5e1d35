// The setup window's content and the choice of the step page.
#include "onboarding/SetupView.h"

#include "onboarding/AccessStep.h"
#include "onboarding/LanguageStep.h"
#include "onboarding/LevelStep.h"
#include "onboarding/SetupRail.h"
#include "onboarding/ShortcutsStep.h"
#include "onboarding/TryItStep.h"
#include "preferences/Theme.h"
#include "settings/SettingsView.h"
#include "ui/DefaultAction.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {

SetupView::SetupView(SetupModel& model, SetupServices services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services), defaultAction_(new DefaultAction(this)) {
    setObjectName("setupView");
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rail_ = new SetupRail(model_, services_.download);
    row->addWidget(rail_);
    auto* rule = new QWidget;
    rule->setObjectName("rule");
    rule->setFixedWidth(2);
    rule->setAutoFillBackground(false);
    row->addWidget(rule);
    area_ = new QWidget;
    auto* inset = new QVBoxLayout(area_);
    inset->setContentsMargins(26, 12, 26, 22);
    inset->setSpacing(0);
    row->addWidget(area_, 1);
    // The standard controls (the check boxes, the search field) in the window's colours.
    setPalette(SettingsView::formPalette());
    Theme::watchAppearance(this, [this] { setPalette(SettingsView::formPalette()); });
    connect(&model_, &SetupModel::stepChanged, this, &SetupView::showStep);
    showStep(model_.step());
}

void SetupView::showStep(SetupModel::Step step) {
    if (page_) {
        // The old page hears no more of the model, so it cannot take the default button back.
        disconnect(&model_, nullptr, page_, nullptr);
        // The old page may hold the button whose click changed the step: it goes later.
        page_->hide();
        page_->setParent(nullptr);
        page_->deleteLater();
    }
    defaultAction_->setButton(nullptr);
    QWidget* page = nullptr;
    switch (step) {
        case SetupModel::Step::language: page = new LanguageStep(model_, services_.model, *defaultAction_); break;
        case SetupModel::Step::level: page = new LevelStep(model_, *defaultAction_); break;
        case SetupModel::Step::access: page = new AccessStep(model_, *defaultAction_, services_.canOpenSettings); break;
        case SetupModel::Step::tryIt: page = new TryItStep(model_, services_.scheduler, *defaultAction_); break;
        case SetupModel::Step::shortcuts:
            page = new ShortcutsStep(model_, services_.hotkeys, services_.model, services_.login, *defaultAction_);
            break;
    }
    page->setObjectName("stepPage");
    page_ = page;
    ++pagesMade_;
    static_cast<QVBoxLayout*>(area_->layout())->addWidget(page);
    // The keyboard stays in the window, where Return finds the step's default button.
    if (!page->focusWidget()) setFocus();
}

void SetupView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Theme::paper.current());
    // The rule between the rail and the page.
    p.fillRect(QRect(SetupRail::kWidth, 0, 2, height()), Theme::ink.current());
}

}  // namespace quillmore
