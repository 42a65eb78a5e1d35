// espeak-ng renders at its own rate (22,050 Hz); libsoxr brings it to 16 kHz.
#include "SpokenVoices.h"

#include <espeak-ng/speak_lib.h>
#include <soxr.h>

#include <mutex>

namespace quillmore::voices {
namespace {

// The engine starts on the first call, and the result is kept for the life of the process: the
// sample rate in Hz, or a negative error code. A failed start is therefore not tried again.
int rate() {
    static const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    return started;
}

int collect(short* wav, int count, espeak_EVENT* events) {
    // user_data is the pointer given to espeak_Synth, here the vector to fill. A null wav marks
    // the end of synthesis, and returning 0 lets the engine continue.
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (wav) out->insert(out->end(), wav, wav + count);
    return 0;
}

}  // namespace

std::vector<float> speak(const std::string& voice, const std::string& text) {
    // The voice and the callback are global engine state, so one caller holds the lock for the
    // whole rendering.
    static std::mutex engine;
    const std::lock_guard lock(engine);
    // rate() has to come first, since it starts the engine that the voice call needs.
    if (rate() <= 0 || espeak_SetVoiceByName(voice.c_str()) != EE_OK) return {};
    espeak_SetSynthCallback(collect);
    std::vector<short> rendered;
    // The size includes the terminating zero. The callback writes into rendered, which stays alive
    // until espeak_Synchronize has returned.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &rendered) != EE_OK ||
        espeak_Synchronize() != EE_OK)
        return {};
    std::vector<float> in(rendered.size());
    // Scales to the range from -1 up to just below 1: -32768 gives -1.0 and 32767 about 0.99997.
    for (std::size_t i = 0; i < rendered.size(); ++i) in[i] = rendered[i] / 32768.0f;
    // Multiplying before dividing keeps the length exact to a sample: 22050 samples at 22050 Hz
    // give 16000, plus 16 spare for rounding. The resize below cuts the buffer to what was
    // written.
    std::vector<float> out(in.size() * 16000 / rate() + 16);
    std::size_t written = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    if (soxr_oneshot(rate(), 16000, 1, in.data(), in.size(), nullptr, out.data(), out.size(), &written, &io, &quality,
                     nullptr))
        return {};
    out.resize(written);
    return out;
}

// A fraction of a sample is dropped, and 0.5 gives 8000 samples. The value must not be negative,
// as the conversion to an unsigned size would be undefined.
std::vector<float> silence(double seconds) { return std::vector<float>(std::size_t(seconds * 16000), 0.0f); }

// part must not be track itself, because insert may move the storage it is reading from.
void append(std::vector<float>& track, const std::vector<float>& part) { track.insert(track.end(), part.begin(), part.end()); }

// Built once, so the reference stays valid until the program ends. The background statistics are
// computed from these sentences, so a changed sentence calls for a newly made header.
const std::vector<std::string>& sentences() {
    static const std::vector<std::string> all = {
        "I think we should ship the release on Friday, after the tests pass.",
        "That sounds good to me. Let us check the numbers tomorrow morning.",
        "Could you send me the report before the meeting starts?",
        "We moved the deadline because the design review took longer than planned.",
        "The customer asked for a second screen in the settings window.",
        "I will write the notes and share them with everyone this afternoon.",
        "Our budget for the next quarter is a little smaller than last year.",
        "Please remember to update the calendar when you book the room.",
        "The new version starts faster and uses much less memory.",
        "We need one more person on the support team before the summer.",
        "Maria found the problem in the payment page last night.",
        "Let me share my screen so that everyone can see the chart.",
    };
    return all;
}

}  // namespace quillmore::voices
