// Checking the text selected in the front application on demand, also where the live checking
// does not follow: read, cut to its first graphemes, checked fast (and deep when short enough),
// shown corrected in a panel below the selection (or the pointer), and put in place of the selection only in the
// application and field it came from. The corrected text is checked by the rules again, and what
// they find written in, until they find nothing more, so that the text offered is never one the
// live check would underline. Main thread.
#pragma once

#include "checking/CheckedField.h"
#include "engine/Models.h"
#include "fields/SelectionReader.h"

#include <QObject>

#include <functional>

namespace quillmore {

class AX;
class Beep;
class CheckingEngine;
class Clock;
class CorrectionPanel;
class InputMonitor;
class LanguageGate;
class Pasteboard;
class Scheduler;
class Settings;
class SyntheticKeys;

class SelectionCheck : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kSelectionGraphemes = 4000;
    static constexpr qint64 kSelectionDeepLimit = 2500;
    // The most checks of the corrected text after the first.
    static constexpr int kRecheckPasses = 3;

    // Why the AI check did not see a passage the rules checked.
    enum class RulesOnly { aiChecksOff, tooLong, aiUnavailable };
    // What the result panel says of it.
    static QString rulesOnlyNote(RulesOnly why);
    // The notice of a passage the rule check never answered for.
    static const QString kNotAnswered;

    struct Services {
        Settings& settings;
        CheckingEngine& engine;
        SelectionReader& reader;
        AX& ax;
        Workspace& workspace;
        InputMonitor& input;
        Scheduler& scheduler;
        Clock& clock;
        Pasteboard& pasteboard;
        SyntheticKeys& keys;
        Beep& beep;
        LanguageGate& languageGate;
        CorrectionPanel& correction;
        const CheckedField& field;
        // A model request started (+1) or ended (-1).
        std::function<void(int)> busy;
    };

    explicit SelectionCheck(Services services, QObject* parent = nullptr);

    // Reads the selection of the application in front and checks it; a beep when there is none.
    void checkSelection();
    // Checks the first graphemes of `text` and shows the result below the selection.
    void run(const QString& text, const SelectionReader::Target& target);
    // Windows opened or closed: the result panel goes once the application its selection came
    // from no longer runs.
    void windowsChanged();

    // The first `count` grapheme clusters of `text`.
    static QString leadingGraphemes(const QString& text, qsizetype count);
    // The name of a language code in a locale ("French" for "fr" in "en_US"); the code itself
    // when the locale has no name for it.
    static QString languageName(const QString& code, const QString& locale);

private:
    // One round of fixes: the text it was found in, its issues and whether each one's suggestion
    // went into `corrected`.
    struct Pass {
        QString text;
        QList<Issue> issues;
        QList<bool> written;
        QString corrected;
    };
    void showResult(const QString& checked, const QString& tail, const QList<Issue>& fast, const QList<Issue>& deep,
                    std::optional<RulesOnly> rulesOnly, const QString& tone, const QRect& anchor,
                    const SelectionReader::Target& target);
    // Checks the last pass's corrected text again until it changes no more, or `left` runs out.
    void recheck(QList<Pass> passes, const QString& tone, int left, std::function<void(const QList<Pass>&)> done);
    void offer(const QString& tail, const QList<Pass>& passes, std::optional<RulesOnly> rulesOnly, const QRect& anchor,
               const SelectionReader::Target& target);
    // The identity of the application the selection came from.
    QString applicationOf(const SelectionReader::Target& target) const;
    // Where the selected words stand on screen, else the pointer (an empty rectangle).
    QRect anchorOf(const SelectionReader::Target& target);
    // The target's application is still in front with the same element focused, and it is not
    // one that is never checked: only then may keys be posted for it.
    bool inFront(const SelectionReader::Target& target);
    // Runs `action` once the target is confirmed in front; a beep when it is not.
    void whenInFront(const SelectionReader::Target& target, int tries, std::function<void()> action);
    // Puts `text` in place of the selection; `written` runs once it is there (or pasted).
    void replace(const SelectionReader::Target& target, const QString& text, std::function<void()> written);
    void paste(const SelectionReader::Target& target, const QString& text, std::function<void()> written);
    // `done` says whether the element's text moved away from `before` within the tries.
    void awaitPaste(const AccessibleElement& element, const QString& before, int tries,
                    std::function<void(bool)> done);

    Services services_;
    // The application of the passage on the panel shown last; empty for one about none.
    QString shownFor_;
};

}  // namespace quillmore
