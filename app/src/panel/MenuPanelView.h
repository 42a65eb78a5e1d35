// The menu panel's card: the header with the status line and the round buttons, the banner, the
// pause options, the application section, the practice section, the selection row and the footer.
// It shows what the panel model, the settings and the clock say at each refresh, and calls the
// model's actions; the only state it changes itself are the pause options' fold and the set of
// applications checking is turned off in.
#pragma once

#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/PanelBlocks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace quillmore {

class Clock;
class ModelDownload;
class FlowLayout;
class Microphones;
class Settings;
class StickerSwitch;
class ToneSegments;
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

    static constexpr int kWidth = 320;
    static constexpr int kPadding = 14;
    // The scrolled body keeps this much of its content in view however short the limit.
    static constexpr int kLeastBody = 80;
    static constexpr int kBarWidth = 10;

protected:
    bool event(QEvent* event) override;

private:
    class Body;
    class MixBar;
    class LegendChip;
    void scheduleRefresh();
    void build();
    // The card's height with every section at its full height.
    int naturalHeight() const;
    QWidget* buildHeader();
    QWidget* buildBanner();
    QWidget* buildNote(const char* name, const char* textName, QLabel*& text);
    QWidget* buildPauseOptions();
    QWidget* buildAppSection();
    QWidget* buildSelectionRow();
    QWidget* buildModelNote();
    QWidget* buildFooter();
    void refreshHeader();
    void refreshAppSection();
    void rebuildPractice();
    void refreshFooter();
    void tickRecording();
    QLabel* label(QWidget* parent, qreal size, Theme::Weight weight, DynamicColor color);
    // Shows or hides a row with the panel's row transition (at once before the first refresh).
    void reveal(QWidget* row, bool shown);

    MenuPanelModel& model_;
    Settings& settings_;
    Clock& clock_;
    Updater* updater_;
    ModelDownload* download_;
    ShortcutLabels shortcuts_;
    Microphones* microphones_ = nullptr;
    bool refreshQueued_ = false;
    std::optional<int> heightLimit_;
    Body* body_ = nullptr;
    bool built_ = false;
    QList<std::pair<QPointer<QLabel>, DynamicColor>> coloured_;

    // Header.
    StatusDot* statusDot_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QWidget* statusRow_ = nullptr;
    IconCircleButton* pauseButton_ = nullptr;
    // Banner.
    QWidget* banner_ = nullptr;
    QWidget* bannerIcon_ = nullptr;
    QLabel* bannerText_ = nullptr;
    LinkAction* bannerAction_ = nullptr;
    MenuPanelRules::Banner shownBanner_ = MenuPanelRules::Banner::none;
    QWidget* unsavedBanner_ = nullptr;
    QLabel* unsavedText_ = nullptr;
    QWidget* resetBanner_ = nullptr;
    QLabel* resetText_ = nullptr;
    QWidget* settingsBanner_ = nullptr;
    QLabel* settingsText_ = nullptr;
    // Pause options.
    QWidget* pauseOptions_ = nullptr;
    // Application section.
    QWidget* appSection_ = nullptr;
    QLabel* appIcon_ = nullptr;
    QLabel* appName_ = nullptr;
    QWidget* neverRead_ = nullptr;
    StickerSwitch* appSwitch_ = nullptr;
    QLabel* deniedText_ = nullptr;
    QWidget* checkedBlock_ = nullptr;
    ToneSegments* tones_ = nullptr;
    QWidget* accessRow_ = nullptr;
    QLabel* accessIcon_ = nullptr;
    QLabel* accessText_ = nullptr;
    QWidget* issuesRow_ = nullptr;
    QLabel* issuesIcon_ = nullptr;
    QLabel* issuesText_ = nullptr;
    LinkAction* reviewLink_ = nullptr;
    QLabel* notChecked_ = nullptr;
    // Practice section: rebuilt at each refresh.
    SectionCard* practice_ = nullptr;
    QLabel* recordingLine_ = nullptr;
    QTimer recordingTimer_;
    // Selection row and footer.
    QList<QuickAction*> quickActions_;
    QWidget* footerKeys_ = nullptr;
    // The keys stand beside the progress link, or on a line of their own when the labels are too
    // long for one line (Linux names them "Ctrl+Alt+Return", not "⌃⌥↩").
    QWidget* footerLead_ = nullptr;
    QWidget* modelNote_ = nullptr;
    QHBoxLayout* footerFirstLine_ = nullptr;
    QHBoxLayout* footerSecondLine_ = nullptr;
};

}  // namespace quillmore
