// The transcript section: folded, one count line; unfolded, every line with its time, its
// speaker's tag, its words and a play button, in a list that lays out and draws only the rows in
// view, so a long meeting unfolds at once.
#include "meetings/reports/MeetingReportView.h"

#include "base/Formatting.h"
#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "ui/Controls.h"
#include "ui/SpeakerAnimal.h"
#include "ui/VerticalScroll.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Shows or folds the transcript: the toggle link flips showTranscript_ and swaps in a newly built
// section, holding either a count label or a list. The list is a Qt model and delegate pair.
// TranscriptLines keeps the lines and asks the report model what can play, RowFrame works out
// where a row's pieces go, and LineDelegate uses that one geometry to measure, paint, take clicks
// and show tooltips. TranscriptList gets its own height from the delegate, so it needs both
// delegate and model before it is measured.
constexpr int kClockWidth = 40;
constexpr int kColumnGap = 10;
constexpr int kLineGap = 8;
// The unfolded list shows this much and scrolls the rest itself.
constexpr int kListHeight = 440;
const char* const kPlayHelp = "Play this from the meeting";

QFont clockFont() { return Theme::roundedFont(11, Theme::Weight::semibold); }
QFont wordsFont() { return Theme::roundedFont(13, Theme::Weight::regular); }

class TranscriptLines final : public QAbstractListModel {
public:
    // Holds its own copy of the transcript but only a reference to the report model, which must
    // outlive the list.
    TranscriptLines(MeetingReportModel& model, MeetingTranscript transcript, QObject* parent)
        : QAbstractListModel(parent), model_(model), transcript_(std::move(transcript)) {}

    // A flat list has rows only under the invalid root index; a valid parent is a line, and lines
    // have no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(transcript_.lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) return line(index).text;
        return {};
    }
    // The index must be a valid one of this model. The reference stays good as long as the model
    // does, since transcript_ doesn't change after construction.
    const MeetingTranscript::Line& line(const QModelIndex& index) const { return transcript_.lines.at(index.row()); }
    QString speaker(const MeetingTranscript::Line& line) const {
        return SpeakerAnimal::label(transcript_.name(line.speaker));
    }
    DynamicColor fill(const MeetingTranscript::Line& line) const {
        return MeetingReportView::speakerFill(line.speaker, transcript_);
    }
    bool playable(const MeetingTranscript::Line& line) const { return model_.recording(line).has_value(); }
    // What is playing is known by a string key: the line with id 42 matches "line-42".
    bool playing(const MeetingTranscript::Line& line) const {
        return model_.playing() == "line-" + QString::number(line.id);
    }
    void play(const MeetingTranscript::Line& line) const { model_.play(line.id); }

private:
    MeetingReportModel& model_;
    MeetingTranscript transcript_;
};

// Where the pieces of a row go in `rect`.
struct RowFrame {
    QRectF clock;
    QRectF tag;
    QRectF words;
    // Empty when the line has no recording; the words then run to the row's right edge.
    std::optional<QRectF> button;

