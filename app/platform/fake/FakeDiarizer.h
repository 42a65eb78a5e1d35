// A diarizer with scripted answers, in call order; it records the length of every track it gets.
#pragma once

#include "platform/Diarizer.h"

#include <deque>

namespace quillmore {

class FakeDiarizer final : public Diarizer {
public:
    // Taken from the front, one per call; with none left the answer is an empty diarization.
    std::deque<std::variant<Diarization, QString>> answers;
    std::vector<std::size_t> heard;

    std::variant<Diarization, QString> diarize(const std::vector<float>& samples) override {
        heard.push_back(samples.size());
        if (answers.empty()) return Diarization{};
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace quillmore
