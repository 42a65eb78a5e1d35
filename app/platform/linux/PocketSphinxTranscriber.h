// Live transcription with PocketSphinx in streaming mode: 16 kHz mono samples go to the decoder
// as they come; its voice detector marks where an utterance begins and ends. While one lasts,
// the growing guess is reported at most every 300 ms of sound; at its end the final text, written
// in sentences as meetings write them, with the stretch its words cover.
#pragma once

#include "platform/LiveTranscriber.h"
#include "platform/linux/PocketSphinxModel.h"

namespace quillmore {

class PocketSphinxTranscription final : public LiveTranscription {
public:
    // Looks for the model in `speechFolder` first (see PocketSphinxModels::find).
    explicit PocketSphinxTranscription(QString speechFolder);
    bool isAvailable() override;
    std::variant<std::unique_ptr<LiveTranscriber>, QString> make() override;

private:
    QString speechFolder_;
};

}  // namespace quillmore
