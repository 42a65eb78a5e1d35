// Live subtitles: the controller, made once with the sound tap, live recognition and, with a
// diarizer, speaker labels; a clicked phrase opens the explain card at the mouse; each start and
// each stop that hides the bar is stored under "liveSubtitles" and shown in the menu panel.
#pragma once

#include "shell/FeatureServices.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitlesController.h"

#include <memory>

namespace quillmore {

class CardsFeature;

class SubtitlesFeature {
public:
    SubtitlesFeature(FeatureServices services, CardsFeature& cards);
    ~SubtitlesFeature();

    // Made on first use; none without the sound services and live recognition.
    SubtitlesController* subtitles();
    // None until subtitles() made them.
    SubtitlesController* made() const { return subtitles_.get(); }
    // Starts subtitles of all sound when they were on at the last quit.
    void restore();

private:
    FeatureServices services_;
    CardsFeature& cards_;
    std::unique_ptr<SubtitleSettings> subtitleSettings_;
    std::unique_ptr<SubtitlesController> subtitles_;
};

}  // namespace quillmore
