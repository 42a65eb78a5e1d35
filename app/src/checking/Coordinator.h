// The live checking pipeline: follows the focused field of the front application, decides
// whether it is checked, schedules the engine's fast rule check and deep model check, merges and
// filters their issues, and keeps the underlines and the issue card in step with them. One
// instance, made by the application delegate and started once access is granted. Main thread.
#pragma once

#include "cards/CorrectionPanel.h"
#include "cards/SuggestionCard.h"
#include "checking/AX.h"
#include "checking/CheckingParts.h"
#include "checking/Chunks.h"
#include "checking/FocusTracker.h"
#include "checking/Hotkeys.h"
#include "checking/OverlayController.h"
#include "core/Models.h"
#include "core/TextAccess.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class Beep;
class Clock;
class InputMonitor;
class Pasteboard;
class Settings;
class SyntheticKeys;
struct KeyPress;

// What the coordinator is made with: the platform services and the parts it drives.
struct CoordinatorServices {
    Settings& settings;
    CheckingEngine& engine;
    Accessibility& accessibility;
    Workspace& workspace;
    InputMonitor& input;
    Clock& clock;
    Scheduler& scheduler;
    SuggestionCard& card;
    IssueBadge& badge;
    ActivityPanel& activity;
    PendingFixQueue& pendingFixes;
    LanguageGate& languageGate;
    AccessHint& accessHint;
    FixFlash& fixFlash;
    CorrectionPanel& correction;
    Pasteboard& pasteboard;
    SyntheticKeys& keys;
    Beep& beep;
    std::function<qreal()> primaryScreenHeight;  // for the y-up geometry
    qint64 ownPid = 0;
};

