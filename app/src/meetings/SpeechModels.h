// The transcriber's models on this system: PocketSphinx's English model, found in the speech
// folder or where Debian installs it, and the voice separator; each made when first needed.
#pragma once

#include "meetings/MeetingTranscriber.h"

namespace quillmore {

MeetingTranscriber::Models speechModels(const QString& speechFolder);

}  // namespace quillmore
