// A recognizer with scripted answers, in call order; it records the length of every track it gets.
#pragma once

#include "platform/SpeechRecognizer.h"

#include <deque>

namespace quillmore {

class FakeSpeechRecognizer final : public SpeechRecognizer {
public:
    // Taken from the front, one per call; with none left the answer is no pieces.
    std::deque<std::variant<std::vector<SpeechPiece>, QString>> answers;
    std::vector<std::size_t> heard;

    std::variant<std::vector<SpeechPiece>, QString> recognize(const std::vector<float>& samples) override {
        heard.push_back(samples.size());
        if (answers.empty()) return std::vector<SpeechPiece>{};
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace quillmore