    // Clock and tag are placed from the left, the button from the right, and the words get what
    // remains. In a row 400 wide with a 60-wide tag and a 50-wide button, the tag spans 50 to 110,
    // the button starts at 350, and the words run from 120 to 336.
    static RowFrame of(const TranscriptLines& lines, const QFontMetricsF& words, const MeetingTranscript::Line& line,
                       const QRectF& rect) {
        RowFrame out;
        const qreal firstLine = words.height();
        // Centres a piece on the first line of words: a tag 20 high on a 16-high line starts 2
        // above the row's top and ends at 18.
        const auto onFirstLine = [&](qreal x, QSizeF size) {
            return QRectF(QPointF(x, rect.top() + (firstLine - size.height()) / 2), size);
        };
        out.clock = QRectF(rect.left(), rect.top(), kClockWidth, firstLine);
        out.tag = onFirstLine(out.clock.right() + kColumnGap, Tag::naturalSize(lines.speaker(line)));
        qreal right = rect.right();
        if (lines.playable(line)) {
            const QSizeF size = report::ListenButton::size(std::nullopt);
            out.button = onFirstLine(right - size.width(), size);
            right = out.button->left() - 4 - kColumnGap;
        }
        const qreal left = out.tag.right() + kColumnGap;
        // A very narrow row could leave nothing or less for the words; wrapping is still measured
        // with a positive width.
        const qreal width = std::max<qreal>(1, right - left);
        const QRectF wrapped = words.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, line.text);
        // At least one line high, so a line without text still has room for its clock.
        out.words = QRectF(left, rect.top(), width, std::max(firstLine, std::ceil(wrapped.height())));
        return out;
    }
    // The button or tag can reach below a single line of words, so the lowest of the three bottoms
    // decides.
    qreal height() const {
        qreal bottom = std::max(words.bottom(), tag.bottom());
        if (button) bottom = std::max(bottom, button->bottom());
        return bottom - clock.top();
    }
};

class LineDelegate final : public QStyledItemDelegate {
public:
    // Rows are as wide as `view` shows them.
    LineDelegate(const TranscriptLines& lines, QAbstractItemView& view)
        : QStyledItemDelegate(&view), lines_(lines), view_(view), clockFont_(clockFont()), wordsFont_(wordsFont()),
          words_(wordsFont_) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int width = view_.viewport()->width();
        return {width, height(index, width)};
    }
    // A row's height when the rows are `width` wide.
    int height(const QModelIndex& index, int width) const {
        // Only the rect's left, top and right edges matter to the frame, so the 1e6 height is just
        // room to spare. A frame 33.2 high gives 34 + 8 = 42; rounding up keeps the last fraction
        // from being cut.
        const RowFrame frame = RowFrame::of(lines_, words_, lines_.line(index), QRectF(0, 0, width, 1e6));
        return static_cast<int>(std::ceil(frame.height())) + kLineGap;
    }

    // Places everything from option.rect with the same frame that measured the row, so the
    // wrapping matches the height. The base class isn't called, so no standard item background or
    // text is drawn.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto& line = lines_.line(index);
        const RowFrame frame = RowFrame::of(lines_, words_, line, option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(clockFont_);
        painter->setPen(Theme::inkSoft.current());
        painter->drawText(frame.clock, Qt::AlignRight | Qt::AlignVCenter, MeetingReportView::clock(line.start));
        const DynamicColor fill = lines_.fill(line);
        Tag::paint(*painter, frame.tag, lines_.speaker(line), fill.current(), MeetingReportView::speakerInk(fill).current());
        painter->setFont(wordsFont_);
        painter->setPen(Theme::ink.current());
        painter->drawText(frame.words, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line.text);
        if (frame.button)
            report::ListenButton::paint(*painter, *frame.button, "filled/player-play", std::nullopt, lines_.playing(line));
        painter->restore();
    }

    // The button is only painted, not a widget, so a click is matched against the frame worked out
    // again for this row. Other events and clicks elsewhere return false and stay unhandled here.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const auto& line = lines_.line(index);
        const RowFrame frame = RowFrame::of(lines_, words_, line, option.rect);
        if (press->button() != Qt::LeftButton || !frame.button || !frame.button->contains(press->position()))
            return false;
        lines_.play(line);
        return true;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const RowFrame frame = RowFrame::of(lines_, words_, lines_.line(index), option.rect);
        if (frame.button && frame.button->contains(event->pos())) {
            QToolTip::showText(event->globalPos(), kPlayHelp, view);
            return true;
        }
        // Moving from the button to another part of the row must take the old tip away.
        QToolTip::hideText();
        return true;
    }

private:
    const TranscriptLines& lines_;
    const QAbstractItemView& view_;
    const QFont clockFont_;
    // Must stay declared before words_: members are initialised in declaration order, and the
    // metrics are built from this font.
    const QFont wordsFont_;
    const QFontMetricsF words_;
};

