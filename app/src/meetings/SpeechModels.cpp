#include "meetings/SpeechModels.h"

#include "platform/linux/PocketSphinxRecognizer.h"
#include "platform/linux/diarizer/MfccDiarizer.h"

namespace quillmore {

MeetingTranscriber::Models speechModels(const QString& speechFolder) {
    return {[speechFolder]() -> MeetingTranscriber::Loaded<SpeechRecognizer> {
                auto model = PocketSphinxModels::find(speechFolder);
                if (auto* missing = std::get_if<QString>(&model)) return *missing;
                auto loaded = PocketSphinxRecognizer::load(std::get<PocketSphinxModel>(model));
                if (auto* failure = std::get_if<QString>(&loaded)) return *failure;
                return std::move(std::get<std::unique_ptr<PocketSphinxRecognizer>>(loaded));
            },
            []() -> MeetingTranscriber::Loaded<Diarizer> { return std::make_unique<MfccDiarizer>(); }};
}

}  // namespace quillmore
