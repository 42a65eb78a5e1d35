// The margin's content and its note cards.
#include "chat/ChatMargin.h"

#include "base/Formatting.h"
#include "chat/ChatModel.h"
#include "chat/VerticalLine.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Fills the fixed-width column beside the chat with notes read from the chat model. refresh()
// takes a snapshot of what the notes depend on and rebuilds only when it differs from the last one
// drawn. fill() then picks the comparison of a retry, the notes of the focused turn or a single
// placeholder. The static notes() and note() return widgets without a parent, so the caller has to
// put them into a layout that gives them an owner.
constexpr const char* kWaits =
    "Feedback waits until the end, so you can keep talking. Switch to Live to see it after every answer.";
constexpr const char* kFirst = "Answer the first question. Fixes, a stronger version and tips show up here.";

QLabel* titleLabel(const QString& text) { return plainLabel(text, 12, Theme::Weight::heavy, Theme::inkSoft, false); }

// The turn whose notes show: the selected one, else the latest.
const ChatTurn* focusTurn(const ChatModel& model) {
    // A selection wins even when its id matches no turn: the result is then null and not the
    // latest turn.
    const std::optional<QUuid> id = model.selected() ? model.selected()
                                    : model.latest() ? std::optional(model.latest()->id)
                                                     : std::nullopt;
    if (!id) return nullptr;
    for (const ChatTurn& turn : model.turns())
        if (turn.id == *id) return &turn;
    return nullptr;
}

QWidget* issueCard(const Issue& issue) {
    auto* panel = new SoftPanel(Theme::hueForKind(issue.kind).pastel, 12);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(9, 9, 9, 9);
    stack->setSpacing(3);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    // Both words wrap: a long fix would otherwise widen the whole column past the margin.
    QLabel* original = plainLabel(issue.original, 13, Theme::Weight::bold, Theme::inkSoft);
    QFont struck = original->font();
    struck.setStrikeOut(true);
    original->setFont(struck);
    first->addWidget(original);
    if (!issue.suggestions.isEmpty()) {
        first->addWidget(symbolLabel("arrow-right", Theme::ink, 9));
        // Just the first suggestion shows. An empty one means the words should go, which a blank
        // label wouldn't tell; with no suggestion at all the struck words stand alone.
        const QString replacement = issue.suggestions.first().isEmpty() ? "(remove)" : issue.suggestions.first();
        first->addWidget(plainLabel(replacement, 13, Theme::Weight::bold, Theme::ink));
    }
    first->addStretch(1);
    stack->addLayout(first);
    if (!issue.message.isEmpty()) stack->addWidget(plainLabel(issue.message, 12, Theme::Weight::medium, Theme::ink));
    return panel;
}

// A column of notes in a scroll area as wide as the margin.
QScrollArea* scrolling(const QList<QWidget*>& cards, QWidget* before = nullptr) {
    auto* inside = new QWidget;
    QVBoxLayout* stack = cardparts::column(inside, 8);
    if (before) stack->addWidget(before);
    for (QWidget* card : cards) stack->addWidget(card);
    stack->addStretch(1);
    QScrollArea* scroll = verticalScroll(inside, Qt::ScrollBarAlwaysOn);
    scroll->setObjectName("notes");
    return scroll;
}

// "Fixed: " and each fixed mistake's words in bold between curly quotes.
StyledText fixedText(const QList<Issue>& fixed) {
    StyledText text;
    text.add({"Fixed: "});
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        // The separator goes in from the second entry on and stays at normal weight, as in Fixed:
        // “a”, “the”.
        if (i > 0) text.add({", "});
        TextRun words{QString::fromUtf8("\u201C") + fixed[i].original + QString::fromUtf8("\u201D")};
        words.weight = Theme::Weight::heavy;
        text.add(words);
    }
    return text;
}

}  // namespace

ChatMargin::ChatMargin(ChatModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedWidth(kWidth);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new VerticalLine);
    // Comes last because refresh() adds its content to the row layout set up above.
    refresh();
}

QString ChatMargin::title(const ChatModel& model) {
    if (!model.feedbackLive()) return "Coach notes";
    if (model.retrying()) {
        const ChatTurn* latest = model.latest();
        // A change needs two attempts and a score for the newest; until then the plain title
        // stands.
        if (!latest || latest->attempts.size() < 2) return "Coach notes";
        const auto now = latest->attempts.last().score();
        if (!now) return "Coach notes";
        // An 8 after a 5 gives "+3", and equal scores give "+0". A previous try without a score
        // counts as 0. The plus is added by hand, while a negative number brings its own sign.
        const qint64 d = *now - latest->attempts[latest->attempts.size() - 2].score().value_or(0);
        return QString::fromUtf8("What changed \u00B7 ") + (d >= 0 ? "+" : "") + Formatting::integer(d);
    }
    const ChatTurn* turn = focusTurn(model);
    if (!turn || !turn->shown()) return "Coach notes";
    // Any turn that focusTurn() returns comes from the model's list, so there is a latest turn to
    // compare with here.
    return turn->id == model.latest()->id ? QString::fromUtf8("Coach notes \u00B7 your last answer")
                                          : QString::fromUtf8("Coach notes \u00B7 earlier answer");
}

