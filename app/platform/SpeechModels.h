// The speech models of this system for recorded meetings: a recognizer of English speech, over
// the models found in the speech folder or where the system installs them, and a voice separator.
#pragma once

#include "platform/Diarizer.h"
#include "platform/SpeechRecognizer.h"

#include <QString>

#include <memory>
#include <variant>

namespace quillmore {

// The recognizer over the models found for `speechFolder`; the reason when none is found or
// they do not load.
std::variant<std::unique_ptr<SpeechRecognizer>, QString> loadSpeechRecognizer(const QString& speechFolder);

std::unique_ptr<Diarizer> makeDiarizer();

}  // namespace quillmore
