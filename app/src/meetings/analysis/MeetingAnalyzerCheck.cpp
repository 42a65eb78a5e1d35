// Checking what the user said: the user's sentences tidied of fillers, stray letters and repeats,
// sent in chunks to the rule check and the deep check in spoken tone, and the findings a learner
// can act on filed into the report, each counted in its own sentence. Also the text comparisons
// the rewrite, notes and phrases steps share.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "engine/EngineClient.h"
#include "platform/Clock.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace quillmore {

namespace {

// Added by `sentences` to speech that breaks off, and looked for by completesCutOff; both must use
// the same mark.
const QString kCutOffMark = QStringLiteral("\u2026");
const QString kSpoken = QStringLiteral("spoken");

// The characters of `text` for which `keep` holds, each other one replaced by `gap` (or dropped
// when `gap` is null); a combining mark goes with the character before it.
template <class Keep>
QString filtered(const QString& text, Keep keep, QChar gap = QChar()) {
    QString out;
    out.reserve(text.size());
    bool kept = false;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one code point; half a pair standing alone is tested as it
        // is.
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype units = c > 0xFFFF ? 2 : 1;
        const bool take = keep(c) || (kept && MeetingText::isMark(c));
        if (take)
            out.append(text.mid(i, units));
        else if (!gap.isNull())
            out.append(gap);
        // A kept mark counts as kept, so several marks in a row follow their letter; after a
        // dropped character its marks go as well.
        kept = take;
        i += units;
    }
    return out;
}

bool letterOrNumber(char32_t c) { return MeetingText::isLetter(c) || MeetingText::isNumber(c); }

QStringList words(const QString& text) { return text.split(' ', Qt::SkipEmptyParts); }

// Words of `text` as the rewrite comparison counts them: norm's words with spoken forms written out.
QStringList writtenWords(const QString& text) {
    QStringList out = words(MeetingAnalyzer::norm(text));
    for (QString& word : out) word = MeetingAnalyzer::spokenForms().value(word, word);
    return out;
}

// The comparison key of `differs`: the words' letters and numbers, spoken forms written out.
QString comparisonKey(const QString& text) {
    QString lowered = MeetingText::lower(text);
    // Turned into spaces so that the words on both sides are looked up apart, even when no space
    // follows the comma.
    for (QChar& c : lowered)
        if (c == u',' || c == u';' || c == u'-') c = u' ';
    QString joined;
    for (const QString& piece : words(lowered)) {
        // The apostrophe must last until the lookup, because "'cause" is a key of the table.
        const QString word = filtered(piece, [](char32_t c) { return letterOrNumber(c) || c == U'\''; });
        joined += MeetingAnalyzer::spokenForms().value(word, word);
    }
    return filtered(joined, letterOrNumber);
}

// Matches a fix quoted at the head of a message, with an optional tag in brackets: of `"go" ->
// "goes" [verb] Add an ending.` only "Add an ending." is left once record has cut it.
const MeetingText::Pattern& quotedFix() {
    static const MeetingText::Pattern pattern(QStringLiteral(R"(^\s*"[^"]*"\s*->\s*"[^"]*"\s*(\[[^\]]*\])?\s*)"));
    return pattern;
}

}  // namespace

const QSet<QString>& MeetingAnalyzer::fillers() {
    // Looked up by a lower-case key of letters only, so "Um," is found as "um".
    static const QSet<QString> words{"um", "uh", "er", "erm", "ah", "hmm", "mm", "mhm", "uhm"};
    return words;
}

const QHash<QString, QString>& MeetingAnalyzer::spokenForms() {
    static const QHash<QString, QString> forms{{"gonna", "going to"}, {"wanna", "want to"}, {"gotta", "got to"},
                                               {"'cause", "because"}, {"cause", "because"},  {"ok", "okay"},
                                               {"yeah", "yes"}};
    return forms;
}

