// The panel's card: its sections, composed once, brought up to date from the model at each
// refresh, and fitted to the height the screen allows.
#include "panel/MenuPanelView.h"

#include "fields/TextAccess.h"
#include "panel/sections/AppSection.h"
#include "panel/sections/ModelNote.h"
#include "panel/sections/PanelBanners.h"
#include "panel/sections/PanelFooter.h"
#include "panel/sections/PanelHeader.h"
#include "panel/sections/PauseOptions.h"
#include "panel/sections/PracticeSection.h"
#include "panel/sections/SelectionRow.h"
#include "preferences/Settings.h"
#include "settings/ModelDownload.h"
#include "settings/ModelDownloadCard.h"
#include "ui/VerticalScroll.h"
#include "updates/UpdateCard.h"
#include "updates/Updater.h"

#include <QDir>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmore {

using SectionParts::vbox;

// The sections are created once in build() and from then on only updated, so build() must run
// before refresh(), which calls every section through its pointer without a null check. The direct
// refresh() at the end fills the card before anyone sees it; later changes go through
// scheduleRefresh(). The model and the settings are held by reference and must outlive the view,
// while the updater and the download may be null, and then their cards do not exist.
MenuPanelView::MenuPanelView(MenuPanelModel& model, Settings& settings, Clock& clock, Updater* updater,
                             ModelDownload* download, QWidget* parent)
    : PanelSurface(22, parent), model_(model), settings_(settings), updater_(updater), download_(download) {
    setFixedWidth(kWidth);
    build(clock);
    connect(&model_, &MenuPanelModel::changed, this, &MenuPanelView::scheduleRefresh);
    // Only these four keys bring the panel up to date from here. A setting that a section starts
    // to show needs its key added to this test, or the card keeps the old value until something
    // else refreshes it.
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "paused" || key == "pausedUntil" || key == "disabledApps" || key == "deepChecks") scheduleRefresh();
    });
    refresh();
    kit_.setBuilt();
}

// Gathers a burst of changes into one refresh: the first sets the flag and queues the call, and
// the others return at once until the flag is cleared.
void MenuPanelView::scheduleRefresh() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // With the view as context, the queued call is dropped if the view is destroyed first. The
    // flag is tested again inside because a direct refresh() may have run in the meantime, which
    // leaves nothing to do.
    QMetaObject::invokeMethod(this, [this] {
        if (refreshQueued_) refresh();
    }, Qt::QueuedConnection);
}

