/*
 * Builds one issue's row from top to bottom in the constructor and forwards clicks and hovering to
 * the CardActions it was given. Static helpers work out the texts, so labels can be had without a
 * widget. What was drawn is remembered as a Look; update compares a fresh Look with it and either
 * takes the moved issue in place or refuses. The handlers read issue_ when they run, so they act
 * on the place that update stored last.
 */
#include "cards/CardRow.h"

#include "cards/DiagnosticView.h"
#include "cards/ExplainSection.h"
#include "learner/NativeNotes.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/FlowLayout.h"
#include "widgets/NativeNoteLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {
namespace {

constexpr int kMostSuggestions = 3;

// Plain text keeps a message or original that holds markup, such as "<b>", from being rendered as
// rich text, which QLabel would otherwise detect by itself. The colour is resolved once, when the
// label is made.
QLabel* rowText(const QString& value, qreal size, Theme::Weight weight, DynamicColor color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setFont(Theme::roundedFont(size, weight));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
    return label;
}

// A link's label with what it does. The actions are passed in at the call, so actionLabels can
// build the list for its labels alone, with no CardActions.
struct RowAction {
    QString label;
    std::function<void(const CardActions&, const Issue&)> call;
};

// The order here is the order of the links on the row. A "spelling" issue gets Dismiss, Add to
// dictionary, Never flag this; a "logic" one gets Got it, Not a problem, Never flag this.
QList<RowAction> actionsFor(const Issue& issue) {
    QList<RowAction> list;
    if (issue.kind == "logic") {
        list.append({"Got it", [](const CardActions& a, const Issue& i) { a.acknowledge(i); }});
        list.append({"Not a problem", [](const CardActions& a, const Issue& i) { a.dismiss(i); }});
    } else {
        list.append({"Dismiss", [](const CardActions& a, const Issue& i) { a.dismiss(i); }});
    }
    if (issue.kind == "spelling")
        list.append({"Add to dictionary", [](const CardActions& a, const Issue& i) { a.addWord(i); }});
    list.append({"Never flag this", [](const CardActions& a, const Issue& i) { a.never(i); }});
    return list;
}

}  // namespace

QStringList CardRow::suggestionLabels(const Issue& issue) {
    QStringList labels;
    // mid stops at the end of a shorter list, so two suggestions give two labels and five give
    // three. Label i belongs to suggestion i, which the constructor relies on.
    for (const QString& suggestion : issue.suggestions.mid(0, kMostSuggestions))
        labels << (suggestion.isEmpty() ? QString("Remove") : suggestion);
    return labels;
}

QStringList CardRow::actionLabels(const Issue& issue) {
    QStringList labels;
    for (const RowAction& action : actionsFor(issue)) labels << action.label;
    return labels;
}

QString CardRow::sourceLabel(const Issue& issue) { return issue.source == "llm" ? "AI" : "Rule"; }

QStringList CardRow::headerLines(const Issue& issue) {
    const QString title = Issue::title(issue.category);
    const QString kind = Theme::labelForKind(issue.kind);
    // Case is ignored: a title "Spelling" with a kind label "spelling" gives one line. The title
    // is there in both cases, so the constructor can take the first line unchecked.
    return kind.compare(title, Qt::CaseInsensitive) == 0 ? QStringList{title} : QStringList{title, kind};
}

CardRow::Look CardRow::lookOf(const Issue& issue, const Settings& settings) {
    // True only when the issue carries diagnostics and the setting is on, which is what lets the
    // constructor dereference issue.diag.
    Look look{issue, issue.diag && settings.showAIDiagnostics(), std::nullopt};
    // With the place zeroed, issues that differ only in where they stand compare equal: one moved
    // from 10-14 to 25-29 keeps its row.
    look.issue.start = look.issue.end = 0;
    // value(0) gives an empty string when there are no suggestions, where first() would need one.
    look.note = NativeNotes::forUser(settings, issue.category, issue.original, issue.suggestions.value(0));
    return look;
}

bool CardRow::update(const Issue& issue) {
    Look look = lookOf(issue, settings_);
    // The settings are read again for this Look, so a changed native note makes the row refuse
    // just as a changed message does. On false nothing has been altered.
    if (look != look_) return false;
    issue_ = issue;
    explain_->setIssue(issue);
    return true;
}

CardRow::CardRow(const Issue& issue, const CardActions& actions, const Settings& settings, ExplainStore& store,
                 QWidget* parent)
    : QWidget(parent), issue_(issue), actions_(actions), settings_(settings), look_(lookOf(issue, settings)) {
    setAttribute(Qt::WA_Hover);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new IconChip(Theme::symbolForKind(issue.kind), Theme::hueForKind(issue.kind).pastel, 32, this),
                      0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    const QStringList lines = headerLines(issue);
    names->addWidget(rowText(lines.first(), 16, Theme::Weight::heavy, Theme::ink, this));
    if (lines.size() > 1) names->addWidget(rowText(lines[1], 11, Theme::Weight::bold, Theme::inkSoft, this));
    header->addLayout(names);
    header->addStretch();
    const bool model = issue.source == "llm";
    header->addWidget(new Tag(sourceLabel(issue), model ? Theme::lilac.pastel : Theme::mint.pastel, Theme::ink, this),
                      0, Qt::AlignVCenter);
    column->addLayout(header);

    if (!issue.message.isEmpty()) {
        auto* message = rowText(issue.message, 13, Theme::Weight::bold, Theme::ink, this);
        message->setWordWrap(true);
        column->addWidget(message);
    }

    if (look_.note) column->addWidget(new NativeNoteLabel(*look_.note, this));

    if (!issue.suggestions.isEmpty()) {
        auto* flow = new FlowLayout(8);
        auto* struck = rowText(issue.original, 13, Theme::Weight::bold, Theme::inkSoft, this);
        QFont font = struck->font();
        font.setStrikeOut(true);
        struck->setFont(font);
        struck->setWordWrap(true);
        flow->addWidget(struck);
        const QStringList labels = suggestionLabels(issue);
        for (int i = 0; i < labels.size(); ++i) {
            auto* button = new StickerButton(labels[i], StickerButtonStyle{i == 0, true, true, std::nullopt}, this);
            button->setAccessibleName(labels[i]);
            // The handler keeps the suggestion itself, not its label: the "Remove" button hands
            // accept an empty string.
            connect(button, &QAbstractButton::clicked, this,
                    [this, suggestion = issue.suggestions[i]] { actions_.accept(issue_, suggestion); });
            flow->addWidget(button);
        }
        column->addLayout(flow);
    }

    explain_ = new ExplainSection(issue, store, this);
    column->addWidget(explain_);

    if (look_.diagnostics) column->addWidget(new DiagnosticView(issue, *issue.diag, this));

    auto* links = new QHBoxLayout;
    links->setSpacing(14);
    for (const RowAction& action : actionsFor(issue)) {
        auto* link = new LinkAction(action.label, this);
        // The call is copied into the handler because the list from actionsFor is gone once the
        // loop ends.
        connect(link, &QAbstractButton::clicked, this, [this, call = action.call] { call(actions_, issue_); });
        links->addWidget(link);
    }
    links->addStretch();
    column->addLayout(links);
}

void CardRow::enterEvent(QEnterEvent* event) {
    // Paired with leaveEvent, which sends false with the issue as it stands by then; update may
    // have moved it in between.
    actions_.focus(issue_, true);
    QWidget::enterEvent(event);
}

void CardRow::leaveEvent(QEvent* event) {
    actions_.focus(issue_, false);
    QWidget::leaveEvent(event);
}

}  // namespace quillmore