void ChatMargin::refresh() {
    // What the notes are drawn from: nothing else of the model changes them.
    const ChatTurn* turn = focusTurn(model_);
    // Holds copies of the turns, not pointers: the model changes attempts in place, and a pointer
    // would compare equal after such a change.
    Shown shown{model_.feedbackLive(), model_.retrying(), turn ? std::optional(*turn) : std::nullopt,
                model_.latest() ? std::optional(*model_.latest()) : std::nullopt};
    // Skipping an equal snapshot keeps the reader's scroll position, which a rebuild would lose.
    // The test of content_ matters at the first call: with feedback off and no turns, the snapshot
    // equals the default one and nothing would be built.
    if (content_ && shown == shown_) return;
    shown_ = std::move(shown);
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    QVBoxLayout* column = cardparts::column(content_, 8);
    fill(*column);
    // The cast is needed for the stretch argument, which QLayout::addWidget() lacks. It relies on
    // the constructor's row staying a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->addWidget(content_, 1);
}

void ChatMargin::fill(QVBoxLayout& column) {
    const ChatTurn* turn = focusTurn(model_);
    // A retry is tested first, so it takes the margin even while another turn is selected.
    if (model_.feedbackLive() && model_.retrying()) return gymNotes(column);
    if (model_.feedbackLive() && turn && turn->shown()) {
        column.addWidget(titleLabel(title(model_)));
        column.addWidget(scrolling(notes(*turn->shown(), true)), 1);
        return;
    }
    column.addWidget(titleLabel("Coach notes"));
    column.addWidget(model_.feedbackLive() ? note(Theme::mint, "hand-stop", kFirst)
                                           : note(Theme::lilac, "eye-off", kWaits));
    column.addStretch(1);
}

void ChatMargin::gymNotes(QVBoxLayout& column) {
    const ChatTurn* latest = model_.latest();
    if (!latest || latest->attempts.isEmpty()) return column.addStretch(1);
    const ChatAttempt& now = latest->attempts.last();
    column.addWidget(titleLabel(title(model_)));
    QWidget* fixedNote = nullptr;
    // Waits for the newest attempt's check to end. Before that, a mistake missing from its list
    // may just not have been found yet and would be reported as fixed.
    if (latest->attempts.size() >= 2 && now.checked) {
        const ChatAttempt& previous = latest->attempts[latest->attempts.size() - 2];
        QSet<QString> still;
        // Mistakes match by category and lower-cased words, so "He go" and "he go" are the same
        // one whatever their position or message. A mistake made twice and repeated once still
        // counts as not fixed.
        for (const Issue& issue : now.mistakes()) still.insert(issue.category + '|' + issue.original.toLower());
        QList<Issue> fixed;
        for (const Issue& issue : previous.mistakes())
            if (!still.contains(issue.category + '|' + issue.original.toLower())) fixed.append(issue);
        if (!fixed.isEmpty()) fixedNote = note(Theme::mint, "check", fixedText(fixed));
    }
    // Leaves the stronger version out; the gym's detail already draws it as a diff.
    column.addWidget(scrolling(notes(now, false), fixedNote), 1);
}

QWidget* ChatMargin::note(const Hue& hue, const QString& symbol, const QString& text) {
    return note(hue, symbol, StyledText{{TextRun{text}}});
}

QWidget* ChatMargin::note(const Hue& hue, const QString& symbol, const StyledText& text) {
    auto* panel = new SoftPanel(hue.pastel, 12);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(7);
    QLabel* icon = symbolLabel(symbol, hue.strong, 11);
    icon->setContentsMargins(0, 2, 0, 0);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new StyledTextView(text, 12, Theme::Weight::semibold, Theme::ink);
    label->setObjectName("noteText");
    label->setAccessibleName(text.plain());
    row->addWidget(label, 1, Qt::AlignTop);
    return panel;
}

QList<QWidget*> ChatMargin::notes(const ChatAttempt& attempt, bool stronger) {
    QList<QWidget*> out;
    // Issues show as soon as there are any, above the spinner, because quick rule results can
    // arrive before the AI check ends.
    for (const Issue& issue : attempt.issues) out.append(issueCard(issue));
    // The note that there are no issues waits for the finished check, so an empty list isn't taken
    // for a good answer too early.
    if (!attempt.checked) {
        auto* running = new QWidget;
        auto* row = new QHBoxLayout(running);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new Spinner(12));
        row->addWidget(plainLabel(QString::fromUtf8("AI check running\u2026"), 11, Theme::Weight::bold, Theme::inkSoft, false));
        row->addStretch(1);
        out.append(running);
    } else if (attempt.issues.isEmpty()) {
        out.append(note(Theme::mint, "filled/rosette-discount-check", attempt.noIssuesNote()));
    }
    // Coaching comes from a request of its own, so it can be absent after the check has ended or
    // present while it still runs.
    if (!attempt.coaching) return out;
    const ChatCoaching& coaching = *attempt.coaching;
    if (!coaching.praise.isEmpty()) out.append(note(Theme::mint, "filled/thumb-up", coaching.praise));
    if (!coaching.tip.isEmpty()) out.append(note(Theme::amber, "bulb", coaching.tip));
    if (stronger && attempt.hasStronger()) {
        StyledText text;
        TextRun heading{"Stronger version\n"};
        heading.size = 11;
        heading.weight = Theme::Weight::heavy;
        text.add(heading).add({coaching.better});
        out.append(note(Theme::lilac, "sparkles", text));
    }
    return out;
}

}  // namespace quillmore
