// The transcriber's steps on words and segments alone: echo removal, the voice at a moment, and
// lines with their speakers' totals.
#include "meetings/MeetingTranscriber.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Lower case, letters and digits only: "Hello," and "hello" are one word; "," is none.
QString echoKey(const QString& text) {
    // A text of punctuation alone gives an empty key, which removeEcho skips, so a lone comma
    // matches nothing.
    QString key;
    for (const QChar c : text.toLower())
        if (c.isLetterOrNumber()) key += c;
    return key;
}

}  // namespace

// Works in two passes: mark each mic word that was also heard within a second of it, then drop
// only runs of at least three marked words. `mic` is rewritten in place and the number of dropped
// words returned.
int MeetingTranscriber::removeEcho(std::vector<MeetingWord>& mic, const std::vector<MeetingWord>& heard) {
    if (heard.empty()) return 0;
    std::vector<QString> heardKeys;
    heardKeys.reserve(heard.size());
    for (const MeetingWord& word : heard) heardKeys.push_back(echoKey(word.text));
    std::vector<bool> wasHeard(mic.size());
    for (std::size_t i = 0; i < mic.size(); ++i) {
        const QString key = echoKey(mic[i].text);
        // A word without a key stays unmarked, so it also ends the run it stands in.
        if (key.isEmpty()) continue;
        for (std::size_t j = 0; j < heard.size() && !wasHeard[i]; ++j)
            wasHeard[i] = heardKeys[j] == key && std::abs(heard[j].start - mic[i].start) < 1.0;
    }
    std::vector<bool> drop(mic.size());
    for (std::size_t i = 0; i < mic.size();) {
        if (!wasHeard[i]) {
            ++i;
            continue;
        }
        // `end` is one past the run. The run goes on while the next word is marked and starts less
        // than 1.5 s after the one before it ends.
        std::size_t end = i + 1;
        while (end < mic.size() && wasHeard[end] && mic[end].start - mic[end - 1].end < 1.5) ++end;
        // One or two matches may be chance, so they stay: a run from 4 to `end` 6 is kept, one
        // from 4 to 7 is dropped.
        if (end - i >= 3) std::fill(drop.begin() + std::ptrdiff_t(i), drop.begin() + std::ptrdiff_t(end), true);
        i = end;
    }
    std::vector<MeetingWord> kept;
    for (std::size_t i = 0; i < mic.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(mic[i]));
    // Moving words out leaves the size of `mic` as it was, so the count must be taken before `mic`
    // is replaced.
    const int removed = int(mic.size() - kept.size());
    mic = std::move(kept);
    return removed;
}

std::optional<qint64> MeetingTranscriber::voice(double moment, const std::vector<Segment>& segments) {
    if (segments.empty()) return std::nullopt;
    // A segment that holds the moment wins over a near one, both ends included; where segments
    // overlap, the first in the list decides.
    for (const Segment& segment : segments)
        if (segment.start <= moment && moment <= segment.end) return segment.speaker;
    const Segment* nearest = nullptr;
    double best = 0;
    for (const Segment& segment : segments) {
        const double distance = std::min(std::abs(segment.start - moment), std::abs(segment.end - moment));
        // The strict comparison keeps the earlier of two equally near segments.
        if (!nearest || distance < best) {
            nearest = &segment;
            best = distance;
        }
    }
    // `nearest` is set here, as the list is not empty. With a segment ending at 10.0, the moment
    // 11.2 gets its speaker and 11.5 gets none.
    if (best < 1.5) return nearest->speaker;
    return std::nullopt;
}

// Lines are built one speaker at a time, so words of others spoken in between do not break a line;
// sorting by start then weaves the speakers together.
MeetingTranscript MeetingTranscriber::build(const std::vector<SpokenWord>& pairs, const QString& mode, double seconds) {
    QList<qint64> order;
    for (const SpokenWord& pair : pairs)
        if (!order.contains(pair.speaker)) order.append(pair.speaker);

    QList<MeetingTranscript::Line> lines;
    for (const qint64 speaker : order) {
        // Pointers into `pairs`, which stays unchanged for the whole call.
        std::vector<const MeetingWord*> line;
        auto finish = [&] {
            if (line.empty()) return;
            QStringList texts;
            float confidence = 1;
            for (const MeetingWord* word : line) {
                texts << word->text;
                // A line is only as sure as its least sure word.
                confidence = std::min(confidence, word->confidence);
            }
            lines.append({0, speaker, line.front()->start, line.back()->end, texts.join(' '), confidence});
            line.clear();
        };
        for (const SpokenWord& pair : pairs) {
            if (pair.speaker != speaker) continue;
            if (!line.empty()) {
                const MeetingWord& last = *line.back();
                const bool sentenceEnd = !last.text.isEmpty() && QStringLiteral(".?!").contains(last.text.back());
                // Tested before the word is added, so this word opens the next line. A full stop
                // on the 5th word does not end a line, one on the 12th does, and 40 words end it
                // anywhere.
                if (pair.word.start - last.end > 1.0 || line.size() >= 40 || (sentenceEnd && line.size() >= 12)) finish();
            }
            line.push_back(&pair.word);
        }
        finish();
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.start < b.start; });

    MeetingTranscript transcript;
    transcript.mode = mode;
    transcript.seconds = seconds;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Numbered after the sort, so a line's id is its place in the transcript.
        lines[i].id = i;
        auto speaker = std::find_if(transcript.speakers.begin(), transcript.speakers.end(),
                                    [&](const auto& s) { return s.id == lines[i].speaker; });
        if (speaker == transcript.speakers.end())
            speaker = transcript.speakers.insert(transcript.speakers.end(), {lines[i].speaker, "", 0, 0, std::nullopt});
        // Pauses inside a line count as speaking time, since only its start and end are used.
        speaker->seconds += lines[i].end - lines[i].start;
        speaker->words += lines[i].text.split(' ', Qt::SkipEmptyParts).size();
    }
    transcript.lines = std::move(lines);
    return transcript;
}

}  // namespace quillmore
