// The live checking pipeline: follows the focused field of the front application, decides
// whether it is checked, schedules the engine's fast rule check and deep model check, merges and
// filters their issues, and keeps the underlines and the issue card in step with them. It
// composes the parts that act on the field: the writer of fixes and its queue, the pointer's
// hover, the global shortcuts and the selection check; and it keeps the deep cache, the open
// card's state and the blind-field detector. One instance, made by the shell's checking feature
// and started once access is granted. Main thread.
#pragma once

#include "cards/CorrectionPanel.h"
#include "cards/SuggestionCard.h"
#include "checking/BlindFieldDetector.h"
#include "checking/CheckedField.h"
#include "checking/CheckingParts.h"
#include "checking/DeepCache.h"
#include "checking/FieldWriter.h"
#include "checking/FocusTracker.h"
#include "checking/HotkeyActions.h"
#include "checking/Hover.h"
#include "checking/IssueCardState.h"
#include "checking/OverlayController.h"
#include "checking/SelectionCheck.h"
#include "engine/Models.h"
#include "fields/AX.h"
#include "fields/SelectionReader.h"
#include "fields/TextAccess.h"
#include "platform/Scheduler.h"
#include "vocabulary/VocabCounter.h"

#include <QObject>
#include <QSet>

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

    explicit Coordinator(CoordinatorServices services, QObject* parent = nullptr);
    ~Coordinator() override;

    // The wiring; once.
    void start();
    // Checking is on for the focused field: not paused, the application neither never-checked
    // nor turned off, and a field focused.
    bool isActive() const;
    // Re-applies the settings: called at pause and resume; it follows the per-app switches and tones itself.
    void settingsChanged();
    // The engine is back after it went away: the focused field is checked again at once.
    void engineReturned();
    // Opens the card with every shown issue (the badge's click).
    void showIssueList();
    // The sentence of the field that holds `issue` as the field reads now; none when the issue's
    // words are no longer at its offsets.
    std::optional<QString> sentenceOf(const Issue& issue) const;
    // Writes the fix (the caret's shortcut and the card's accept both end here); `done` gets the
    // pending fix once the field shows it, none when nothing was written or the field ended with
    // other text. With `record` the fix is confirmed at once. False when no write started. A
    // field that fails to answer is asked `tries` more times.
    bool accept(const Issue& issue, const QString& replacement, bool record,
                std::function<void(std::optional<PendingFix>)> done, int tries = FieldWriter::kReadBacks);

    const QList<Issue>& issues() const { return field_.issues; }
    TextAccess textAccess() const { return textAccess_; }
    const QString& bundleID() const { return field_.bundleID; }

    // Owner callbacks, set before start().
    std::function<void(int count)> onIssuesChanged = [](int) {};
    std::function<void(bool busy)> onBusyChange = [](bool) {};
    std::function<void(TextAccess)> onAccessChange = [](TextAccess) {};

    // The owned parts, for the owner and tests.
    AX& ax() { return ax_; }
    FocusTracker& tracker() { return tracker_; }
    OverlayController& overlay() { return overlay_; }
    FieldWriter& writer() { return writer_; }
    Hover& hover() { return hover_; }
    HotkeyActions& shortcuts() { return shortcuts_; }
    SelectionReader& selectionReader() { return reader_; }
    SelectionCheck& selectionCheck() { return selectionCheck_; }

private:
    // The counter of the learner's words, fed with every new text of the focused field; made on
    // first use.
    VocabCounter& vocab();
    // Rechecks on every change of the personal dictionary, refilters on every change of the
    // muted categories and never-flag rules.
    void observeMuteAndDictionaryEdits();
    void focusChanged(const std::optional<AccessibleElement>& element, const std::optional<RunningApplication>& app);
    // The tone of the focused application for the deep cache; true when it changed.
    bool syncTone();
    void updateAccess();
    std::optional<QRectF> accessFrame(TextAccess access);
    void keyTyped(const KeyPress& press);
    void busy(int delta);

    // Checks (text changes, scheduling).
    void textChanged(bool immediate);
    void scheduleDeep(std::chrono::milliseconds delay);
    void runFast();
    void runDeep();
    void beginBusy(const AccessibleElement& field, qint64 chars);

    // Issues and the card.
    void refresh();
    void syncCard();
    void updateHighlight();
    void showCard(const Issue& issue, const QRectF& anchor);
    void openCard(bool listsAll);
    void cardFocus(const Issue& issue, bool focused);
    void sendFeedback(const Issue& issue, const QString& outcome);
    void dismiss(const Issue& issue, const QString& outcome);
    void never(const Issue& issue);
    void addWord(const Issue& issue);

    // Fixes written into the field.
    // The card's accept: a fixed row now, the write at once or after the writes before it.
    void acceptFromCard(const Issue& issue, const QString& replacement);
    // The caret's shortcut: the first suggestion, confirmed once the field shows it.
    void acceptByKey(const Issue& issue);
    // A fix that is not in the field as meant, said on its row or on the card opened again.
    void sayNotWritten(const Issue& issue, const QString& replacement, const std::optional<FixedRow>& row);
    void acceptTask(const Issue& issue, const QString& replacement, std::optional<FixedRow> row,
                    std::shared_ptr<FixHandle> handle);
    // The card's Undo: the row withdrawn, the issue listed again, the original written back. By
    // value: withdrawing the row drops the card's own copy.
    void undo(FixedRow row);
    // Writes the original of an undone fix back; `tries` more reads when the field fails to answer.
    void writeBack(const FixedRow& row, int tries);

    CoordinatorServices services_;
    Settings& settings_;
    std::unique_ptr<VocabCounter> vocab_;
    AX ax_;
    FocusTracker tracker_;
    OverlayController overlay_;

    CheckedField field_;
    qint64 version_ = 0;
    qint64 readMs_ = 0;  // how long the last read of the field's text took
    QList<Issue> fastIssues_;
    DeepCache deepCache_;
    std::optional<QString> deepInFlight_;
    QSet<QString> sessionDismissed_;
    ScheduledWork fastWork_;
    ScheduledWork deepWork_;
    IssueCardState cardState_;
    std::optional<ScheduledWork> cardEmptyWork_;
    qint64 busyCount_ = 0;
    TextAccess textAccess_ = TextAccess::full;
    BlindFieldDetector blind_;
    bool started_ = false;

    SelectionShifts selectionShifts_;
    FieldWriter writer_;
    Hover hover_;
    HotkeyActions shortcuts_;
    SelectionReader reader_;
    SelectionCheck selectionCheck_;
};

}  // namespace quillmore
