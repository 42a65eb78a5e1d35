// Each decoder is used by one thread at a time; decoders beyond the first are loaded when a
// track has more than one chunk, and kept for the next track.
#include "platform/linux/PocketSphinxRecognizer.h"

#include <pocketsphinx.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace quillmore {
namespace {

// Turns a track of 16 kHz samples into pieces of text. recognize() cuts the track with chunks()
// and borrows decoders from idle_, loading more when there are too few. Its threads then take
// chunks from a shared counter and keep the words that written() accepts. Each chunk has its own
// result slot, so the words can be joined in track order before pieces() makes sentences of them.
// The mutex pool_ guards idle_ only; a borrowed decoder belongs to one thread until it is put
// back.
constexpr int rate = 16000;
constexpr int frame = rate / 100;  // PocketSphinx counts 100 frames a second

}  // namespace

// Owns one PocketSphinx decoder and frees it, so a decoder dropped on an early return does not
// leak.
struct PocketSphinxRecognizer::Decoder {
    ps_decoder_t* decoder = nullptr;
    ~Decoder() {
        if (decoder) ps_free(decoder);
    }
};

PocketSphinxRecognizer::PocketSphinxRecognizer(PocketSphinxModel model) : model_(std::move(model)) {}
// Defaulted here and not in the header because destroying idle_ needs the full Decoder type, which
// only this file defines.
PocketSphinxRecognizer::~PocketSphinxRecognizer() = default;

std::unique_ptr<PocketSphinxRecognizer::Decoder> PocketSphinxRecognizer::makeDecoder() const {
    // Named variables keep the encoded paths alive while cmd_ln_init reads their pointers.
    const QByteArray acoustic = QFile::encodeName(model_.acoustic), language = QFile::encodeName(model_.language),
                     dictionary = QFile::encodeName(model_.dictionary);
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-lm", language.constData(), "-dict",
                                   dictionary.constData(), "-logfn", "/dev/null", nullptr);
    if (!config) return nullptr;
    auto made = std::make_unique<Decoder>();
    made->decoder = ps_init(config);
    // The decoder holds its own reference to the configuration, so this one is dropped whether or
    // not ps_init succeeded.
    cmd_ln_free_r(config);
    if (!made->decoder) return nullptr;
    return made;
}

std::variant<std::unique_ptr<PocketSphinxRecognizer>, QString> PocketSphinxRecognizer::load(const PocketSphinxModel& model) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<PocketSphinxRecognizer> recognizer(new PocketSphinxRecognizer(model));
    auto first = recognizer->makeDecoder();
    if (!first) return QString("The speech model didn't load.");
    // The decoder that proved the model loads is kept, so the first track does not load it again.
    recognizer->idle_.push_back(std::move(first));
    return recognizer;
}

std::vector<std::size_t> PocketSphinxRecognizer::chunks(const std::vector<float>& samples) {
    const auto longest = std::size_t(longestChunkSeconds * rate);
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    // A track of exactly 30 s stays whole. One of 40 s (640000 samples) is cut once, between about
    // 15 and 30 s, and the rest becomes the last chunk. An empty track gives the single end 0.
    while (samples.size() - start > longest) {
        // The quietest 10 ms in the chunk's second half is where it ends.
        std::size_t best = start + longest;
        double quietest = INFINITY;
        for (std::size_t at = start + longest / 2; at + frame <= start + longest; at += frame) {
            double energy = 0;
            for (std::size_t i = at; i < at + frame; ++i) energy += double(samples[i]) * samples[i];
            // The strict comparison keeps the earliest of equally quiet windows. Energy that is
            // not a number never wins; if no window does, best stays at the full 30 s and the loop
            // still moves forward.
            if (energy < quietest) {
                quietest = energy;
                best = at + frame / 2;
            }
        }
        ends.push_back(best);
        start = best;
    }
    ends.push_back(samples.size());
    return ends;
}

QString PocketSphinxRecognizer::written(const QString& decoded) {
    // An empty result tells the callers to skip the token, as for "<sil>" or "[NOISE]".
    if (decoded.isEmpty() || decoded.startsWith('<') || decoded.startsWith('[') || decoded.startsWith('+')) return {};
    QString word = decoded;
    // "read(2)" has its parenthesis at 4 and becomes "read"; a token that starts with a
    // parenthesis is left whole, so the result is never cut to nothing.
    if (const qsizetype paren = word.indexOf('('); paren > 0 && word.endsWith(')')) word.truncate(paren);
    return word;
}

