// What the progress window shows: the engine's correction statistics (the history tab) and the
// learner profile (the insights tab), the tab on screen, and the one lesson window of the app,
// whose finished lessons make it ask again. Replies are applied in the order they come, a failed
// one emptying its field; a field is announced changed only when the reply differs, so that an
// open window keeps its widgets (and its scroll, focus and a screen reader's place) when the
// learner's data comes back the same. Main thread only.
#pragma once

#include "engine/Models.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class Clock;
class EngineClient;
class LessonWindowController;
class ModelState;
class Scheduler;
class Settings;

// The two tabs of the progress window, in the order of their pills.
enum class ProgressTab { insights, history };

class ProgressModel : public QObject {
    Q_OBJECT

public:
    using Tab = ProgressTab;
    // The pill label of a tab.
    static QString title(Tab tab);

    ProgressModel(EngineClient& engine, Settings& settings, ModelState& modelState, Clock& clock,
                  Scheduler& scheduler, QObject* parent = nullptr);
    ~ProgressModel() override;

    const std::optional<Stats>& stats() const { return stats_; }
    const std::optional<Profile>& profile() const { return profile_; }
    Tab tab() const { return tab_; }
    void setTab(Tab tab);
    EngineClient& engine() { return engine_; }
    // The lesson buttons say when the model they need is not ready.
    ModelState& modelState() { return modelState_; }

    // Opens the practice window for all skills; set by the app shell.
    std::function<void()> openPractice = [] {};
    // The app's one lesson window, made on first use; a finished lesson reloads this model.
    LessonWindowController& lessons();

    // Asks the engine for the statistics and the profile again.
    void reload();

signals:
    void statsChanged();
    void profileChanged();
    // Each answer to the profile request, changed or not: what the profile does not hold (the
    // vocabulary) is asked for again.
    void profileAnswered();
    void tabChanged();

private:
    EngineClient& engine_;
    Settings& settings_;
    ModelState& modelState_;
    Clock& clock_;
    Scheduler& scheduler_;
    std::optional<Stats> stats_;
    std::optional<Profile> profile_;
    Tab tab_ = Tab::insights;
    std::unique_ptr<LessonWindowController> lessons_;
};

}  // namespace quillmore
