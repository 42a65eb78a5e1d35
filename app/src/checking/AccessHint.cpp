/*
 * Decides whether an application is due a hint, then builds, places and later removes the card.
 * offer() is the way in: it turns away repeats by a key of application and limitation, puts a new
 * view into the controller's one panel and starts the hide timer. The card's button and the timer
 * both end in hide(). Positions are worked out with y growing upwards and flipped when the panel's
 * geometry is set, because Qt's y grows downwards.
 */
#include "checking/AccessHint.h"

#include "base/Log.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "widgets/CardPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {
namespace {

constexpr int kHintPadding = 12;
// The strip under the card where its lift is drawn. The layout's bottom margin includes it and
// paintEvent() ends the card above it, so the two must use the same value.
constexpr int kShadow = 3;

QLabel* textLabel(QWidget* parent, qreal size, Theme::Weight weight, DynamicColor color) {
    auto* label = new QLabel(parent);
    // Plain text keeps an application name with angle brackets in it from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::roundedFont(size, weight));
    QPalette palette = label->palette();
    // The colour is looked up once, here, so the label keeps the one that was current when it was
    // built.
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
    return label;
}

}  // namespace

QString AccessHintView::title(TextAccess access) {
    switch (access) {
        case TextAccess::full: return {};
        case TextAccess::noPositions: return "No underlines here";
        case TextAccess::unreadable: return "Can't read your text here";
    }
    // Reached just by a value outside the enum, since each named case returns above.
    return {};
}

QString AccessHintView::symbol(TextAccess access) {
    switch (access) {
        case TextAccess::full: return {};
        case TextAccess::noPositions: return "focus-2";
        case TextAccess::unreadable: return "eye-off";
    }
    return {};
}

QString AccessHintView::detail(TextAccess access, const QString& appName, const QString& checkHint) {
    switch (access) {
        case TextAccess::full: return {};
        case TextAccess::noPositions:
            return appName + " doesn't say where words are on screen. Click the count badge in the field's corner to "
                             "see the issues.";
        case TextAccess::unreadable:
            // checkHint starts the last sentence, which goes on with "to check it.", so it has to
            // be an instruction without a full stop.
            return appName +
                   " doesn't share what you type with the desktop's accessibility service, so it can't be checked as "
                   "you type. " +
                   checkHint + " to check it.";
    }
    return {};
}

AccessHintView::AccessHintView(TextAccess access, const QString& appName, const QString& checkHint,
                               std::function<void()> close, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kHintPadding, kHintPadding, kHintPadding, kHintPadding + kShadow);
    layout->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(Theme::symbol(symbol(access), Theme::amber.strong.current(), 14, true, devicePixelRatioF()));
    icon->setFixedSize(14, 14);
    titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    title_ = textLabel(this, 13, Theme::Weight::heavy, Theme::ink);
    title_->setText(title(access));
    titleRow->addWidget(title_, 1, Qt::AlignVCenter);
    layout->addLayout(titleRow);

    detail_ = textLabel(this, 12, Theme::Weight::medium, Theme::inkSoft);
    detail_->setWordWrap(true);
    detail_->setText(detail(access, appName, checkHint));
    // Font, text and width are all set before the height is asked for, because the wrapped height
    // depends on the three of them.
    detail_->setFixedWidth(kWidth);
    // Never cut: as tall as the sentence needs at the card's width.
    detail_->setFixedHeight(detail_->heightForWidth(kWidth));
    layout->addWidget(detail_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    gotIt_ = new StickerButton("Got it", StickerButtonStyle{false, true, false, std::nullopt}, this);
    // A click on the button must not move the keyboard focus to the card.
    gotIt_->setFocusPolicy(Qt::NoFocus);
    // close is called without a test, so the caller has to pass a real function: an empty
    // std::function throws when called.
    connect(gotIt_, &QAbstractButton::clicked, this, [close = std::move(close)] { close(); });
    buttons->addWidget(gotIt_);
    layout->addLayout(buttons);
}

QString AccessHintView::shownTitle() const { return title_->text(); }
QString AccessHintView::shownDetail() const { return detail_->text(); }

// The width is 280 + 2 * 12 = 304 whatever the title needs. The height comes from the layout,
// whose bottom margin of 12 + 3 leaves room for the lift.
QSize AccessHintView::sizeHint() const {
    return {kWidth + 2 * kHintPadding, layout()->sizeHint().height()};
}

