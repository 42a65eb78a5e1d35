// One issue on the card: what it is, its message, the struck original with up to three
// suggestions, the explanation, the model's timing when asked for, and the actions.
#pragma once

#include "cards/SuggestionCard.h"

#include <QWidget>

namespace quillmore {

class Settings;
class ExplainSection;
class ExplainStore;

class CardRow : public QWidget {
    Q_OBJECT

public:
    CardRow(const Issue& issue, const CardActions& actions, const Settings& settings, ExplainStore& store,
            QWidget* parent = nullptr);
    const Issue& issue() const { return issue_; }
    // Takes the issue where it stands now when the row would draw it the same; false otherwise
    // (the row is then made anew).
    bool update(const Issue& issue);

    // The labels of the suggestion buttons ("Remove" for an empty suggestion), at most three.
    static QStringList suggestionLabels(const Issue& issue);
    // The labels of the action links, in order.
    static QStringList actionLabels(const Issue& issue);
    // "AI" for the model's findings, "Rule" for every other source.
    static QString sourceLabel(const Issue& issue);
    // The header's lines: the category's title, then the kind's label unless it says the same.
    static QStringList headerLines(const Issue& issue);

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    // What the row draws: the issue without its place, and what the settings add to it.
    struct Look {
        Issue issue;
        bool diagnostics = false;
        std::optional<QString> note;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const Issue& issue, const Settings& settings);

    Issue issue_;
    CardActions actions_;
    const Settings& settings_;
    Look look_;
    ExplainSection* explain_;
};

}  // namespace quillmore
