// Owns the one "Network activity" window, made at its first showing and kept for the run, and
// the activity model behind it. Showing the window starts the model's sampling (a window already
// open keeps its list); closing it stops the sampling and keeps the window for the next showing.
#pragma once

#include "network/NetworkActivityModel.h"
#include "network/NetworkActivityView.h"
#include "ui/Motion.h"

#include <QObject>

#include <memory>

namespace quillmore {

class NetworkActivityWindowController : public QObject {
    Q_OBJECT

public:
    struct Services {
        ConnectionSampler& sampler;
        NetworkLog& log;
        Pasteboard& pasteboard;
        Scheduler& scheduler;
        Clock& clock;
        FileReveal& reveal;
        NetworkActivityModel::ServiceAddress service;
        const ModelState& modelState;
        GoesOnline::Uses uses;
    };

    static constexpr const char* kTitle = "Network activity";
    static constexpr QSize kSize{660, 720};
    static constexpr QSize kMinimumSize{560, 480};

    explicit NetworkActivityWindowController(Services services, QObject* parent = nullptr);
    ~NetworkActivityWindowController() override;

    void show();

    NetworkActivityModel& model() { return model_; }
    // None until the first showing.
    StickerWindow* window() const { return window_.get(); }
    NetworkActivityView* view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services services_;
    NetworkActivityModel model_;
    std::unique_ptr<StickerWindow> window_;
    NetworkActivityView* view_ = nullptr;
};

}  // namespace quillmore