void AccessHintView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, width(), height() - kShadow);
    QPainterPath shape;
    shape.addRoundedRect(card, 14, 14);
    Painting::paintLift(painter, shape, kShadow);
    painter.fillPath(shape, Theme::paper.current());
    // A pen 2 wide reaches 1 to each side of its path, so the path lies 1 inside the card, with
    // radius 13 for 14, and the stroke's outer edge meets the card's.
    QPainterPath border;
    border.addRoundedRect(card.adjusted(1, 1, -1, -1), 13, 13);
    painter.strokePath(border, QPen(Theme::ink.current(), 2));
    Painting::paintFlatEdge(painter, card, 14);
}

AccessHintController::AccessHintController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), panel_(std::make_unique<CardPanel>()) {
    panel_->setWindowTitle("Quillmore access hint");
    panel_->setAccessibleName("Access hint");
}

AccessHintController::~AccessHintController() = default;

// Null while the panel's content is not a hint view, so callers must test it.
AccessHintView* AccessHintController::view() const { return qobject_cast<AccessHintView*>(panel_->content()); }

// A panel on its way out can still be visible, hence the second test.
bool AccessHintController::isShowing() const { return panel_->isVisible() && !motion_.isHiding(); }

QString AccessHintController::entry(TextAccess access, const QString& appID) {
    // Full access would get the noPositions key too; offer() returns before asking for it.
    return appID + "|" + (access == TextAccess::unreadable ? "unreadable" : "noPositions");
}

// With y up, top() is the smallest y, the anchor's lower edge. A card of 304 by 120 in an anchor
// at x 100, y 200, 800 wide, gets x = 900 - 304 - 12 = 584 and y = 234, before it is fitted to the
// screen.
QRectF AccessHintController::placement(QSizeF size, const std::optional<QRectF>& near, const QList<Screen>& screens) {
    const QRectF anchor = near ? *near : screens.isEmpty() ? QRectF() : screens.first().visible;
    // y-up: inside the anchor's top right corner.
    const QRectF corner(QPointF(anchor.right() - size.width() - 12, anchor.top() + 34), size);
    const std::optional<Screen> screen = WindowPlacement::screenFor(anchor, screens);
    // When no screen is found there is nothing to fit to, and the corner is used as it is.
    return screen ? WindowPlacement::fittedUp(corner, std::nullopt, screen->visible, 6) : corner;
}

void AccessHintController::offer(TextAccess access, const QString& appID, const QString& appName,
                                 const std::optional<QRectF>& near) {
    // Without an application id there is no key to remember the hint by, so nothing is shown.
    if (access == TextAccess::full || appID.isEmpty()) return;
    const QString shown = entry(access, appID);
    QSet<QString> entries = services_.settings.accessHintsShown();
    if (entries.contains(shown)) return;
    // Recorded before anything is shown, so a hint that fails to show still counts.
    entries.insert(shown);
    services_.settings.setAccessHintsShown(entries);
    Log::info("access hint: " + shown);

    // The button and the timer may call back late; the guarded pointer turns null once the
    // controller is destroyed.
    QPointer<AccessHintController> self(this);
    auto* view = new AccessHintView(access, appName, checkHint(services_.checkShortcut()), [self] {
        if (self) self->hide();
    });
    panel_->setContent(view);
    view->adjustSize();
    const QList<Screen> screens = services_.screens();
    frame_ = placement(view->sizeHint(), near, screens);
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    // Flips y for Qt: on a main screen 1080 high, a card at y 234 and 120 high has bottom() 354
    // and lands at 726. toAlignedRect() rounds outwards, so a fractional frame loses no edge.
    panel_->setGeometry(
        QRectF(frame_.x(), primaryHeight - frame_.bottom(), frame_.width(), frame_.height()).toAlignedRect());
    panel_->update();
    motion_.present(panel_.get(), false, true);

    // The timer of an earlier offer would take this card away too soon, so it is cancelled before
    // a new one starts.
    if (hideWork_) hideWork_->cancel();
    hideWork_ = services_.scheduler.after(kShownFor, this, [self] {
        if (self) self->hide();
    });
}

void AccessHintController::hide() {
    if (hideWork_) hideWork_->cancel();
    // Emptying the handle is what makes isHideScheduled() false again.
    hideWork_.reset();
    motion_.dismiss(panel_.get());
}

}  // namespace quillmore
