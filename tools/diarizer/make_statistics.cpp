// Writes the diarizer's background statistics: the mean and spread of every window feature over
// espeak-ng voices speaking the test sentences. The voices that the calibration and the meeting
// tests use are left out, so they are measured on voices the statistics never saw.
//   make_diarizer_statistics <output header>
//   make_diarizer_statistics --check <committed header>   (fails when it differs)
#include "SpokenVoices.h"

#include "platform/linux/diarizer/VoiceFeatures.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

using namespace quillmore;

const char* const backgroundVoices[] = {
    "en-us+m1", "en-us+m2", "en-us+m4", "en-us+m5", "en-us+m6", "en-us+m7", "en-us+f1",
    "en-us+f3", "en-us+f5", "en+m1",    "en+f1",    "en+f3",    "en-us+klatt", "en-us+croak",
};

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: make_diarizer_statistics [--check] <header>\n";
        return 2;
    }
    const std::string header = argv[argc - 1];
    std::vector<diarizer::Features> all;
    for (const char* voice : backgroundVoices)
        for (const std::string& sentence : voices::sentences()) {
            const std::vector<float> samples = voices::speak(voice, sentence);
            if (samples.empty()) {
                std::cerr << "espeak-ng cannot speak " << voice << "\n";
                return 1;
            }
            const diarizer::Frames frames = diarizer::frames(samples);
            for (const diarizer::VoiceWindow& window : diarizer::windows(frames, diarizer::speech(frames.energy)))
                all.push_back(window.features);
        }
    std::array<double, diarizer::featureSize> mean{}, spread{};
    for (const auto& features : all)
        for (int k = 0; k < diarizer::featureSize; ++k) mean[k] += features[k] / double(all.size());
    for (const auto& features : all)
        for (int k = 0; k < diarizer::featureSize; ++k) spread[k] += std::pow(features[k] - mean[k], 2) / double(all.size());
    std::ostringstream out;
    out << "// Made by tools/diarizer (make_diarizer_statistics) from " << all.size()
        << " windows of espeak-ng voices; do not edit.\n"
           "#pragma once\n\n#include \"platform/linux/diarizer/VoiceFeatures.h\"\n\n"
           "namespace quillmore::diarizer {\n\n";
    auto row = [&](const char* name, auto value) {
        out << "inline constexpr Features " << name << " = {\n";
        for (int k = 0; k < diarizer::featureSize; ++k)
            out << (k % 8 == 0 ? "    " : " ") << std::setprecision(6) << std::showpoint << float(value(k)) << "f,"
                << (k % 8 == 7 ? "\n" : "");
        out << "};\n";
    };
    row("backgroundMean", [&](int k) { return mean[k]; });
    row("backgroundSpread", [&](int k) { return std::sqrt(spread[k]); });
    out << "\n}  // namespace quillmore::diarizer\n";
    if (check) {
        std::ifstream committed(header);
        std::stringstream text;
        text << committed.rdbuf();
        if (text.str() == out.str()) return 0;
        std::cerr << header << " is not what the voices give now: run make_diarizer_statistics " << header << "\n";
        return 1;
    }
    std::ofstream file(header);
    file << out.str();
    return file ? 0 : 1;
}
