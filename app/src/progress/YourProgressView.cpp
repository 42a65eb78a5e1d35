// The progress window's frame, pills and tabs.
#include "progress/YourProgressView.h"

#include "engine/ModelState.h"
#include "progress/HistoryTab.h"
#include "progress/InsightsTab.h"
#include "ui/DefaultAction.h"
#include "ui/Painting.h"
#include "ui/VerticalScroll.h"
#include "vocabulary/VocabInsightsSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The capsule the pills sit in: the card colour with an ink outline.
class PillGroup : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        const qreal radius = shape.height() / 2;
        p.fillPath(Painting::rounded(shape, radius), Theme::card.current());
        p.setPen(QPen(Theme::ink.current(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Painting::rounded(Painting::inside(shape, 2), radius - 1));
    }
};

// Replaces what a scroll area holds; the old content may be the sender of the change (a button's
// click), so it goes later.
void replace(QScrollArea& scroll, QWidget* content) {
    if (QWidget* old = scroll.takeWidget()) old->deleteLater();
    scroll.setWidget(content);
    // The area gives its content a background of its own; the window's paper shows through instead.
    content->setAutoFillBackground(false);
}

}  // namespace

YourProgressView::YourProgressView(ProgressModel& model, Settings& settings, Workspace& workspace, QWidget* parent)
    : QWidget(parent),
      model_(model),
      settings_(settings),
      workspace_(workspace),
      insightsPill_(new TabPill(ProgressModel::title(Tab::insights))),
      historyPill_(new TabPill(ProgressModel::title(Tab::history))),
      tabs_(new QStackedWidget),
      insightsScroll_(verticalScroll(new QWidget)),
      historyScroll_(verticalScroll(new QWidget)),
      defaultAction_(new DefaultAction(this)),
      vocabulary_(new VocabInsightsSection(model.engine(), this)) {
    vocabulary_->hide();
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(16);

    auto* group = new PillGroup;
    auto* pills = new QHBoxLayout(group);
    pills->setContentsMargins(4, 4, 4, 4);
    pills->setSpacing(6);
    for (auto [pill, tab] : {std::pair{insightsPill_, Tab::insights}, {historyPill_, Tab::history}}) {
        pills->addWidget(pill);
        connect(pill, &QAbstractButton::clicked, this, [this, tab = tab] { model_.setTab(tab); });
    }
    body->addWidget(group, 0, Qt::AlignHCenter);
    tabs_->addWidget(insightsScroll_);
    tabs_->addWidget(historyScroll_);
    body->addWidget(tabs_, 1);

    connect(&model_, &ProgressModel::profileChanged, this, &YourProgressView::rebuildInsights);
    // Placed with the first profile, the card loads as it comes on screen; each later answer of the
    // profile loads it again, changed or not.
    connect(&model_, &ProgressModel::profileAnswered, this, [this] {
        if (!model_.profile()) return;
        if (vocabularyPlaced_) vocabulary_->reload();
        vocabularyPlaced_ = true;
    });
    connect(&model_, &ProgressModel::statsChanged, this, &YourProgressView::rebuildHistory);
    connect(&model_, &ProgressModel::tabChanged, this, &YourProgressView::showTab);
    connect(&model_.modelState(), &ModelState::changed, this, &YourProgressView::rebuildInsights);
    Theme::watchAppearance(this, [this] {
        rebuildInsights();
        rebuildHistory();
    });
    rebuildInsights();
    rebuildHistory();
    showTab();
}

void YourProgressView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

QAbstractButton* YourProgressView::defaultButton() const { return defaultAction_->button(); }

void YourProgressView::rebuildInsights() {
    // The card leaves the old tab before that goes.
    vocabulary_->hide();
    vocabulary_->setParent(this);
    const InsightsTab::Built built = InsightsTab::make(model_, settings_, workspace_, vocabulary_);
    replace(*insightsScroll_, built.tab);
    practice_ = built.practice;
    showTab();
}

void YourProgressView::rebuildHistory() {
    replace(*historyScroll_, HistoryTab::make(model_.stats(), [this] { model_.reload(); }));
}

void YourProgressView::showTab() {
    const Tab tab = model_.tab();
    insightsPill_->setSelected(tab == Tab::insights);
    historyPill_->setSelected(tab == Tab::history);
    tabs_->setCurrentWidget(scrollArea(tab));
    defaultAction_->setButton(tab == Tab::insights ? practice_.data() : nullptr);
}

}  // namespace quillmore