// Takes the lines of the user, and of a second voice marked as the user's, through split and
// clean. Until the user's voice is known there are no sentences.
MeetingAnalyzer::Sentences MeetingAnalyzer::sentences(const MeetingTranscript& transcript) {
    Sentences out;
    if (!transcript.you) return out;
    for (const MeetingTranscript::Line& line : transcript.lines) {
        const bool users = line.speaker == *transcript.you ||
                           (transcript.alsoYou && transcript.alsoYou->contains(line.speaker));
        if (!users) continue;
        const QStringList pieces = split(line.text);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QString piece = clean(pieces[i]);
            // Too short to check, and not counted as unclear. This also ensures that the piece is
            // not empty when its last character is read below.
            if (words(piece).size() <= 3) continue;
            static const QString closers = QStringLiteral(".?!\u2026");
            // Only the last piece of a line can be speech that broke off, as split ends the others
            // at a closing mark.
            if (i == pieces.size() - 1 && !closers.contains(piece.back())) piece += kCutOffMark;
            // Compared as the float it is stored as, so a line of exactly 0.35 is checked.
            if (line.confidence < 0.35f)
                ++out.unclear;
            else
                out.sentences.append({line.id, piece});
        }
    }
    return out;
}

// Each closing mark ends a piece and stays on it: "Go home. Now" gives "Go home." and "Now". Only
// the rest after the last mark can be empty, so only that is tested.
QStringList MeetingAnalyzer::split(const QString& text) {
    const auto trimmed = [](const QString& piece) {
        qsizetype from = 0, to = piece.size();
        while (from < to && (piece[from] == u' ' || piece[from] == u'\t')) ++from;
        while (to > from && (piece[to - 1] == u' ' || piece[to - 1] == u'\t')) --to;
        return piece.mid(from, to - from);
    };
    QStringList out;
    QString current;
    for (QChar c : text) {
        current.append(c);
        if (c == u'.' || c == u'?' || c == u'!') {
            out.append(trimmed(current));
            current.clear();
        }
    }
    const QString last = trimmed(current);
    if (!last.isEmpty()) out.append(last);
    return out;
}

QString MeetingAnalyzer::clean(const QString& sentence) {
    QStringList kept;
    QString lastKey;
    for (const QString& word : words(sentence)) {
        const QString key = filtered(MeetingText::lower(word), MeetingText::isLetter);
        // A lone letter other than "i" and "a" is a leftover of recognition. The second test
        // spares words with more than letters in them: "s" goes, "5k" stays.
        const bool stray = MeetingText::characters(key) == 1 && key != "i" && key != "a" &&
                           filtered(word, MeetingText::isLetter) == word;
        // Compared with the last word kept, not the last one read, so "the um the plan" becomes
        // "the plan". Words without letters have no key, so a number said twice stays.
        const bool repeated = !key.isEmpty() && !kept.isEmpty() && key == lastKey;
        if (fillers().contains(key) || stray || repeated) continue;
        kept.append(word);
        lastKey = key;
    }
    QString out = kept.join(' ');
    if (!out.isEmpty()) {
        const char32_t first = out.at(0).isHighSurrogate() && out.size() > 1
                                   ? QChar::surrogateToUcs4(out.at(0), out.at(1))
                                   : out.at(0).unicode();
        // A dropped filler may have opened the sentence: "Um, we left" is "we left" by now and
        // becomes "We left".
        if (u_isULowercase(UChar32(first)) && MeetingText::isLetter(first)) out = MeetingText::upperFirst(out);
    }
    return out;
}

