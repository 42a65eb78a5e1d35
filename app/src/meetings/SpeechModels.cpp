/*
 * Packs two model loaders into lambdas, the folder copied in, so nothing is loaded until one of
 * them is called.
 */
#include "meetings/SpeechModels.h"

#include "platform/SpeechModels.h"

namespace quillmore {

MeetingTranscriber::Models speechModels(const QString& speechFolder) {
    return {[speechFolder] { return loadSpeechRecognizer(speechFolder); }, [] {
                return MeetingTranscriber::Loaded<Diarizer>(makeDiarizer());
            }};
}

}  // namespace quillmore