// The list is as high as its first rows up to kListHeight; only those rows are measured, whatever
// the length of the meeting.
class TranscriptList final : public QListView {
public:
    TranscriptList() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Keeps the typed pointer because heightForWidth() needs LineDelegate::height(), which Qt's
    // delegate interface lacks. The view doesn't take ownership; the delegate is already its child
    // through its constructor.
    void setDelegate(LineDelegate* delegate) {
        delegate_ = delegate;
        setItemDelegate(delegate);
    }
    bool hasHeightForWidth() const override { return true; }
    // Adds rows until the cap is reached. With rows of 42, ten give 420, the eleventh gives 462
    // and ends the loop, and the result is 440 plus the frame. A transcript without lines gives
    // just the frame.
    int heightForWidth(int width) const override {
        const int inner = width - 2 * frameWidth();
        int height = 0;
        for (int row = 0; row < model()->rowCount() && height < kListHeight; ++row)
            height += delegate_->height(model()->index(row, 0), inner);
        return std::min(height, kListHeight) + 2 * frameWidth();
    }
    // Never the list's own hint: it lays every row out to measure them.
    QSize sizeHint() const override { return {200, heightForWidth(std::max(width(), 200))}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    LineDelegate* delegate_ = nullptr;
};

}  // namespace

QWidget* MeetingReportView::transcript(const MeetingTranscript& transcript) {
    auto* toggle = new LinkAction(showTranscript_ ? "Hide" : "Show");
    toggle->setObjectName("showTranscript");
    // Reads the transcript from the model at click time, as the reference passed in may be gone by
    // then; the report must still have one. The flag flips first because the rebuilt section
    // depends on it.
    connect(toggle, &QAbstractButton::clicked, this, [this] {
        showTranscript_ = !showTranscript_;
        replace("transcript", this->transcript(*model_.report().transcript));
    });
    const report::Section section = report::section("transcript", "blockquote", Theme::pink, "Transcript", toggle);
    if (!showTranscript_) {
        const int heard = voices(transcript);
        QLabel* count = report::text(Formatting::counted(transcript.lines.size(), "line", "lines") + " from " +
                                         Formatting::counted(heard, "voice", "voices") + ".",
                                     13, Theme::Weight::regular, Theme::inkSoft, true);
        count->setObjectName("count");
        section.body->addWidget(count);
        return section.widget;
    }
    // Set up before it has rows: a change of scroll mode or layout mode on a list with rows lays
    // out every one of them.
    auto* list = new TranscriptList;
    list->setObjectName("lines");
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleVerticalBar(*list->verticalScrollBar());
    // Row heights depend on the width, so a resize has to lay the rows out again.
    list->setResizeMode(QListView::Adjust);
    list->setLayoutMode(QListView::Batched);
    // Rows are laid out 40 at a time with the event loop running in between; 1000 lines take 25
    // batches.
    list->setBatchSize(40);
    list->setMouseTracking(true);
    list->viewport()->setAutoFillBackground(false);
    list->setAttribute(Qt::WA_TranslucentBackground);
    // The palette's base colour would otherwise be painted behind the rows and hide the section's
    // own background.
    QPalette clear = list->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    list->setPalette(clear);
    // The list is the parent because setModel() doesn't take ownership. The delegate goes in
    // before the model, so rows are measured by it from the start.
    auto* lines = new TranscriptLines(model_, transcript, list);
    list->setDelegate(new LineDelegate(*lines, *list));
    list->setModel(lines);
    // Playing changes how a button looks, not its size, so a repaint is enough. With the viewport
    // as context, the connection ends when the list is destroyed.
    connect(&model_, &MeetingReportModel::playingChanged, list->viewport(), [list] { list->viewport()->update(); });
    section.body->addWidget(list);
    return section.widget;
}

}  // namespace quillmore
