// The transcriber's models: the platform's speech recognizer, over the models found for the
// speech folder, and its voice separator (platform/SpeechModels.h); each made when first needed.
#pragma once

#include "meetings/MeetingTranscriber.h"

namespace quillmore {

MeetingTranscriber::Models speechModels(const QString& speechFolder);

}  // namespace quillmore
