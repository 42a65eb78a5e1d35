// The live checking pipeline: follows the focused field of the front application, decides
// whether it is checked, schedules the engine's fast rule check and deep model check, merges and
// filters their issues, and keeps the underlines and the issue card in step with them. One
// instance, made by the application delegate and started once access is granted. Main thread.
#pragma once

#include "cards/SuggestionCard.h"
#include "checking/AX.h"
#include "checking/CheckingParts.h"
#include "checking/Chunks.h"
#include "checking/FocusTracker.h"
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

class Clock;
class InputMonitor;
class Settings;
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

private:
    void focusChanged(const std::optional<AccessibleElement>& element, const std::optional<RunningApplication>& app);
    bool syncTone();
    void updateAccess();
    std::optional<QRectF> accessFrame(TextAccess access);
    void keyTyped(const KeyPress& press);
    void busy(int delta);
    void sendFeedback(const Issue& issue, const QString& outcome);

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
};

}  // namespace quillmore