// Sentences are never cut: one longer than `limit` gets a chunk of its own.
QList<MeetingAnalyzer::Chunk> MeetingAnalyzer::chunks(const QList<Sentence>& sentences, qsizetype limit) {
    QList<Chunk> out;
    Chunk current;
    for (const Sentence& sentence : sentences) {
        const qsizetype length = sentence.text.size();
        // The 1 is the joining space. With a limit of 350 and 300 units in the chunk, a sentence
        // of 49 still fits and one of 50 opens the next chunk.
        if (!current.parts.isEmpty() && current.text.size() + 1 + length > limit) {
            out.append(std::move(current));
            current = Chunk{};
        }
        if (!current.text.isEmpty()) current.text += ' ';
        // The location is read after the joining space is added and before the sentence is, so it
        // points at the sentence's first unit. record relies on this to place findings.
        current.parts.append({sentence.line, sentence.text, current.text.size(), length});
        current.text += sentence.text;
    }
    if (!current.parts.isEmpty()) out.append(std::move(current));
    return out;
}

bool MeetingAnalyzer::keep(const Issue& issue) {
    static const QSet<QString> dropped{"spelling", "punctuation", "capitalization", "typo",
                                       "comma",    "redundancy",  "register"};
    // A finding needs a fix that can be heard: there must be a first suggestion, and it must
    // differ in more than case, punctuation or a spoken form. For "gonna" the suggestion "going
    // to" is no fix.
    return !issue.suggestions.isEmpty() && !issue.suggestions.first().isEmpty() && issue.kind != "spelling" &&
           issue.kind != "style" && !dropped.contains(issue.category) && issue.severity != "question" &&
           differs(issue.original, issue.suggestions.first());
}

bool MeetingAnalyzer::differs(const QString& a, const QString& b) { return comparisonKey(a) != comparisonKey(b); }

QString MeetingAnalyzer::norm(const QString& text) {
    const QString spaced =
        filtered(MeetingText::lower(text), [](char32_t c) { return letterOrNumber(c) || c == U'\''; }, QChar(u' '));
    // The outer spaces let a search for a word between two spaces find whole words at either end
    // as well. "Don't stop!" becomes " don't stop ".
    return ' ' + words(spaced).join(' ') + ' ';
}

// True for a fix that merely finishes a sentence the speaker broke off, which is no mistake to
// learn from.
bool MeetingAnalyzer::completesCutOff(const Issue& issue, const QString& sentence) {
    if (!sentence.endsWith(kCutOffMark) || issue.suggestions.isEmpty()) return false;
    // The mark is the sentence's last unit, so the finding must reach it or stop at most one unit
    // short of it.
    if (issue.end < sentence.size() - 2) return false;
    const QStringList original = words(norm(issue.original));
    const QStringList fix = words(norm(issue.suggestions.first()));
    // The fix must repeat all the original's words and go on: "we need" to "we need it" completes,
    // "we needs" to "we need it" corrects and is kept.
    return fix.size() > original.size() && fix.mid(0, original.size()) == original;
}

bool MeetingAnalyzer::onlyAddsAWord(const QString& a, const QString& b) {
    const QStringList shorter = writtenWords(a);
    const QStringList longer = writtenWords(b);
    if (longer.size() != shorter.size() + 1) return false;
    for (qsizetype i = 0; i < longer.size(); ++i) {
        QStringList without = longer;
        without.removeAt(i);
        if (without == shorter) return true;
    }
    return false;
}

QList<MeetingAnalyzer::Sentence> MeetingAnalyzer::sample(const QList<Sentence>& sentences, qsizetype count) {
    const qsizetype n = sentences.size();
    if (n <= count) return sentences;
    QList<Sentence> out;
    out.reserve(count);
    // Whole-number steps: 4 out of 10 takes 0, 2, 5 and 7. No place comes twice, since there are
    // more sentences than `count`.
    for (qsizetype i = 0; i < count; ++i) out.append(sentences[i * n / count]);
    return out;
}

