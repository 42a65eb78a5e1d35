// The report page: its frame, the order of its pieces and when each shows, the header, and the
// progress and failure cards.
#include "meetings/reports/MeetingReportView.h"

#include "base/LocaleFormat.h"
#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "ui/Spinner.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Stage = MeetingReport::Stage;

// `top` at `opacity` over the page's paper, as one solid colour: a card's face hides its raised
// edge, so it cannot be see-through.
DynamicColor overPaper(DynamicColor top, qreal opacity) {
    const auto blend = [opacity](QRgb under, QRgb over) {
        // rgb() returns the colour with an opaque 0xFF in its top byte; the mask cuts, say,
        // 0xFFF4E0B0 to the bare 0xF4E0B0.
        return Painting::mix(QColor::fromRgb(under), QColor::fromRgb(over), opacity).rgb() & 0xFFFFFF;
    };
    // Light and dark are mixed separately, each over its own paper, so the result still has a
    // value for both themes.
    return {blend(Theme::paper.light, top.light), blend(Theme::paper.dark, top.dark)};
}

// The pieces that go take the keyboard focus with them. Left to Qt, the focus would pass on to
// the next button of the page as each piece hides, and the page would scroll to show it.
void dropFocusIn(QWidget* going) {
    // isAncestorOf is false for the widget itself, so focus is cleared only from something inside
    // `going`. focusWidget is null when no widget of the application has the focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused && going->isAncestorOf(focused)) focused->clearFocus();
}

}  // namespace

// The view keeps plain references, so the model and the pasteboard must outlive it; for the model,
// MeetingReports::reportSide sees to that by tying a shared pointer to the view's lifetime.
MeetingReportView::MeetingReportView(MeetingReportModel& model, Pasteboard& pasteboard, bool showTranscript,
                                     bool changingYou, QWidget* parent)
    : QWidget(parent), model_(model), pasteboard_(pasteboard), showTranscript_(showTranscript),
      changingYou_(changingYou), scroll_(verticalScroll(new QWidget, Qt::ScrollBarAlwaysOn)) {
    setObjectName("meetingReport");
    setMinimumSize(560, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    page_ = scroll_->widget();
    auto* pieces = new QVBoxLayout(page_);
    pieces->setContentsMargins(24, 24, 24, 32);
    pieces->setSpacing(18);
    // The page is as tall as its pieces at the page's width. A wrapping label's least height is
    // taken at a narrow width, and the page held to the sum of those would scroll on past its end.
    pieces->setSizeConstraint(QLayout::SetNoConstraint);
    page_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Model and view share the main thread, so rebuild runs directly inside the model's emit,
    // before the code that published the report goes on.
    connect(&model_, &MeetingReportModel::reportChanged, this, &MeetingReportView::rebuild);
    // Connecting announces nothing by itself: without this call the page would stay empty until
    // the next published report.
    rebuild();
}

void MeetingReportView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The paper colour is asked for at every paint rather than kept, so a repaint after a change
    // of theme picks up the new one.
    painter.fillRect(rect(), Theme::paper.current());
}

// Reads the layout, not the page's children: pieces taken out by rebuild or replace are children
// until their deferred deletion, but no longer count. The stretch at the end has no widget and is
// skipped.
QList<QWidget*> MeetingReportView::pieces() const {
    QList<QWidget*> out;
    auto* layout = static_cast<QVBoxLayout*>(page_->layout());
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget()) out.append(widget);
    return out;
}

QWidget* MeetingReportView::piece(const QString& name) const {
    for (QWidget* widget : pieces())
        if (widget->objectName() == name) return widget;
    // A normal answer: which pieces exist depends on the stage and on what the report holds so
    // far.
    return nullptr;
}

// The pieces are made again whole; the old ones go once the event that changed the model (a
// press of one of their buttons, often) has ended.
void MeetingReportView::rebuild() {
    auto* layout = static_cast<QVBoxLayout*>(page_->layout());
    // Has to come before the first hide below, since hiding is what makes Qt pass the focus on.
    dropFocusIn(page_);
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop, and until then the old piece is still a child
            // of the page; hidden, it cannot show among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item over to the caller but leaves the widget with its parent,
        // so the two are disposed of separately.
        delete item;
    }
    content(*layout);
    // Takes up the height left over, so that a short page, such as a header and a progress card,
    // stays at the top instead of spreading out.
    layout->addStretch(1);
}

void MeetingReportView::replace(const QString& name, QWidget* fresh) {
    QWidget* old = piece(name);
    if (!old) return rebuild();
    // replaceWidget returns the old widget's layout item, which is the caller's to delete. The old
    // widget itself is untouched by that and goes by the same hide and deferred deletion as in
    // rebuild.
    delete page_->layout()->replaceWidget(old, fresh);
    old->hide();
    old->deleteLater();
}

