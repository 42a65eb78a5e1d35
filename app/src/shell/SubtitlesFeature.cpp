#include "shell/SubtitlesFeature.h"

#include "meetings/MeetingStore.h"
#include "panel/MenuPanelModel.h"
#include "platform/InputMonitor.h"
#include "platform/LiveTranscriber.h"
#include "preferences/Settings.h"
#include "shell/CardsFeature.h"
#include "subtitles/SubtitleSpeakers.h"

#include <QGuiApplication>
#include <QJsonValue>
#include <QScreen>

namespace quillmore {
namespace {

qreal mainScreenHeight() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? SubtitleBarPlacement::kNoScreen.height() : qreal(screens.first()->geometry().height());
}

QList<SubtitleBarPlacement::Screen> screensUp() {
    const qreal height = mainScreenHeight();
    const auto up = [height](const QRect& r) { return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()); };
    QList<SubtitleBarPlacement::Screen> out;
    for (QScreen* screen : QGuiApplication::screens()) out.append({up(screen->geometry()), up(screen->availableGeometry())});
    return out;
}

}  // namespace

SubtitlesFeature::SubtitlesFeature(FeatureServices services, CardsFeature& cards)
    : services_(std::move(services)), cards_(cards) {}

SubtitlesFeature::~SubtitlesFeature() = default;

SubtitlesController* SubtitlesFeature::subtitles() {
    if (subtitles_) return subtitles_.get();
    const ShellServices& platform = services_.platform;
    if (!platform.audioCapture || !platform.liveTranscription || !platform.liveTranscription->isAvailable())
        return nullptr;
    subtitleSettings_ = std::make_unique<SubtitleSettings>(platform.settings);
    InputMonitor& input = platform.input;
    std::function<std::shared_ptr<SubtitleLabeller>()> labeller;
    if (platform.diarizer)
        labeller = [&clock = platform.clock, diarizer = platform.diarizer] {
            return std::make_shared<SubtitleSpeakers>(SubtitleSpeakers::Services{
                clock, MeetingStore::speechFolder(), [diarizer]() -> SubtitleSpeakers::Loaded { return diarizer(); }});
        };
    subtitles_ = std::make_unique<SubtitlesController>(SubtitlesServices{
        *subtitleSettings_, platform.clock, platform.scheduler, *platform.audioCapture, *platform.liveTranscription,
        platform.workspace, input, screensUp,
        [&input] {
            const QPoint at = input.pointerPosition();
            return QPointF(at.x(), mainScreenHeight() - at.y());
        },
        labeller, SubtitleSettings::canDebugSpeakers()});
    // Its callbacks capture the feature, which owns the controller.
    subtitles_->explain = [this](const QString& phrase, const QString& context, const QRectF& anchor) {
        cards_.explainButton().hide();
        cards_.explainer().show(phrase, context, anchor);
    };
    subtitles_->onChange = [this](bool on) {
        services_.platform.settings.setValue("liveSubtitles", QJsonValue(on));
        services_.panelModel.setSubtitlesOn(on);
    };
    services_.panelModel.setSubtitlesOn(false);
    // The panel says "on" only while the bar can hear; the bar itself says why it cannot.
    QObject::connect(&subtitles_->model(), &SubtitlesModel::changed, subtitles_.get(), [this] {
        const SubtitlesModel& model = subtitles_->model();
        services_.panelModel.setSubtitlesFailed(model.isOn() &&
                                                model.status().kind == SubtitlesModel::Status::Kind::failed);
    });
    return subtitles_.get();
}

void SubtitlesFeature::restore() {
    const auto stored = services_.platform.settings.value("liveSubtitles");
    if (!stored || !stored->isBool() || !stored->toBool()) return;
    if (SubtitlesController* controller = subtitles()) controller->start(SubtitleSource::all());
}

}  // namespace quillmore
