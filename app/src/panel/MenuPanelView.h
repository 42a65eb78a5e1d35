// The menu panel's card: the header with the status line and the round buttons, then a body that
// scrolls when the card is too tall for the screen (the banners and notes, the pause options, the
// model download's and the waiting update's cards, the application section, the practice
// section), then the selection row, the model note and the footer. Each section (sections/) shows
// what the panel model, the settings and the clock say at each refresh, and calls the model's
// actions; the only state they change themselves are the pause options' fold and the set of
// applications checking is turned off in.
#pragma once

#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/PanelBlocks.h"
#include "panel/sections/SectionParts.h"

#include <optional>

namespace quillmore {

class AppSection;
class Clock;
class Microphones;
class ModelDownload;
class ModelNote;
class PanelBanner;
class PanelFooter;
class PanelHeader;
class PanelNote;
class PauseOptions;
class PracticeSection;
class SelectionRow;
class Settings;
class Updater;

// The labels of the global shortcuts the panel names; none for a shortcut turned off.
struct ShortcutLabels {
    std::optional<QString> checkSelection;
    std::optional<QString> rewriteSelection;
    std::optional<QString> explainSelection;
    std::optional<QString> showAtCaret;
    std::optional<QString> acceptAtCaret;
};

class MenuPanelView : public PanelSurface {
    Q_OBJECT

public:
    // With a model download, its card shows under the pause options while there is anything to
    // show; with an updater, the card of a waiting update follows.
    MenuPanelView(MenuPanelModel& model, Settings& settings, Clock& clock, Updater* updater = nullptr,
                  ModelDownload* download = nullptr, QWidget* parent = nullptr);

    void setShortcuts(const ShortcutLabels& shortcuts);
    // The meeting block's microphone menu chooses among these; none: no menu.
    void setMicrophones(Microphones* microphones);
    // Applies the model and settings now; changes of either are applied by themselves, once the
    // event loop runs.
    void refresh();
    // What the status line reads from.
    MenuPanelRules::StatusInputs statusInputs() const;

    // The card's height at its width: as tall as its content, or as tall as the limit with its
    // body scrolled.
    int fittingHeight() const;
    // The tallest the card may be (the work area's height below the tray icon, or above it); none:
    // no limit. Beyond it the body between the header and the selection row scrolls.
    void setHeightLimit(std::optional<int> limit);
    // Fits the body to the limit again after its content changed.
    void fitBody();
    bool bodyScrolls() const;
    void scrollToTop();
    // The conditions that add or remove sections and rows; the card's size animates when one
    // of them changes.
    QList<bool> layoutKey() const;

    static constexpr int kWidth = MenuPanelRules::kCardWidth;
    static constexpr int kPadding = SectionParts::kPadding;
    // The scrolled body keeps this much of its content in view however short the limit.
    static constexpr int kLeastBody = 80;
    static constexpr int kBarWidth = 10;

protected:
    bool event(QEvent* event) override;

private:
    class Body;
    void scheduleRefresh();
    void build(Clock& clock);
    // The card's height with every section at its full height.
    int naturalHeight() const;

    MenuPanelModel& model_;
    Settings& settings_;
    Updater* updater_;
    ModelDownload* download_;
    ShortcutLabels shortcuts_;
    bool refreshQueued_ = false;
    std::optional<int> heightLimit_;
    SectionKit kit_;
    PanelHeader* header_ = nullptr;
    Body* body_ = nullptr;
    PanelBanner* banner_ = nullptr;
    PanelNote* unsavedNote_ = nullptr;
    PanelNote* resetNote_ = nullptr;
    PanelNote* settingsNote_ = nullptr;
    PauseOptions* pauseOptions_ = nullptr;
    AppSection* appSection_ = nullptr;
    PracticeSection* practice_ = nullptr;
    SelectionRow* selectionRow_ = nullptr;
    ModelNote* modelNote_ = nullptr;
    PanelFooter* footer_ = nullptr;
};

}  // namespace quillmore