std::vector<SpeechPiece> PocketSphinxRecognizer::pieces(const std::vector<Word>& words) {
    std::vector<SpeechPiece> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        QString text = word.text;
        // Matches "i" and "i'm" but not "is". Indexing text[0] needs a word that is not empty,
        // which holds for what written() lets through.
        if (text == "i" || text.startsWith("i'")) text[0] = 'I';
        if (i == 0 || word.start - words[i - 1].end >= sentencePauseSeconds) text[0] = text[0].toUpper();
        out.push_back({" " + text, word.start, word.end, word.posterior});
        // This is the same test as for the capital, seen from the other side of the gap. With one
        // word ending at 1.2 s and the next starting at 1.9 s, the gap of 0.7 s gives a "." of no
        // length at 1.2 s, and the next word gets its capital.
        if (i + 1 == words.size() || words[i + 1].start - word.end >= sentencePauseSeconds) out.push_back({".", word.end, word.end, 1.0f});
    }
    return out;
}

std::variant<std::vector<SpeechPiece>, QString> PocketSphinxRecognizer::recognize(const std::vector<float>& samples) {
    const std::vector<std::size_t> ends = chunks(samples);
    // Sized before the threads start and not resized after, so each thread can fill the slots of
    // its own chunks without a lock.
    std::vector<std::vector<Word>> found(ends.size());
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    auto decode = [&](Decoder& decoder) {
        std::vector<int16> pcm;
        // The atomic increment gives each chunk to exactly one thread; a thread that finishes
        // early simply takes the next.
        for (std::size_t chunk; (chunk = next++) < ends.size();) {
            const std::size_t first = chunk == 0 ? 0 : ends[chunk - 1];
            pcm.resize(ends[chunk] - first);
            for (std::size_t i = 0; i < pcm.size(); ++i) {
                const float x = samples[first + i];
                // NaN and infinity become silence, and clamping comes before the cast so that loud
                // samples cannot wrap around: 0.5 becomes 16384 and 1.7 becomes 32767.
                pcm[i] = int16(std::lround(std::clamp(std::isfinite(x) ? x : 0.0f, -1.0f, 1.0f) * 32767));
            }
            ps_decoder_t* ps = decoder.decoder;
            if (ps_start_utt(ps) < 0 || ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE) < 0 || ps_end_utt(ps) < 0) {
                // One failed chunk fails the whole track. Other threads finish the chunks they can
                // still take, but their words are dropped.
                failed = true;
                return;
            }
            logmath_t* logmath = ps_get_logmath(ps);
            const double offset = double(first) / rate;
            for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
                const QString text = written(QString::fromUtf8(ps_seg_word(seg)));
                if (text.isEmpty()) continue;
                int startFrame = 0, endFrame = 0, acoustic = 0, language = 0, backoff = 0;
                ps_seg_frames(seg, &startFrame, &endFrame);
                // ps_seg_prob gives a logarithm in the decoder's own base; logmath_exp turns it
                // into a probability that can be compared with leastPosterior.
                const float posterior = float(logmath_exp(logmath, ps_seg_prob(seg, &acoustic, &language, &backoff)));
                if (posterior < leastPosterior) continue;
                found[chunk].push_back({text, offset + startFrame / 100.0, offset + (endFrame + 1) / 100.0, posterior});
            }
        }
    };

    // At least 1, since chunks() returns at least one end; a 20 s track uses a single decoder.
    const std::size_t wanted = std::min<std::size_t>(decoders, ends.size());
    std::vector<std::unique_ptr<Decoder>> mine;
    {
        // The lock covers only the moves. Loading a decoder is slow and happens after it is
        // released.
        const std::lock_guard lock(pool_);
        while (!idle_.empty() && mine.size() < wanted) {
            mine.push_back(std::move(idle_.back()));
            idle_.pop_back();
        }
    }
    // When a further decoder does not load, the track is decoded on fewer; only having none is an
    // error.
    while (mine.size() < wanted)
        if (auto made = makeDecoder()) mine.push_back(std::move(made));
        else break;
    if (mine.empty()) return QString("The speech model didn't load.");
    std::vector<std::thread> threads;
    // The calling thread works too, on the first decoder, so four decoders need three new threads.
    // The references stay valid because mine is left alone until the joins.
    for (std::size_t i = 1; i < mine.size(); ++i) threads.emplace_back(decode, std::ref(*mine[i]));
    decode(*mine[0]);
    for (std::thread& thread : threads) thread.join();
    {
        const std::lock_guard lock(pool_);
        for (auto& decoder : mine) idle_.push_back(std::move(decoder));
    }
    if (failed) return QString("The speech recognizer failed on the recording.");
    std::vector<Word> words;
    // Slot order is track order, whichever thread finished first.
    for (const auto& chunk : found) words.insert(words.end(), chunk.begin(), chunk.end());
    return pieces(words);
}

}  // namespace quillmore
