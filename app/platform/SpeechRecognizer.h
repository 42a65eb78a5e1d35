// Speech to timed word pieces: a track of 16 kHz mono samples in, the pieces it said out, each
// with its start and end in seconds from the first sample and a confidence from 0 to 1. A piece
// that begins a new word starts with a space; punctuation comes as pieces of its own.
#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace quillmore {

struct SpeechPiece {
    QString text;
    double start = 0;
    double end = 0;
    float confidence = 0;
    bool operator==(const SpeechPiece&) const = default;
};

class SpeechRecognizer {
public:
    virtual ~SpeechRecognizer() = default;
    // The pieces of `samples` in time order; the reason when recognition failed. One call at a
    // time; a fresh decoding state for each call.
    virtual std::variant<std::vector<SpeechPiece>, QString> recognize(const std::vector<float>& samples) = 0;
};

}  // namespace quillmore
