// Test speech: espeak-ng voices speaking given sentences, as 16 kHz mono float samples, the way
// meeting tracks hold them. espeak-ng renders the same sound for the same voice and text, so
// statistics and tests made from it are repeatable. One espeak engine per process.
#pragma once

#include <string>
#include <vector>

namespace quillmore::voices {

// The samples of `voice` ("en-us+f2") saying `text`; empty when espeak-ng cannot speak.
std::vector<float> speak(const std::string& voice, const std::string& text);
// `seconds` of silence.
std::vector<float> silence(double seconds);
// Appends `part` to `track`.
void append(std::vector<float>& track, const std::vector<float>& part);

// Sentences of ordinary meeting talk, different from one another.
const std::vector<std::string>& sentences();

}  // namespace quillmore::voices