void MeetingReportView::content(QVBoxLayout& page) {
    const MeetingReport& report = model_.report();
    page.addWidget(header());
    // There is at most one card under the header. Ready normally has none; it gets the voice
    // picker only while the user is changing the choice.
    switch (report.stage) {
    case Stage::transcribing:
    case Stage::analyzing: page.addWidget(progress()); break;
    case Stage::failed: page.addWidget(failed()); break;
    case Stage::needsYou: page.addWidget(whoIsYou()); break;
    case Stage::ready:
        if (changingYou_) page.addWidget(whoIsYou());
        break;
    }
    // With voices still to be picked the page ends at the picker even if a transcript exists,
    // because figures such as the user's share depend on that pick. A failed report that has a
    // transcript does go on, and shows its sections below the failure card.
    if (!report.transcript || report.stage == Stage::needsYou) return;
    const MeetingTranscript& said = *report.transcript;
    page.addWidget(stats(said));
    // A summary or notes that are present but empty count as missing; either one with content is
    // enough for the summary piece.
    const bool hasAbout = report.about && !report.about->isEmpty();
    const bool hasNotes = report.notes && !report.notes->isEmpty();
    if (hasAbout || hasNotes) page.addWidget(summary(said));
    // During analysis this piece waits for the first mistake, since an empty list may only mean
    // that none has come in yet. Once the stage is ready it appears even with no mistakes.
    if (report.stage == Stage::ready || !report.mistakes.isEmpty()) page.addWidget(mistakes());
    if (!report.clarity.isEmpty()) page.addWidget(clarity());
    if (!report.natural.isEmpty()) page.addWidget(natural());
    if (!report.phrases.isEmpty()) page.addWidget(phrases());
    page.addWidget(transcript(said));
}

// Builds up from left to right and stops at what is known: the start alone without a transcript,
// then " · 42 min" for the length, then how the voice was found, if foundYou has an answer.
QString MeetingReportView::subtitle(const MeetingReport& report) {
    QString out = LocaleFormat::mediumDateShortTime(report.started.toLocalTime());
    if (!report.transcript) return out;
    out += " \u00B7 " + duration(report.transcript->seconds);
    if (const auto found = foundYou(*report.transcript)) out += " \u00B7 " + *found;
    return out;
}

QWidget* MeetingReportView::header() {
    const MeetingReport& report = model_.report();
    QHBoxLayout* row = cardparts::row(12);
    row->addWidget(new IconChip("users", Theme::blue.pastel, 40), 0, Qt::AlignVCenter);
    QVBoxLayout* titles = cardparts::column(nullptr, 2);
    QLabel* title = report::text(report.title.value_or("Meeting report"), 24, Theme::Weight::heavy, Theme::ink, true);
    title->setObjectName("title");
    titles->addWidget(title);
    QLabel* under = report::text(subtitle(report), 13, Theme::Weight::semibold, Theme::inkSoft, true);
    under->setObjectName("subtitle");
    titles->addWidget(under);
    row->addLayout(titles, 1);
    // With fewer than two speakers there is nothing to choose between, and while the picker is
    // open the link would only open it again.
    if (report.stage == Stage::ready && !changingYou_ && report.transcript && report.transcript->speakers.size() >= 2) {
        auto* pick = new LinkAction("Pick your voice");
        pick->setObjectName("pickYourVoice");
        pick->setToolTip("Choose which voices are yours; the report checks what they said");
        connect(pick, &QAbstractButton::clicked, this, [this] {
            // Ticks left from an earlier round are dropped first, so the picker opens without
            // them. As changingYou_ is set before the rebuild, the new header leaves this link
            // out.
            picked_.reset();
            changingYou_ = true;
            rebuild();
        });
        row->addWidget(pick, 0, Qt::AlignVCenter);
    }
    QWidget* shown = cardparts::holding(row);
    shown->setObjectName("header");
    return shown;
}

QWidget* MeetingReportView::progress() {
    const MeetingReport& report = model_.report();
    QHBoxLayout* row = cardparts::row(14);
    row->addWidget(new Spinner(16), 0, Qt::AlignVCenter);
    QVBoxLayout* lines = cardparts::column(nullptr, 3);
    // content calls this for the transcribing and analyzing stages only, so whatever is not
    // transcribing is analysis.
    QLabel* heading = report::text(
        report.stage == Stage::transcribing ? "Preparing your report" : "Looking at what you said", 15,
        Theme::Weight::heavy, Theme::ink, true);
    heading->setObjectName("heading");
    lines->addWidget(heading);
    // The model's own note wins; the general sentence stands in only while the note is empty.
    QLabel* note = report::text(report.note.isEmpty() ? "This takes a minute or two. You can close this window."
                                                      : report.note,
                                13, Theme::Weight::semibold, Theme::inkSoft, true);
    note->setObjectName("note");
    lines->addWidget(note);
    row->addLayout(lines, 1);
    QWidget* shown = report::card(overPaper(Theme::butter, 0.35), 18, cardparts::holding(row), 16);
    shown->setObjectName("progress");
    return shown;
}

QWidget* MeetingReportView::failed() {
    QVBoxLayout* lines = cardparts::column(nullptr, 8);
    QLabel* heading = report::text("The report couldn't be made", 15, Theme::Weight::heavy, Theme::ink, true);
    heading->setObjectName("heading");
    lines->addWidget(heading);
    QLabel* note = report::text(model_.report().note, 13, Theme::Weight::semibold, Theme::inkSoft, true);
    note->setObjectName("note");
    lines->addWidget(note);
    auto* again = new StickerButton("Try again", StickerButtonStyle{true, true, false, std::nullopt});
    again->setObjectName("tryAgain");
    // For a failed report resume() starts again from transcription, and it does nothing while a
    // step runs, so a quick second press starts no second run.
    connect(again, &QAbstractButton::clicked, this, [this] { model_.resume(); });
    lines->addWidget(again, 0, Qt::AlignLeft);
    QWidget* shown = report::card(Theme::pink.pastel, 18, cardparts::holding(lines), 16);
    shown->setObjectName("failed");
    return shown;
}

}  // namespace quillmore
