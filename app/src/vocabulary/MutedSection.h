// The settings section that lists what the learner silenced in the checker, muted categories
// and never-flag rules, each with a way to turn it back on. Both lists are drawn anew from the
// settings at every change, so what is muted elsewhere shows at once. Placed with
// MutedSection(settings) below the personal dictionary in the "Words and rules" pane.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace quillmore {

class LinkAction;
class Settings;

class MutedSection : public QGroupBox {
    Q_OBJECT

public:
    // A never-flag key "<category>|<text in lower case>", split at its first bar.
    struct Rule {
        QString key;
        std::optional<QString> category;  // none for a key without a bar
        QString word;
        QString title;  // the category's title; empty without a category
        QString label() const;
        // What the filter searches: the title, a space and the word.
        QString searchText() const;
        static Rule of(const QString& key);
    };

    explicit MutedSection(Settings& settings, QWidget* parent = nullptr);

    // The rules by title, then by word, comparing code points of the composed forms.
    static QList<Rule> sortedRules(const QSet<QString>& ignored);
    static QStringList sortedCategories(const QSet<QString>& muted);
    // The rules whose search text holds the trimmed filter, regardless of case.
    static QList<Rule> shownRules(const QList<Rule>& rules, const QString& filter);

    LinkAction* unmuteAll() const { return unmuteAll_; }
    QLineEdit* filterField() const { return filter_; }
    // The rows shown: the categories' and the rules' in order, and the texts of the section.
    QWidget* content() const { return content_; }

private:
    void rebuild();

    Settings& settings_;
    LinkAction* unmuteAll_;
    QLineEdit* filter_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QWidget* rules_ = nullptr;
};

}  // namespace quillmore