class Coordinator : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kLongestText = 40000;
    static constexpr std::chrono::milliseconds kFastDelay{150};
    static constexpr std::chrono::milliseconds kDeepDelay{900};
    static constexpr std::chrono::milliseconds kDeepDelayImmediate{300};
    static constexpr std::chrono::milliseconds kDeepAfterSelection{800};
    static constexpr std::chrono::milliseconds kDeepNextUnchanged{50};
    static constexpr std::chrono::milliseconds kCardEmptyHide{1200};
    static constexpr int kChunksPerRound = 20;
    static constexpr int kDeepCacheSize = 300;
    static constexpr int kBlindLetters = 12;
    static constexpr int kBlindSpaces = 2;
    static constexpr std::chrono::milliseconds kHoverRest{300};
    static constexpr std::chrono::milliseconds kHoverAbsence{350};
    static constexpr std::chrono::milliseconds kClickDelay{50};
    static constexpr std::chrono::milliseconds kFirstReadBack{80};
    static constexpr std::chrono::milliseconds kReadBackInterval{50};
    static constexpr int kReadBacks = 30;
    static constexpr std::chrono::milliseconds kPasteRestore{500};
    static constexpr std::chrono::milliseconds kCopyWait{200};
    static constexpr int kContextReach = 200;

    explicit Coordinator(CoordinatorServices services, QObject* parent = nullptr);
    ~Coordinator() override;

    // The wiring; once.
    void start();
    // Checking is on for the focused field: not paused, the application neither never-checked
    // nor turned off, and a field focused.
    bool isActive() const;
    // Re-applies the settings (pause, resume, the panel's per-app switch, a tone change).
    void settingsChanged();
    // Opens the card with every shown issue (the badge's click).
    void showIssueList();

    const QList<Issue>& issues() const { return issues_; }
    TextAccess textAccess() const { return textAccess_; }
    const QString& bundleID() const { return bundleID_; }

    // Owner callbacks, set before start().
    std::function<void(int count)> onIssuesChanged = [](int) {};
    std::function<void(bool busy)> onBusyChange = [](bool) {};
    std::function<void(TextAccess)> onAccessChange = [](TextAccess) {};
    std::function<void()> onOpenSettings = [] {};

    // The owned parts, for the owner and tests.
    AX& ax() { return ax_; }
    FocusTracker& tracker() { return tracker_; }
    OverlayController& overlay() { return overlay_; }

    // --- Checks (text changes, scheduling, the deep cache) ------------------------------------
    void textChanged(bool immediate);
    void scheduleDeep(std::chrono::milliseconds delay);
    void runFast();
    void runDeep();
    void beginBusy(const AccessibleElement& field, qint64 chars);
    void storeDeep(const QString& chunk, const QList<Issue>& issues, bool stale);
    void rebaseDeep(const QString& oldText, const QString& newText, const TextEdit& edit);
    const QHash<QString, QList<Issue>>& deepResults() const { return deepResults_; }
    const QStringList& deepOrder() const { return deepOrder_; }
    const QSet<QString>& deepStale() const { return deepStale_; }
    const QString& text() const { return text_; }
    qint64 version() const { return version_; }

    // --- Issues and the card ------------------------------------------------------------
    void refresh();
    void syncCard();
    void updateHighlight();
    void cardFocus(const Issue& issue, bool focused);
    void dismiss(const Issue& issue, const QString& outcome);
    void never(const Issue& issue);
    void addWord(const Issue& issue);
    void resetCardState(bool listsAll);
    // original|category|first suggestion: what a dismissal hides for the rest of the run.
    static QString sessionKey(const Issue& issue);
    // category|original in lower case: what "never" hides for good.
    static QString ignoreKey(const Issue& issue);
    // The issues whose range lies within `text` and does not cut a surrogate pair.
    static QList<Issue> soundIssues(const QList<Issue>& issues, const QString& text);

    // --- Fixes written into the field -------------------------------------------------------
    // The card's accept: a fixed row now, the write at once or after the writes before it.
    void acceptFromCard(const Issue& issue, const QString& replacement);
    // The card's Undo: the row withdrawn, the issue listed again, the original written back. By
    // value: withdrawing the row drops the card's own copy.
    void undo(FixedRow row);
    // Writes the fix; `done` gets the pending fix once the field shows it, none when nothing was
    // written or the field ended with other text. With `record` the fix is confirmed at once.
    // False when no write started.
    bool accept(const Issue& issue, const QString& replacement, bool record,
                std::function<void(std::optional<PendingFix>)> done);
    // Selects the verified words and replaces them; `settled` says whether the field then holds
    // the expected text. False when the words could not be selected.
    bool write(const QString& replacement, TextRange range, const AccessibleElement& element, const QString& current,
               std::function<void(bool)> settled);
    // Writes the original of an undone fix back; `tries` more reads when the field fails to answer.
    void writeBack(const FixedRow& row, int tries);
    bool isWriting() const { return writing_; }
    int queuedWrites() const { return static_cast<int>(writeQueue_.size()); }
    // Where `expected` (of `length` units at `start`) stands in `value`: there, else at the
    // occurrence nearest to `start` (the earlier on a tie); none when it is not in the text.
    static std::optional<TextRange> findWords(const QString& value, qint64 start, const QString& expected,
                                              qint64 length);

    // --- The pointer, clicks and the caret issue ---------------------------------------------
    // Pointer positions are y-up screen coordinates.
    void mouseMoved(const QPointF& point);
    void mouseDown(const QPointF& point);
    void showCard(const Issue& issue);
    std::optional<Issue> issueAtCaret();
    void selectInField(const Issue& issue);
    void restoreFieldSelection();
    const std::optional<Issue>& hoverIssue() const { return hoverIssue_; }

    // --- Global shortcuts --------------------------------------------------------------------
    // What a press of each shortcut does: the caret's fix is shown or accepted here, the
    // selection actions go to the owner's callbacks below. Returns what the press started, or
    // why it started nothing, for the log.
    QString hotkey(Hotkeys::Action action);
    std::function<void()> onCheckSelection = [] {};
    std::function<void()> onRewriteSelection = [] {};
    std::function<void()> onExplainSelection = [] {};

    // --- Sentence context, fix context and selection reading -------------------------------
    // The text with the first suggestion of each issue written in, from the last backwards; an
    // issue without a suggestion, out of the text or overlapping one written is skipped.
    // `written`, when given, gets one flag per issue: whether its suggestion went in.
    static QString apply(const QList<Issue>& issues, const QString& text, QList<bool>* written = nullptr);
    // The words before and after `range` within its sentence (with the sentence before it when
    // `previous`), cut at line breaks.
    static FeedbackContext sentenceContext(const QString& text, TextRange range, bool previous);
    // The context of a fix, read from the sentence with the other fixable issues corrected.
    static FeedbackContext practiceContext(const Issue& issue, const QString& text, const QList<Issue>& others);
    // The sentence of the field that holds `issue` as the field reads now; none when the issue's
    // words are no longer at its offsets.
    std::optional<QString> sentenceOf(const Issue& issue) const;
    // The text selected in the application in front: its accessible selection, else PRIMARY when
    // the front application owns it, else a synthetic copy; none in a password field or an
    // application that is never checked; the caller decides whether to beep. `done` runs
    // exactly once.
    void readSelection(std::function<void(std::optional<QString>)> done);

    // --- Selection check --------------------------------------------------------------------
    static constexpr qsizetype kSelectionGraphemes = 4000;
    static constexpr qint64 kSelectionDeepLimit = 2500;
    // Where a selection was read: the application in front, its focused element and the range
    // selected in it, when the element gives them. Replacing writes only there.
    struct SelectionTarget {
        std::optional<RunningApplication> app;
        std::optional<AccessibleElement> element;
        std::optional<TextRange> range;
        QString selected;  // the text of `range` as the element gives it
    };
    // Reads the selection of the application in front and checks it; a beep when there is none.
    void checkSelection();
    // Checks the first graphemes of `text` and shows the result by the pointer.
    void runSelectionCheck(const QString& text, const SelectionTarget& target);
    // The front application and its focused element, with the range selected in it.
    SelectionTarget selectionTarget();
    // The target's application is still in front with the same element focused, and it is not
    // one that is never checked: only then may keys be posted for it.
    bool selectionInFront(const SelectionTarget& target);
    // The first `count` grapheme clusters of `text`.
    static QString leadingGraphemes(const QString& text, qsizetype count);
    // The name of a language code in a locale ("French" for "fr" in "en_US"); the code itself
    // when the locale has no name for it.
    static QString languageName(const QString& code, const QString& locale);