// Runs the quick check, then the deep one, and merges their findings. One pause at the end covers
// the time of both.
async::Task<MeetingAnalyzer::Checked> MeetingAnalyzer::check(QString text) {
    const qint64 started = clock_.steadyMs();
    const QList<Issue> fast = co_await async::Completion<QList<Issue>>(
        [&](auto done) { engine.checkFast(text, kSpoken, std::move(done)); });
    EngineClient::DeepCheck deep = co_await async::Completion<EngineClient::DeepCheck>(
        [&](auto done) { engine.deepCheck(text, kSpoken, std::move(done)); });
    // A newer deep check elsewhere may have superseded this one: ask once more.
    if (!deep.issues)
        deep = co_await async::Completion<EngineClient::DeepCheck>(
            [&](auto done) { engine.deepCheck(text, kSpoken, std::move(done)); });
    co_await rest(started);

    QList<Issue> kept;
    // Deep findings come first, so where two overlap the deep one is kept. If the deep check gave
    // nothing twice, the quick findings stand alone.
    for (const Issue& issue : deep.issues.value_or(QList<Issue>{}) + fast) {
        // A range that is not one cannot be placed in a sentence, nor block another finding.
        if (issue.start < 0 || issue.end < issue.start) continue;
        // Logic findings become clarity questions and need no suggestion, so they pass where
        // `keep` would drop them.
        if (!keep(issue) && issue.kind != "logic") continue;
        const bool overlaps = std::any_of(kept.begin(), kept.end(), [&](const Issue& k) {
            // Ranges exclude their end, so findings at 0 to 4 and 4 to 8 only touch and both stay.
            return k.start < issue.end && issue.start < k.end;
        });
        if (!overlaps) kept.append(issue);
    }
    // Back into text order after the merge, which is the order in which record numbers them.
    std::stable_sort(kept.begin(), kept.end(), [](const Issue& a, const Issue& b) { return a.start < b.start; });
    co_return Checked{kept, deep.byModel};
}

QList<MeetingAnalyzer::Sentence> MeetingAnalyzer::record(const Chunk& chunk, const QList<Issue>& issues,
                                                         MeetingReport& report) {
    // Holds places in `chunk.parts`, not texts, so the same sentence said twice is told apart.
    QSet<qsizetype> flagged;
    for (const Issue& found : issues) {
        const auto part = std::find_if(chunk.parts.begin(), chunk.parts.end(), [&](const Chunk::Part& p) {
            // A finding belongs to the sentence it starts in; one that starts on a joining space
            // belongs to none and is dropped.
            return p.location <= found.start && found.start < p.location + p.length;
        });
        if (part == chunk.parts.end()) continue;
        const qsizetype partEnd = part->location + part->length;
        const bool logic = found.kind == "logic";
        // A fix across two sentences cannot be shown in one. A logic finding may run on and is cut
        // at the sentence's end.
        if (found.end > partEnd && !logic) continue;
        Issue issue = found;
        // From chunk positions to sentence positions: in a part at 21, a finding from 25 to 30
        // becomes 4 to 9. The original is then read anew, so that it fits a range that was cut.
        issue.start = found.start - part->location;
        issue.end = std::min<qint64>(found.end, partEnd) - part->location;
        issue.original = part->sentence.mid(issue.start, issue.end - issue.start);
        // Dropped before the sentence is flagged, so without another finding it is still returned
        // as clean.
        if (completesCutOff(issue, part->sentence)) continue;
        issue.message = quotedFix().replaceFirst(issue.message, QString());
        MeetingReport::Mistake mistake;
        // Mistakes and clarity questions share one numbering, so an id is not used in both lists.
        mistake.id = report.mistakes.size() + report.clarity.size();
        mistake.line = part->line;
        mistake.sentence = part->sentence;
        mistake.replacement = issue.suggestions.value(0);
        // Moved only now, because the replacement above is still read from it.
        mistake.issue = std::move(issue);
        (logic ? report.clarity : report.mistakes).append(std::move(mistake));
        flagged.insert(part - chunk.parts.begin());
    }
    // Counts all sentences of the chunk, with findings or without.
    report.checked += chunk.parts.size();
    QList<Sentence> clean;
    for (qsizetype i = 0; i < chunk.parts.size(); ++i)
        if (!flagged.contains(i)) clean.append({chunk.parts[i].line, chunk.parts[i].sentence});
    return clean;
}

}  // namespace quillmore
