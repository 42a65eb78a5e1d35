// The speech models on Linux: PocketSphinx's English model and the cepstral voice separator.
#include "platform/SpeechModels.h"

#include "platform/linux/PocketSphinxRecognizer.h"
#include "platform/linux/diarizer/MfccDiarizer.h"

namespace quillmore {

std::variant<std::unique_ptr<SpeechRecognizer>, QString> loadSpeechRecognizer(const QString& speechFolder) {
    auto model = PocketSphinxModels::find(speechFolder);
    if (auto* missing = std::get_if<QString>(&model)) return *missing;
    auto loaded = PocketSphinxRecognizer::load(std::get<PocketSphinxModel>(model));
    if (auto* failure = std::get_if<QString>(&loaded)) return *failure;
    return std::move(std::get<std::unique_ptr<PocketSphinxRecognizer>>(loaded));
}

std::unique_ptr<Diarizer> makeDiarizer() { return std::make_unique<MfccDiarizer>(); }

}  // namespace quillmore
