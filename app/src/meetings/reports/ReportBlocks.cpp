// The report page's cards, play button and text makers.
#include "meetings/reports/ReportBlocks.h"

#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/MeetingReportView.h"

#include "meetings/MeetingList.h"

#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore::report {
namespace {

// Builds the shared widgets of the report page and holds the view's helpers for speakers, times
// and playback. Section builders call section() for a titled card and then append to the body
// layout it returns. Speaker helpers go through isYou(), so counts and colours agree on who the
// user is. Play buttons keep no playback state of their own making: a click goes to the model, and
// the model's playingChanged signal sets how the button looks. ListenButton's size() and paint()
// work from the same constants, so a change to one has to fit the other.
constexpr qreal kDrop = 3;
constexpr qreal kBorder = 2;
constexpr qreal kSymbolSize = 10;
constexpr qreal kGap = 4;
constexpr qreal kPadY = 3;

qreal sidePadding(const std::optional<QString>& label) { return label ? 8 : 6; }
QFont labelFont() { return Theme::roundedFont(11, Theme::Weight::heavy); }

}  // namespace

// The bottom margin gets the height of the drop on top of `padding`, so the content is centred on
// the card's face and not on face plus drop: padding 16 gives 16 at the top and 19 at the bottom.
// The Maximum vertical policy keeps a card at its content's height when the page has room to
// spare.
QWidget* card(DynamicColor fill, qreal radius, QWidget* inner, int padding) {
    auto* sticker = new Sticker(fill, radius, kDrop, kBorder);
    auto* layout = new QVBoxLayout(sticker);
    const int drop = static_cast<int>(std::ceil(kDrop));
    layout->setContentsMargins(padding, padding, padding, padding + drop);
    layout->addWidget(inner);
    sticker->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return sticker;
}

// The title sits in its own header row above a separate body column, so callers can add to `body`
// at any time without disturbing the header. `name` becomes the object name of the outer card. A
// null `trailing` leaves the right end of the header empty.
Section section(const QString& name, const QString& symbol, const Hue& hue, const QString& title, QWidget* trailing) {
    QHBoxLayout* header = cardparts::row(10);
    header->addWidget(new IconChip(symbol, hue.pastel, 30), 0, Qt::AlignVCenter);
    QLabel* heading = text(title, 17, Theme::Weight::heavy, Theme::ink);
    heading->setObjectName("sectionTitle");
    header->addWidget(heading, 0, Qt::AlignVCenter);
    header->addStretch(1);
    if (trailing) header->addWidget(trailing, 0, Qt::AlignVCenter);
    QVBoxLayout* inner = cardparts::column(nullptr, 12);
    inner->addLayout(header);
    QVBoxLayout* body = cardparts::column(nullptr, 12);
    inner->addLayout(body);
    QWidget* shown = card(Theme::card, 18, cardparts::holding(inner), 16);
    shown->setObjectName(name);
    return {shown, body};
}