// The body between the header and the selection row scrolls when the card would be taller than
// the work area allows; its bar stands in the card's right padding, so the sections keep their
// width whether it shows or not.
class MenuPanelView::Body : public QScrollArea {
public:
    explicit Body(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        auto* content = new QWidget;
        content->setObjectName("panelBody");
        auto* column = vbox(content, 10);
        column->setContentsMargins(0, 0, kPadding, 0);
        // The scroll area takes ownership of the content here, and its layout is already in place.
        // setWidget() also turns the content's background filling on, so switching that off has to
        // come after it.
        setWidget(content);
        // The area fills its content by default; the card shows through instead.
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
        styleVerticalBar(*verticalScrollBar());
    }
    // The cast holds because the constructor gives the content a vertical box layout and nothing
    // replaces it.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(widget()->layout()); }
    // The content's height at the sections' width.
    int naturalHeight() const {
        QLayout* l = widget()->layout();
        const QMargins m = l->contentsMargins();
        // The layout takes its own margins off the width it is given, so they are added first.
        // What is left for the sections is kWidth - 2 * kPadding whether the bar shows or not, and
        // so the height does not depend on the scrolling state.
        const int width = kWidth - 2 * kPadding + m.left() + m.right();
        return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
    }
    QSize sizeHint() const override { return {kWidth - kPadding, naturalHeight()}; }
    // Without a minimum the card's layout can press the body below its content's height, which is
    // what makes it scroll.
    QSize minimumSizeHint() const override { return {0, 0}; }
    // Scrolls, with its bar in the padding, or shows all of its content.
    void setScrolls(bool scrolls) {
        setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The right margin gives up exactly kBarWidth when the bar takes its place, so the
        // sections are not wrapped anew when scrolling starts or stops.
        column()->setContentsMargins(0, 0, scrolls ? kPadding - kBarWidth : kPadding, 0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The content's new height reaches the card's layout, and so the panel.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The order of the addWidget() calls is the order on screen. Sections that may scroll away are
// added to the body's column with its content as parent; the header, the selection row, the model
// note and the footer go into the card's own column and stay in view.
void MenuPanelView::build(Clock& clock) {
    auto* column = vbox(this, 10);
    // No right margin here, so that the body reaches the card's edge and can put its bar in the
    // padding.
    column->setContentsMargins(kPadding, kPadding, 0, kPadding);
    column->addWidget(header_ = new PanelHeader(model_, settings_, kit_, this));
    body_ = new Body(this);
    body_->setObjectName("panelScroll");
    QVBoxLayout* body = body_->column();
    QWidget* content = body_->widget();
    body->addWidget(banner_ = new PanelBanner(model_, settings_, clock, kit_, content));
    body->addWidget(unsavedNote_ = new PanelNote("unsavedBanner", "unsavedText", kit_, content));
    body->addWidget(resetNote_ = new PanelNote("resetBanner", "resetText", kit_, content));
    body->addWidget(settingsNote_ = new PanelNote("settingsBanner", "settingsText", kit_, content));
    body->addWidget(pauseOptions_ = new PauseOptions(model_, settings_, clock, kit_, content));
    if (download_) {
        auto* card = new ModelDownloadCard(*download_, false, false, content);
        card->setObjectName("modelDownloadCard");
        body->addWidget(card);
        connect(download_, &ModelDownload::changed, this, &MenuPanelView::scheduleRefresh);
    }
    if (updater_) {
        auto* update = new UpdateCard(*updater_, content);
        update->setObjectName("updateCard");
        body->addWidget(update);
    }
    body->addWidget(appSection_ = new AppSection(model_, settings_, kit_, content));
    body->addWidget(practice_ = new PracticeSection(model_, clock, kit_, content));
    column->addWidget(body_);
    column->addWidget(selectionRow_ = new SelectionRow(model_, this));
    column->addWidget(modelNote_ = new ModelNote(model_, kit_, this));
    column->addWidget(footer_ = new PanelFooter(model_, kit_, this));
    // While the card shrinks its content stays at the top.
    column->addStretch();
}

MenuPanelRules::StatusInputs MenuPanelView::statusInputs() const { return header_->statusInputs(); }

void MenuPanelView::setShortcuts(const ShortcutLabels& shortcuts) {
    shortcuts_ = shortcuts;
    scheduleRefresh();
}

void MenuPanelView::setMicrophones(Microphones* microphones) {
    practice_->setMicrophones(microphones);
    scheduleRefresh();
}

// The column's height with the body at its content's height, whatever it is shown at now.
int MenuPanelView::naturalHeight() const {
    const auto* column = static_cast<const QVBoxLayout*>(layout());
    const QMargins margins = column->contentsMargins();
    const int width = kWidth - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        // Hidden sections and the closing stretch report themselves empty. They must not be
        // counted, or each would add a gap the layout does not draw.
        if (item->isEmpty()) continue;
        if (item->widget() == body_)
            height += body_->naturalHeight();
        else
            height += item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        ++shown;
    }
    // One gap fewer than there are shown items: five items have four gaps. The max() keeps an
    // empty column from subtracting one.
    return height + column->spacing() * std::max(shown - 1, 0);
}

// The result can exceed the limit, since only the body gives way and it keeps up to kLeastBody.
// With a natural height of 600, of which the body is 400, a limit of 500 gives 500, but a limit of
// 250 gives 600 - 400 + 80 = 280. A body already shorter than 80 is not shrunk at all.
int MenuPanelView::fittingHeight() const {
    const int natural = naturalHeight();
    if (!heightLimit_ || natural <= *heightLimit_) return natural;
    const int body = body_->naturalHeight();
    return std::max(*heightLimit_, natural - body + std::min(body, kLeastBody));
}

void MenuPanelView::setHeightLimit(std::optional<int> limit) {
    heightLimit_ = limit;
    fitBody();
}

// The body alone takes up the excess: at a natural height of 600, a body of 400 and a limit of
// 500, it is capped at 300 and scrolls. When everything fits, the cap is lifted again. Changing
// the margins can bring another layout request and so another call, which arrives at the same
// values because the natural heights ignore the scrolling state.
void MenuPanelView::fitBody() {
    const int natural = naturalHeight();
    const int excess = natural - fittingHeight();
    body_->setScrolls(excess > 0);
    body_->setMaximumHeight(excess > 0 ? body_->naturalHeight() - excess : QWIDGETSIZE_MAX);
}

bool MenuPanelView::event(QEvent* event) {
    // Catches a section that changes its height by itself, outside refresh().
    if (event->type() == QEvent::LayoutRequest) fitBody();
    return PanelSurface::event(event);
}

void MenuPanelView::scrollToTop() { body_->verticalScrollBar()->setValue(0); }

bool MenuPanelView::bodyScrolls() const { return body_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

// Holds conditions, not amounts, so that only a change of shape alters the key: going from three
// issues to two leaves it equal, going from one to none does not. A new condition that shows or
// hides a row belongs in this list.
QList<bool> MenuPanelView::layoutKey() const {
    const QString& app = model_.appID();
    const bool checked = !Settings::defaultDenylist().contains(app) && !settings_.disabledApps().contains(app);
    return {model_.axTrusted(),
            settings_.paused(),
            model_.showPauseOptions(),
            app.isEmpty(),
            checked,
            accessNote(model_.access(), model_.appName(), shortcuts_.checkSelection).has_value(),
            model_.hasField(),
            model_.issueCount() > 0,
            model_.practicedToday(),
            !model_.profile().has_value(),
            updater_ && updater_->available().has_value(),
            download_ && download_->isVisible(),
            model_.aiModel().ready()};
}

void MenuPanelView::refresh() {
    // Cleared before the sections run, so that a change made while they refresh queues another
    // pass instead of being lost.
    refreshQueued_ = false;
    kit_.retint();
    header_->refresh();
    banner_->refresh();
    const auto& because = model_.unsavedBecause();
    unsavedNote_->refresh(because ? std::optional(MenuPanelRules::unsavedLine(*because)) : std::nullopt);
    const auto& reset = model_.storeReset();
    resetNote_->refresh(reset ? std::optional(MenuPanelRules::resetLine(*reset, QDir::homePath())) : std::nullopt);
    settingsNote_->refresh(model_.settingsNote());
    pauseOptions_->refresh();
    appSection_->refresh(shortcuts_.checkSelection);
    practice_->refresh();
    selectionRow_->refresh({shortcuts_.checkSelection, shortcuts_.rewriteSelection, shortcuts_.explainSelection});
    modelNote_->refresh();
    footer_->refresh(shortcuts_.showAtCaret, shortcuts_.acceptAtCaret);
    // Comes after all sections, since any of them may have changed its height or visibility.
    fitBody();
    update();
}

}  // namespace quillmore