private:
    void focusChanged(const std::optional<AccessibleElement>& element, const std::optional<RunningApplication>& app);
    bool syncTone();
    void updateAccess();
    std::optional<QRectF> accessFrame(TextAccess access);
    void keyTyped(const KeyPress& press);
    void busy(int delta);
    void sendFeedback(const Issue& issue, const QString& outcome);
    void runOrQueue(std::function<void()> task);
    void runQueuedWrites();
    void acceptTask(const Issue& issue, const QString& replacement, std::optional<FixedRow> row,
                    std::shared_ptr<FixHandle> handle);
    void readBack(const AccessibleElement& element, const QString& current, TextRange selected,
                  const QString& replacement, const QString& expected, int tries, std::function<void(bool)> settled);
    void sendKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                  const QString& replacement, const QString& expected, int tries, std::function<void(bool)> settled);
    void settle(const AccessibleElement& element, const QString& old, const QString& expected, int tries,
                std::function<void(bool)> settled);
    // The front application and its focused field are still the ones a synthetic key is meant for.
    bool stillTarget(const AccessibleElement& element);
    std::optional<QRectF> caretRect();
    void showSelectionResult(const QString& checked, const QString& tail, const QList<Issue>& fast,
                             const QList<Issue>& deep, const QPoint& near, const SelectionTarget& target);
    // Puts `text` in place of the selection; `written` runs once it is there (or pasted).
    void replaceSelection(const SelectionTarget& target, const QString& text, std::function<void()> written);
    void pasteSelection(const SelectionTarget& target, const QString& text, std::function<void()> written);
    // Runs `action` once the target is confirmed in front; a beep when it is not.
    void whenInFront(const SelectionTarget& target, int tries, std::function<void()> action);
    // `done` says whether the element's text moved away from `before` within the tries.
    void awaitPaste(const AccessibleElement& element, const QString& before, int tries,
                    std::function<void(bool)> done);

    CoordinatorServices services_;
    Settings& settings_;
    AX ax_;
    FocusTracker tracker_;
    OverlayController overlay_;

    std::optional<AccessibleElement> element_;
    QString bundleID_;
    QString text_;
    qint64 version_ = 0;
    QList<Issue> fastIssues_;
    QList<Issue> issues_;
    QHash<QString, QList<Issue>> deepResults_;
    QStringList deepOrder_;
    QSet<QString> deepStale_;
    std::optional<QString> deepInFlight_;
    QString deepTone_;
    QSet<QString> sessionDismissed_;
    ScheduledWork fastWork_;
    ScheduledWork deepWork_;
    bool cardListsAll_ = false;
    QList<Issue> cardActed_;
    std::optional<ScheduledWork> cardEmptyWork_;
    std::optional<Issue> cardHover_;
    qint64 busyCount_ = 0;
    TextAccess textAccess_ = TextAccess::full;
    QSet<QString> blindApps_;
    bool blindField_ = false;
    qint64 typedLetters_ = 0;
    qint64 typedSpaces_ = 0;
    bool started_ = false;

    bool writing_ = false;
    QList<std::function<void()>> writeQueue_;
    QHash<QString, qint64> selectionShift_;
    std::optional<Issue> hoverIssue_;
    std::optional<ScheduledWork> hoverWork_;
    std::optional<ScheduledWork> hideWork_;
    struct FieldSelection {
        Issue issue;
        TextRange shown;
        TextRange before;
    };
    std::optional<FieldSelection> fieldSelection_;
};

}  // namespace quillmore
