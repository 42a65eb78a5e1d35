// The decoder counts time in frames of 10 ms from the first sample it was fed, across utterances
// and with the quiet its voice detector leaves out of the search: a word's frames are already its
// place on the stream's clock.
#include "platform/linux/PocketSphinxTranscriber.h"

#include "platform/linux/PocketSphinxRecognizer.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Feeds a live stream to one decoder and reports what it hears whenever the decoder's voice
// detector says that speech goes on or has stopped. PocketSphinxTranscription::make() builds the
// configuration and decoder and hands both to a transcriber, which keeps an utterance open between
// calls. feed() compares the detector's answer with inSpeech_ to find the start and end of speech,
// sends partial guesses in between, and closes and reopens the utterance at the end. final()
// shares its word rules with PocketSphinxRecognizer.
constexpr double kRate = 16000;
constexpr int kFramesPerSecond = 100;
// 20 frames at 100 a second are 0.2 s of sound.
constexpr int kPrespeechFrames = 20;
constexpr double kPartialEvery = 0.3;

class PocketSphinxTranscriber final : public LiveTranscriber {
public:
    // Takes ownership of both pointers. The utterance is opened here because ps_process_raw needs
    // one from the first feed() on.
    PocketSphinxTranscriber(cmd_ln_t* config, ps_decoder_t* decoder) : config_(config), decoder_(decoder) {
        ps_start_utt(decoder_);
    }
    ~PocketSphinxTranscriber() override {
        ps_free(decoder_);
        cmd_ln_free_r(config_);
    }

    AudioFormat format() const override { return {kRate, 1}; }

    void feed(const std::vector<float>& samples, const ResultSink& onResult) override {
        pcm_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm_.begin(), [](float s) {
            const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            return static_cast<int16>(std::lround(v * 32767.0f));
        });
        // The two FALSE arguments ask for the search to run now and say that this block is not the
        // whole utterance.
        ps_process_raw(decoder_, pcm_.data(), pcm_.size(), FALSE, FALSE);
        // Counts seconds of sound, not of the clock on the wall, so the pace of partial results
        // does not depend on how fast samples arrive.
        fed_ += double(samples.size()) / kRate;
        const bool speaking = ps_get_in_speech(decoder_) != 0;
        if (speaking && !inSpeech_) {
            inSpeech_ = true;
            // Puts the last report far enough back that the first guess of an utterance is asked
            // for at once: fed_ + 0.3 is at least 0.3.
            lastPartial_ = -kPartialEvery;
            partial_.clear();
        }
        // With blocks of 0.25 s the decoder is asked on every second block, since one block alone
        // is less than 0.3 s.
        if (speaking && fed_ - lastPartial_ >= kPartialEvery) {
            lastPartial_ = fed_;
            const QString guess = hypothesis();
            // An unchanged guess is not sent again, and since partial_ starts empty, neither is an
            // empty first guess.
            if (guess != partial_) {
                partial_ = guess;
                onResult({guess, false, std::nullopt});
            }
        }
        if (!speaking && inSpeech_) {
            inSpeech_ = false;
            // The order matters: ending the utterance settles its words, final() reads them, and
            // only then may a new utterance replace them.
            ps_end_utt(decoder_);
            onResult(final());
            ps_start_utt(decoder_);
        }
    }

private:
    QString hypothesis() {
        int32 score = 0;
        const char* text = ps_get_hyp(decoder_, &score);
        // There may be no guess yet, which gives a null pointer. The text is the decoder's own,
        // without the capitals and full stops that pieces() adds to a final result.
        return text ? QString::fromUtf8(text).simplified() : QString();
    }

    // The utterance's words in sentences, from the first word's first frame to the last word's
    // last; fillers and silence left out.
    Result final() {
        std::vector<PocketSphinxRecognizer::Word> words;
        for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
            const QString word = PocketSphinxRecognizer::written(QString::fromUtf8(ps_seg_word(seg)));
            if (word.isEmpty()) continue;
            int start = 0, end = 0;
            ps_seg_frames(seg, &start, &end);
            // The end frame belongs to the word, hence the + 1: frames 120 to 149 are 1.20 to 1.50
            // s. The probability is a filler, as only the pieces' text is used here.
            words.push_back({word, double(start) / kFramesPerSecond, double(end + 1) / kFramesPerSecond, 1.0f});
        }
        // Noise without words still gives a final result, so the receiver learns that the
        // utterance is over.
        if (words.empty()) return {QString(), true, std::nullopt};
        QString text;
        for (const SpeechPiece& piece : PocketSphinxRecognizer::pieces(words)) text += piece.text;
        // Pieces such as " Hello", " world" and "." join to " Hello world."; trimming removes the
        // leading space.
        return {text.trimmed(), true, std::pair{words.front().start, words.back().end}};
    }

    cmd_ln_t* config_;
    ps_decoder_t* decoder_;
    std::vector<int16> pcm_;
    double fed_ = 0;
    bool inSpeech_ = false;
    double lastPartial_ = 0;
    QString partial_;
};

}  // namespace

PocketSphinxTranscription::PocketSphinxTranscription(QString speechFolder) : speechFolder_(std::move(speechFolder)) {}

bool PocketSphinxTranscription::isAvailable() {
    // Checks the files only; make() can still fail when the decoder does not accept them.
    return std::holds_alternative<PocketSphinxModel>(PocketSphinxModels::find(speechFolder_));
}

std::variant<std::unique_ptr<LiveTranscriber>, QString> PocketSphinxTranscription::make() {
    const auto found = PocketSphinxModels::find(speechFolder_);
    if (const auto* error = std::get_if<QString>(&found)) return *error;
    const auto* model = &std::get<PocketSphinxModel>(found);
    const QByteArray acoustic = model->acoustic.toUtf8(), language = model->language.toUtf8(),
                     dictionary = model->dictionary.toUtf8(), prespeech = QByteArray::number(kPrespeechFrames);
    // The values are passed as text and the list ends with a null pointer. The sample rate must
    // stay equal to kRate, which format() announces to whoever supplies the sound.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-lm", language.constData(),
                                   "-dict", dictionary.constData(), "-samprate", "16000", "-vad_prespeech",
                                   prespeech.constData(), "-logfn", "/dev/null", nullptr);
    if (!config) return QString("The English speech model could not be read.");
    ps_decoder_t* decoder = ps_init(config);
    if (!decoder) {
        // No transcriber exists yet to own the configuration, so it is freed here.
        cmd_ln_free_r(config);
        return QString("The English speech model could not be loaded.");
    }
    return std::unique_ptr<LiveTranscriber>(std::make_unique<PocketSphinxTranscriber>(config, decoder));
}

}  // namespace quillmore
