// Text-field checking: the coordinator and the windows it shows (the issue card, the badge, the
// activity panel, the fix flash, the correction panel, the access hint) with the queue of
// standing fixes, made on first use; started once the desktop's accessibility service is on,
// when the panel, the icon, the cards and the global shortcuts are wired to it.
#pragma once

#include "base/RepeatingTimer.h"
#include "cards/CorrectionPanelController.h"
#include "cards/SuggestionCardController.h"
#include "checking/AccessHint.h"
#include "checking/ActivityPanelWindow.h"
#include "checking/BadgePanel.h"
#include "checking/CheckingParts.h"
#include "checking/Coordinator.h"
#include "checking/FixFlashPanel.h"
#include "checking/PendingFixes.h"
#include "shell/FeatureServices.h"
#include "shortcuts/Hotkeys.h"

#include <QObject>

#include <functional>
#include <memory>

namespace quillmore {

class CardsFeature;

class CheckingFeature : public QObject {
    Q_OBJECT

public:
    // How often access to other applications' fields is looked for until it is there.
    static constexpr std::chrono::milliseconds permissionInterval{1500};

    CheckingFeature(FeatureServices services, CardsFeature& cards, QObject* parent = nullptr);
    ~CheckingFeature() override;

    Coordinator& coordinator();
    // Starts checking; a second start does nothing.
    void start();
    // Looks for access every permissionInterval and calls `granted` once it is there.
    void waitForAccess(std::function<void()> granted);
    bool isStarted() const { return started_; }
    bool isWaitingForAccess() const { return permissionTimer_.isActive(); }
    // The global shortcuts, grabbed at the start when the desktop has them.
    Hotkeys* hotkeys() { return hotkeys_.get(); }
    // The issues of the field followed, as the coordinator last counted them.
    int issueCount() const { return issueCount_; }
    // Hides the card, so that its fixed rows are committed and their fixes can be reported, then
    // hands every standing fix to the engine.
    void flushBeforeQuit();

private:
    FeatureServices services_;
    CardsFeature& cards_;
    EngineClientChecking engine_;
    std::unique_ptr<SuggestionCardController> card_;
    std::unique_ptr<BadgePanel> badge_;
    std::unique_ptr<ActivityPanelWindow> activity_;
    std::unique_ptr<PendingFixes> pendingFixes_;
    std::unique_ptr<AccessHintController> accessHint_;
    std::unique_ptr<FixFlashPanel> fixFlash_;
    std::unique_ptr<CorrectionPanelController> correction_;
    std::unique_ptr<Coordinator> coordinator_;
    std::unique_ptr<Hotkeys> hotkeys_;
    RepeatingTimer permissionTimer_;
    bool started_ = false;
    int issueCount_ = 0;
};

}  // namespace quillmore
