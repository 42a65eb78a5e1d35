/*
 * Builds the practice card as a column of blocks: today's mix or a caught-up line, the meeting,
 * subtitles, chat and the focus area. refresh() takes a snapshot of the state with shownNow() and
 * calls rebuild() only when it differs from the last one, so the widgets are replaced as a whole
 * and not updated one by one. The exception is the title of a running recording, which
 * tickRecording() rewrites from a one-second timer through recordingLine_. Clicks go to the model,
 * and their effect shows at the next refresh().
 */
#include "panel/sections/PracticeSection.h"

#include "meetings/MicrophoneViews.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/sections/SectionParts.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/FlowLayout.h"
#include "ui/Painting.h"
#include "ui/Spinner.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillmore {
namespace {

using SectionParts::hbox;
using SectionParts::link;
using SectionParts::semibold;
using SectionParts::symbolLabel;
using SectionParts::vbox;

// The cast is unchecked, so this may be used only on widgets whose layout came from hbox(), such
// as those row() returns.
QHBoxLayout* rowLayout(QWidget* row) { return static_cast<QHBoxLayout*>(row->layout()); }

// The proportional bar of today's mix; a click on a capsule practises its skill.
class MixBar : public QWidget {
public:
    // The bar keeps its own mix, so what it paints and what a click picks stay the same until the
    // card is rebuilt.
    MixBar(PracticeMix mix, std::function<void(const QString&)> pick, QWidget* parent)
        : QWidget(parent), mix_(std::move(mix)), pick_(std::move(pick)) {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    // The capsules' frames, from the leading edge.
    QList<QRectF> capsules() const {
        // Lays the widths from MenuPanelRules side by side with gaps of 3: widths of 40 and 20
        // give frames starting at 0 and 43. Painting and clicking both use this list, so the area
        // clicked matches the one drawn, and both take frame i to be skill i of the mix. It is
        // worked out anew on each call and so follows the bar's width.
        QList<QRectF> out;
        qreal x = 0;
        for (const qreal w : MenuPanelRules::mixBarWidths(mix_, width())) {
            out.append(QRectF(x, 0, w, height()));
            x += w + 3;
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QList<QRectF> frames = capsules();
        for (qsizetype i = 0; i < frames.size(); ++i) {
            p.setBrush(Theme::hueForCategory(mix_.skills[i].skill).strong.current());
            // A radius of half the height gives the capsule its round ends.
            p.drawPath(Painting::rounded(frames[i], frames[i].height() / 2));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QList<QRectF> frames = capsules();
        // A click in the gap between two capsules matches no frame and does nothing.
        for (qsizetype i = 0; i < frames.size(); ++i)
            if (frames[i].contains(event->position())) return pick_(mix_.skills[i].skill);
    }

private:
    PracticeMix mix_;
    std::function<void(const QString&)> pick_;
};

// One skill of the legend: a dot of its hue, its title and count, on its pastel.
class LegendChip : public PressableButton {
public:
    LegendChip(const PracticeMix::Part& part, QWidget* parent)
        : PressableButton({0.96, 1}, parent), hue_(Theme::hueForCategory(part.skill)) {
        setFocusPolicy(Qt::NoFocus);
        setText(MenuPanelRules::legendChipText(part));
        setToolTip(MenuPanelRules::legendChipHelp(part));
    }
    // Across: 8 of padding, a dot of 8, a gap of 5, the text and 8 of padding, so a text 50 wide
    // asks for 79. Down: 4 above and below the text, and 1 more. The same font and distances are
    // used in paintContent(); change them together or the text will be cut or sit off balance.
    QSize sizeHint() const override {
        const QFontMetricsF m(Theme::roundedFont(12, Theme::Weight::bold));
        return QSizeF(std::ceil(8 + 8 + 5 + m.horizontalAdvance(text()) + 8), std::ceil(1 + 4 + m.height() + 4))
            .toSize();
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        p.setPen(Qt::NoPen);
        p.setBrush(hue_.pastel.current());
        p.drawPath(Painting::rounded(rect, 9));
        p.setBrush(hue_.strong.current());
        // The dot is 8 across, and starting 4 above the middle centres it on the chip's height.
        p.drawEllipse(QRectF(rect.left() + 8, rect.center().y() - 4, 8, 8));
        p.setFont(Theme::roundedFont(12, Theme::Weight::bold));
        p.setPen(Theme::ink.current());
        // The text starts at 21, past the padding, dot and gap, and stops 8 short of the right
        // edge.
        p.drawText(rect.adjusted(8 + 8 + 5, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    Hue hue_;
};

// A one-line label showing the first of its variants that fits its width, the last one cut
// short with an ellipsis when none does.
class FittingLabel : public QLabel {
public:
    // Variants go from the longest to the shortest, and there must be at least one, since
    // sizeHint() reads the first. The Ignored width policy lets the layout give the label whatever
    // room is left, and choose() then fits the text to it.
    FittingLabel(QStringList variants, QWidget* parent) : QLabel(parent), variants_(std::move(variants)) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        choose();
    }
    // A minimum width of 0 keeps a long text from forcing the row wider; the height still holds
    // one line.
    QSize minimumSizeHint() const override { return {0, QFontMetricsF(font()).height() > 0 ? qCeil(QFontMetricsF(font()).height()) : 0}; }
    // Reports the width of the first variant rather than of the text now shown, so that choosing a
    // shorter one does not change the size asked for.
    QSize sizeHint() const override {
        const QFontMetricsF m(font());
        return QSizeF(std::ceil(m.horizontalAdvance(variants_.first())), m.height()).toSize();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        choose();
    }

private:
    // Takes the first variant no wider than the label. With variants 70 and 48 wide, a label of 60
    // shows the second; one of 30 fits neither, so the second is cut with an ellipsis.
    void choose() {
        const QFontMetricsF m(font());
        QString shown;
        for (const QString& v : variants_)
            if (m.horizontalAdvance(v) <= width()) {
                shown = v;
                break;
            }
        if (shown.isNull() && !variants_.isEmpty()) shown = m.elidedText(variants_.last(), Qt::ElideRight, width());
        // This runs on each resize, and setting a text can make the layout work again, so an
        // unchanged text is left alone.
        if (text() != shown) setText(shown);
    }
    QStringList variants_;
};

}  // namespace

PracticeSection::PracticeSection(MenuPanelModel& model, Clock& clock, SectionKit& kit, QWidget* parent)
    : SectionCard(parent), model_(model), clock_(clock), kit_(kit) {
    setObjectName("practiceSection");
    // The column starts empty; the first refresh() fills it.
    vbox(this, 10);
    // The timer is only set up here. refresh() starts it when a recording's title exists.
    recordingTimer_.setInterval(1000);
    connect(&recordingTimer_, &QTimer::timeout, this, &PracticeSection::tickRecording);
}

// Only the pointer is kept; the section does not own the object, which must live as long as it is
// set here. The change shows at the next refresh(), because the pointer is part of the snapshot.
// Null leaves out the microphone menu.
void PracticeSection::setMicrophones(Microphones* microphones) { microphones_ = microphones; }

// Empties the column before a rebuild. A click on one of these widgets may lead to a refresh while
// its handler is still running, so they are deleted later rather than at once, and hidden now so
// that they are not seen together with the new ones.
void PracticeSection::clear() {
    QLayout* column = layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The label goes with its block, so the pointer is dropped here and a tick cannot write to a
    // deleted label. meetingTitle() sets it again if a recording is running.
    recordingLine_ = nullptr;
}

// Makes a child widget with a horizontal layout but does not place it; the caller fills it and
// adds it to the column.
QWidget* PracticeSection::row(int spacing) {
    auto* w = new QWidget(this);
    hbox(w, spacing);
    return w;
}

// Collects what the blocks are built from. A value that a block reads but that is missing here
// would not cause a rebuild when it changes, so the card would go on showing the old one. Extend
// this together with the add functions.
PracticeSection::Shown PracticeSection::shownNow() const {
    Shown shown;
    shown.mix = model_.mix();
    // Filled only when nothing is due: a total of 3 leaves it empty. The finished wording is
    // stored rather than the date, so the card is rebuilt when the wording changes as time passes,
    // and not merely because the clock moved.
    if (shown.mix && shown.mix->total < 1 && shown.mix->nextDue)
        shown.nextReview = "Next review " + MenuPanelRules::when(*shown.mix->nextDue, clock_.now());
    shown.meetingAvailable = model_.meetingAvailable();
    // Only whether a recording runs is kept. The elapsed time is left out, as it would rebuild the
    // card each second.
    shown.recording = model_.meetingStarted().has_value();
    shown.microphones = microphones_;
    shown.meetingStatus = model_.meetingStatus();
    shown.meetingNote = model_.meetingNote();
    shown.hasLastReport = model_.hasLastReport();
    shown.subtitlesOn = model_.subtitlesOn();
    shown.subtitlesFailed = model_.subtitlesFailed();
    shown.modelReady = model_.aiModel().ready();
    if (model_.profile() && !model_.profile()->focus.isEmpty()) shown.focus = model_.profile()->focus.first().category;
    // Some colours are fixed when a block is built, such as those given to the symbols, so a
    // change of colour scheme has to count as a difference.
    shown.scheme = Theme::colorScheme();
    return shown;
}

void PracticeSection::refresh() {
    Shown shown = shownNow();
    // Keeping the widgets when nothing changed avoids flicker and needless layout work. shown_ is
    // replaced after the comparison, ready for the next call.
    if (shown_ != shown) rebuild(shown);
    shown_ = std::move(shown);
    // A new recording title is built without text, so it is filled at once instead of staying
    // blank until the first tick.
    tickRecording();
    if (recordingLine_)
        recordingTimer_.start();
    else
        recordingTimer_.stop();
}

void PracticeSection::rebuild(const Shown& shown) {
    clear();
    // Both a missing mix and one with a total of 0 lead to the caught-up line. The order of the
    // calls below is the order of the blocks on the card.
    if (shown.mix && shown.mix->total >= 1)
        addMix(*shown.mix);
    else
        addCaughtUp(shown.nextReview);
    if (shown.meetingAvailable) addMeeting();
    // The value is optional: none leaves the line out, while false still shows it with the link to
    // turn subtitles on.
    if (shown.subtitlesOn) addSubtitles(*shown.subtitlesOn);
    addChat(shown.modelReady);
    if (!shown.focus.isEmpty()) addFocus(shown.focus, shown.modelReady);
}

void PracticeSection::addMix(const PracticeMix& mix) {
    auto* header = row(0);
    header->setObjectName("mixHeader");
    auto* title = kit_.label(header, 15, Theme::Weight::heavy, Theme::ink);
    title->setText("Today's mix");
    rowLayout(header)->addWidget(title, 0, Qt::AlignBaseline);
    rowLayout(header)->addStretch();
    auto* summary = kit_.label(header, 12, Theme::Weight::bold, Theme::inkSoft);
    summary->setObjectName("mixSummary");
    summary->setText(MenuPanelRules::mixSummary(mix));
    rowLayout(header)->addWidget(summary, 0, Qt::AlignBaseline);
    layout()->addWidget(header);

    // A click on a capsule practises that one skill, as a chip of the legend does, while the start
    // button below practises the whole mix.
    auto* bar = new MixBar(mix, [this](const QString& skill) { model_.practiceSkill(skill); }, this);
    bar->setObjectName("mixBar");
    layout()->addWidget(bar);

    auto* legend = new QWidget(this);
    legend->setObjectName("legend");
    auto* flow = new FlowLayout(6, legend);
    // The chips wrap, so the legend's height depends on its width. The policy tells the column to
    // ask for the height at the width it gives; without it, wrapped rows could be cut off.
    // sizePolicy() returns a copy, so it has to be set back.
    QSizePolicy policy = legend->sizePolicy();
    policy.setHeightForWidth(true);
    legend->setSizePolicy(policy);
    for (const PracticeMix::Part& part : mix.skills) {
        auto* chip = new LegendChip(part, legend);
        // The handler keeps its own copy of the skill, because the click comes after the loop and
        // the mix passed in may be gone.
        const QString skill = part.skill;
        connect(chip, &QAbstractButton::clicked, this, [this, skill] { model_.practiceSkill(skill); });
        flow->addWidget(chip);
    }
    layout()->addWidget(legend);

    // An empty reason adds no label, so the column has no blank line with spacing around it.
    if (!mix.reason.isEmpty()) {
        auto* reason = kit_.label(this, 12, semibold, Theme::inkSoft);
        reason->setObjectName("mixReason");
        reason->setWordWrap(true);
        reason->setText(mix.reason);
        layout()->addWidget(reason);
    }

    auto* start = new StickerButton("Start", {.primary = true}, this);
    start->setObjectName("startButton");
    start->setFocusPolicy(Qt::NoFocus);
    start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(start, &QAbstractButton::clicked, this, [this] { model_.practice(); });
    layout()->addWidget(start);
}

// The next review stands at the right, after the stretch. It is left out when the text is empty,
// as when there is no mix or no next date.
void PracticeSection::addCaughtUp(const QString& nextReview) {
    auto* done = row(8);
    done->setObjectName("caughtUp");
    rowLayout(done)->addWidget(symbolLabel(done, "circle-check", Theme::mint.strong.current(), 15));
    auto* text = kit_.label(done, 13, Theme::Weight::bold, Theme::ink);
    text->setText("All caught up");
    rowLayout(done)->addWidget(text);
    rowLayout(done)->addStretch();
    if (!nextReview.isEmpty()) {
        auto* next = kit_.label(done, 12, semibold, Theme::inkSoft);
        next->setObjectName("nextReview");
        next->setText(nextReview);
        rowLayout(done)->addWidget(next);
    }
    layout()->addWidget(done);
}

// Reads the model directly, so it relies on being called from rebuild(), right after the snapshot
// was taken. The status, note and microphone lines are added only when they have something to
// show.
void PracticeSection::addMeeting() {
    const bool recording = model_.meetingStarted().has_value();
    auto* block = new QWidget(this);
    block->setObjectName("meetingBlock");
    auto* lines = vbox(block, 4);
    lines->addWidget(meetingTitle(block, recording));

    // Indented to stand under the title's text rather than its symbol.
    if (microphones_ && !recording) {
        auto* mic = new QWidget(block);
        auto* micRow = hbox(mic, 0);
        micRow->addSpacing(22);
        auto* menu = new MeetingMicMenu(*microphones_, mic);
        menu->setObjectName("meetingMicMenu");
        micRow->addWidget(menu);
        micRow->addStretch();
        lines->addWidget(mic);
    }

    // While recording, the status of an earlier report is left out. The note below is shown in
    // either state.
    if (model_.meetingStatus() && !recording) lines->addWidget(meetingStatus(block));
    if (!model_.meetingNote().isEmpty()) {
        auto* note = kit_.label(block, 11, semibold, Theme::inkSoft);
        note->setObjectName("meetingNote");
        note->setWordWrap(true);
        note->setText(model_.meetingNote());
        lines->addWidget(note);
    }
    layout()->addWidget(block);
}

// The meeting's symbol and title, which counts the time of one recorded, and its links.
QWidget* PracticeSection::meetingTitle(QWidget* block, bool recording) {
    auto* title = new QWidget(block);
    auto* titleRow = hbox(title, 6);
    titleRow->addWidget(symbolLabel(title, recording ? "player-record" : "users",
                                    (recording ? Theme::pink : Theme::blue).strong.current(), 14));
    auto* text = kit_.label(title, 12, Theme::Weight::bold, Theme::ink);
    text->setObjectName("meetingTitle");
    // A running recording hands its label to tickRecording(), which writes the text. Otherwise the
    // title is fixed and recordingLine_ stays null, which keeps the timer stopped.
    if (recording)
        recordingLine_ = text;
    else
        text->setText("Meeting report");
    titleRow->addWidget(text);
    titleRow->addStretch();
    // The status line has its own link to the report, so this one is left out when that line is
    // shown. With a last report and a status, it is missing when idle but present while recording,
    // as the status line is then absent.
    if (model_.hasLastReport() && !(!recording && model_.meetingStatus())) {
        auto* reports = link(title, recording ? "Reports" : "Last report", "Your past meetings' reports",
                             [this] { model_.openReport(); });
        reports->setObjectName("reportLink");
        titleRow->addWidget(reports);
    }
    // Record and Stop call the same toggle; only the label and help depend on the state.
    auto* record = link(title, recording ? "Stop" : "Record",
                        recording ? "Stop and make the report"
                                  : "Record your microphone and the call's sound; afterwards you get a report on "
                                    "how you spoke",
                        [this] { model_.toggleMeeting(); });
    record->setObjectName("recordLink");
    titleRow->addWidget(record);
    return title;
}

// The stage of the report being made, with the link that opens it.
QWidget* PracticeSection::meetingStatus(QWidget* block) {
    // The caller has checked that there is a status, which is read here without a test.
    auto* status = new QWidget(block);
    status->setObjectName("meetingStatus");
    auto* statusRow = hbox(status, 6);
    if (model_.meetingStatus()->busy) statusRow->addWidget(new Spinner(12, status));
    auto* statusText = kit_.label(status, 11, semibold, Theme::inkSoft);
    statusText->setWordWrap(true);
    // Limits the wrapped text to two lines, rounded up: a line spacing of 14.3 gives 28.6 and so
    // 29. A longer status is cut rather than letting the card grow.
    statusText->setMaximumHeight(qCeil(QFontMetricsF(statusText->font()).lineSpacing() * 2));
    statusText->setText(model_.meetingStatus()->text);
    statusRow->addWidget(statusText, 1);
    statusRow->addSpacing(4);
    statusRow->addWidget(link(status, "Open", {}, [this] { model_.openReport(); }));
    return status;
}

void PracticeSection::addSubtitles(bool on) {
    auto* line = row(6);
    line->setObjectName("subtitlesLine");
    rowLayout(line)->addWidget(symbolLabel(line, "badge-cc", Theme::mint.strong.current(), 14));
    auto* title = kit_.label(line, 12, Theme::Weight::bold, Theme::ink);
    title->setText("Live subtitles");
    // The title keeps its full width, so a narrow row shortens the hint and not the title.
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    rowLayout(line)->addWidget(title);
    // Off is tested first, so a failure shows only while subtitles are on. The longer wording
    // comes first, as FittingLabel takes the first that fits.
    const QStringList hints = !on                        ? QStringList{"for any video", "any video"}
                              : model_.subtitlesFailed() ? QStringList{"can't listen", "failed"}
                                                         : QStringList{"on"};
    auto* hint = new FittingLabel(hints, line);
    hint->setObjectName("subtitlesHint");
    // The label measures its variants with its own font when resized, so the font is set before
    // the row is laid out.
    hint->setFont(Theme::roundedFont(11, semibold));
    QPalette palette = hint->palette();
    // The colour is fixed at this moment; after a change of scheme the rebuild makes the label
    // again with the new one.
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    hint->setPalette(palette);
    rowLayout(line)->addWidget(hint, 1);
    rowLayout(line)->addWidget(link(line, on ? "Turn off" : "Turn on", {}, [this] { model_.toggleSubtitles(); }));
    layout()->addWidget(line);
}

// The hint is wider in this typeface than the room beside the title, so it takes the line below,
// under the title, where it is shown whole.
void PracticeSection::addChat(bool modelReady) {
    // Two lines in one widget, so the tight spacing of 1 holds between title and hint while the
    // column's wider spacing stays around the block.
    auto* chat = new QWidget(this);
    chat->setObjectName("chatLine");
    auto* chatLines = vbox(chat, 1);
    auto* chatTop = new QWidget(chat);
    auto* chatRow = hbox(chatTop, 6);
    auto* chatSymbol = symbolLabel(chatTop, "messages", Theme::lilac.strong.current(), 14);
    chatRow->addWidget(chatSymbol);
    auto* chatTitle = kit_.label(chatTop, 12, Theme::Weight::bold, Theme::ink);
    chatTitle->setText("Practice chat");
    chatTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    chatRow->addWidget(chatTitle);
    chatRow->addStretch();
    // Without the model a conversation cannot start: the row says so and leads to its setup.
    auto* chatStart = modelReady ? link(chatTop, "Start", {}, [this] { model_.chat(); })
                                 : link(chatTop, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
    chatStart->setObjectName(modelReady ? "chatStart" : "chatSetUp");
    chatRow->addWidget(chatStart);
    chatLines->addWidget(chatTop);
    auto* chatHint = kit_.label(chat, 11, semibold, Theme::inkSoft);
    chatHint->setObjectName("chatHint");
    chatHint->setText(modelReady ? "interview, standup, small talk" : ModelState::kNeedsModel);
    // Indents the hint by the symbol's width and the row's spacing of 6, so it starts where the
    // title does: a symbol 14 wide gives 20.
    chatHint->setContentsMargins(chatSymbol->sizeHint().width() + 6, 0, 0, 0);
    chatLines->addWidget(chatHint);
    layout()->addWidget(chat);
}

// The learner's focus area, with a lesson on it unless it is the logic of the writing.
void PracticeSection::addFocus(const QString& category, bool modelReady) {
    // The caller leaves this out when there is no focus category. The text takes the spare width,
    // which puts the lesson link at the right edge.
    auto* focus = row(6);
    focus->setObjectName("focusLine");
    rowLayout(focus)->addWidget(symbolLabel(focus, "bulb", Theme::amber.strong.current(), 14));
    auto* text = kit_.label(focus, 12, Theme::Weight::bold, Theme::ink);
    text->setObjectName("focusText");
    text->setText("Focus: " + Issue::title(category));
    rowLayout(focus)->addWidget(text, 1);
    if (category != "logic") {
        // The category is captured by value, since the reference passed in need not last until the
        // click.
        auto* lesson = link(focus, "5-min lesson", {}, [this, category] { model_.lesson(category); });
        lesson->setObjectName("lessonLink");
        rowLayout(focus)->addWidget(lesson);
    }
    layout()->addWidget(focus);
    // A lesson kept from before opens without the model; a new one needs it.
    if (category != "logic" && !modelReady) {
        auto* hint = row(6);
        hint->setObjectName("lessonHint");
        // The 20 is the focus line's symbol size of 14 and its spacing of 6, so the hint lines up
        // with the text above.
        rowLayout(hint)->setContentsMargins(20, 0, 0, 0);
        auto* hintText = kit_.label(hint, 11, semibold, Theme::inkSoft);
        hintText->setObjectName("lessonHintText");
        hintText->setText("A new lesson needs the AI model");
        hintText->setWordWrap(true);
        rowLayout(hint)->addWidget(hintText, 1);
        auto* setUp = link(hint, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
        setUp->setObjectName("lessonSetUp");
        rowLayout(hint)->addWidget(setUp);
        layout()->addWidget(hint);
    }
}

// Called by the timer and at the end of each refresh(). Both tests matter: the label exists only
// after a rebuild during a recording, and the recording may have ended since then, in which case
// the title keeps its last time until the next refresh().
void PracticeSection::tickRecording() {
    if (!recordingLine_ || !model_.meetingStarted()) return;
    // Milliseconds are divided by 1000.0 to keep the fraction: a start at 12:00:00 and a clock at
    // 12:01:05.5 give 65.5 seconds. The time is measured from the start on each call rather than
    // counted up, so late or missed ticks add no error.
    const double elapsed = static_cast<double>(model_.meetingStarted()->msecsTo(clock_.now())) / 1000.0;
    recordingLine_->setText("Recording meeting · " + MenuPanelRules::meetingClock(elapsed));
}

}  // namespace quillmore