QLabel* text(const QString& value, qreal size, Theme::Weight weight, DynamicColor color, bool wraps) {
    QLabel* label = plainLabel(value, size, weight, color, wraps);
    // Inside a button a label would take the button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QWidget* atFirstLine(QWidget* item, qreal textSize) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(item, 0, Qt::AlignCenter);
    // The height is that of one regular line at `textSize`, so callers must pass the size of the
    // text beside the item. A taller item wins, so it is not cut. A plain widget with no layout,
    // such as a bullet, reports a height hint of -1 and so gets the line height. The box is fixed
    // here and does not follow an item that grows later.
    const int line = qCeil(QFontMetricsF(Theme::roundedFont(textSize, Theme::Weight::regular)).height());
    box->setFixedHeight(std::max(line, item->sizeHint().height()));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QWidget* softRow(QWidget* inner, DynamicColor fill, qreal opacity) {
    auto* panel = new SoftPanel(fill, 16);
    panel->setOpacity(opacity);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(inner);
    return panel;
}

ListenButton::ListenButton(QString symbol, std::optional<QString> label, bool active, const QString& help,
                           std::function<void()> action, QWidget* parent)
    : PressableButton(PressableStyle{0.95, 0}, parent), symbol_(std::move(symbol)), label_(std::move(label)),
      active_(active) {
    setToolTip(help);
    // Without a label the button shows only a symbol, so the help text serves as its name for
    // screen readers. The member is read here because the `label` parameter has already been moved
    // from.
    setAccessibleName(label_.value_or(help));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// Nothing but the drawing depends on the flag, as both symbols are drawn at the same size. A
// repaint is therefore enough, with no new layout.
void ListenButton::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    update();
}

// Without a label the capsule is 10 + 2 * 6 = 22 wide and 10 + 2 * 3 = 16 high. A label whose text
// is 50 wide gives 10 + 4 + 50 + 2 * 8 = 80, and the height then follows the font when that is
// taller than the symbol. Rounding up keeps the text from losing a fraction of a pixel.
QSizeF ListenButton::size(const std::optional<QString>& label) {
    qreal width = kSymbolSize;
    qreal height = kSymbolSize;
    if (label) {
        const QFontMetricsF metrics(labelFont());
        width += kGap + metrics.horizontalAdvance(*label);
        height = std::max(height, metrics.height());
    }
    return {std::ceil(width + 2 * sidePadding(label)), std::ceil(height + 2 * kPadY)};
}

QSize ListenButton::sizeHint() const { return size(label_).toSize(); }

void ListenButton::paint(QPainter& painter, const QRectF& rect, const QString& symbol,
                         const std::optional<QString>& label, bool active) {
    // Other views lend their own painter, so its pen, brush, font and hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const PillShape capsule;
    painter.setPen(Qt::NoPen);
    painter.setBrush((active ? Theme::butter : Theme::card).current());
    painter.drawPath(capsule.path(rect));
    constexpr qreal border = 1.5;
    painter.setPen(QPen(Painting::withAlpha(Theme::ink.current(), 0.6), border));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path. Moving the path in by half the 1.5 border keeps the whole
    // stroke inside `rect`, where the widget's edge would otherwise cut it.
    painter.drawPath(capsule.insetBy(border / 2).path(rect));

    const QColor ink = Theme::ink.current();
    // While active the stop symbol replaces whatever `symbol` the caller gave. The device's pixel
    // ratio is passed along so that the icon is rendered for the screen it lands on.
    const QPixmap icon = Theme::symbol(active ? "filled/player-stop" : symbol, ink, kSymbolSize, true, painter.device()->devicePixelRatioF());
    qreal x = rect.left() + sidePadding(label);
    painter.drawPixmap(QPointF(x, rect.center().y() - kSymbolSize / 2), icon);
    if (label) {
        x += kSymbolSize + kGap;
        painter.setFont(labelFont());
        painter.setPen(ink);
        // With a label and `rect` starting at 0, the icon is at 8 and the text at 8 + 10 + 4 = 22.
        // The text's rectangle runs on through the right padding, which leaves slack for rounding.
        painter.drawText(QRectF(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, *label);
    }
    painter.restore();
}

void ListenButton::paintContent(QPainter& painter, const QRectF& rect) { paint(painter, rect, symbol_, label_, active_); }

}  // namespace quillmore::report

namespace quillmore {

QString MeetingReportView::duration(double seconds) { return MeetingList::duration(seconds); }

// Fractions of a second are cut off, not rounded, and minutes do not turn into hours: 125.9 gives
// "2:05" and 3725 gives "62:05".
QString MeetingReportView::clock(double seconds) {
    const auto whole = static_cast<qint64>(seconds);
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

std::optional<QString> MeetingReportView::foundYou(const MeetingTranscript& transcript) {
    static const std::pair<const char*, const char*> kFound[] = {
        {"mic", "you: your microphone"},
        {"voice", "you: recognized your voice"},
        {"picked", "you: picked by you"},
    };
    for (const auto& [by, text] : kFound)
        if (transcript.youBy == by) return QString(text);
    // A transcript whose `youBy` is none of the three gets no explanation.
    return std::nullopt;
}

bool MeetingReportView::isYou(qint64 speaker, const MeetingTranscript& transcript) {
    return transcript.you == speaker || (transcript.alsoYou && transcript.alsoYou->contains(speaker));
}

// All speakers that count as the user make one voice together. Four speakers with `you` at 1 and
// `alsoYou` holding 3 give two others plus one, so 3.
int MeetingReportView::voices(const MeetingTranscript& transcript) {
    int others = 0;
    for (const auto& speaker : transcript.speakers)
        if (!isYou(speaker.id, transcript)) ++others;
    return others + (transcript.you ? 1 : 0);
}

// The colour follows a speaker's position among the others, not the id, so it depends on the order
// of `transcript.speakers`. Speakers that are the user are passed over and use up no colour. The
// fifth other is at position 4 and starts again with blue, and an id that is not in the list also
// gets blue.
DynamicColor MeetingReportView::speakerFill(qint64 speaker, const MeetingTranscript& transcript) {
    if (isYou(speaker, transcript)) return Theme::butter;
    static const Hue kOthers[] = {Theme::blue, Theme::lilac, Theme::mint, Theme::pink};
    qsizetype position = 0;
    qsizetype at = 0;
    for (const auto& other : transcript.speakers) {
        if (isYou(other.id, transcript)) continue;
        if (other.id == speaker) {
            position = at;
            break;
        }
        ++at;
    }
    return kOthers[position % std::size(kOthers)].pastel;
}

DynamicColor MeetingReportView::speakerInk(DynamicColor fill) { return fill == Theme::butter ? Theme::onButter : Theme::ink; }

QWidget* MeetingReportView::listenButton(qint64 id, std::optional<QString> label, const QString& help) {
    // This key has to match what the model reports from playing() once play(id) has started, or
    // the button never turns active.
    const QString key = "line-" + QString::number(id);
    auto* button = new report::ListenButton("filled/player-play", std::move(label), model_.playing() == key, help,
                                            [this, id] { model_.play(id); });
    // Each button compares the model's key with its own, so starting one line also resets the
    // button of the line that played before. The button is the connection's context, so the
    // connection ends with it.
    connect(&model_, &MeetingReportModel::playingChanged, button,
            [this, button, key] { button->setActive(model_.playing() == key); });
    return button;
}

// Returns null when the line is unknown or has no recording, so callers must check before adding
// the button to a layout. A compact button has no label, and the help text then names it.
QWidget* MeetingReportView::recordingButton(qint64 id, bool compact) {
    const auto line = model_.line(id);
    if (!line || !model_.recording(*line)) return nullptr;
    QWidget* button = listenButton(id, compact ? std::nullopt : std::optional<QString>("Recording"),
                                   "Play this from the meeting");
    button->setObjectName("recordingButton");
    return button;
}

}  // namespace quillmore
