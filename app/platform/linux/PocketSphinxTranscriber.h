// Live transcription with PocketSphinx in streaming mode: 16 kHz mono samples go to the decoder
// as they come; its voice detector marks where an utterance begins and ends. While one lasts,
// the growing guess is reported at most every 300 ms of sound; at its end the final text, as a
// sentence, with the stretch its words cover.
#pragma once

#include "platform/LiveTranscriber.h"
#include "platform/linux/PocketSphinxModel.h"

namespace quillmore {

class PocketSphinxTranscription final : public LiveTranscription {
public:
    // Looks for the model in `speechFolder` first (see PocketSphinxModel::find).
    explicit PocketSphinxTranscription(QString speechFolder);
    bool isAvailable() override;
    std::variant<std::unique_ptr<LiveTranscriber>, QString> make() override;

private:
    QString speechFolder_;
};

// A recognizer's words as a sentence: the first letter a capital, a full stop at the end; empty
// stays empty.
QString asSentence(const QString& words);

}  // namespace quillmore
