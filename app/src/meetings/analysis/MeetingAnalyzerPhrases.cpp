// Phrases to borrow: expressions the other speakers used, asked of the local model piece by
// piece, kept only where they are found word for word in a line of somebody other than the user,
// then passed once more through a keep-or-drop check.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "base/Log.h"
#include "meetings/analysis/MeetingWords.h"

namespace quillmore {

namespace {

using Phrase = MeetingReport::Phrase;

// The shape asked for here is what phraseLines reads back: one expression and one meaning around a
// bar. The closing "none" has no bar, so it yields no phrase and needs no case of its own.
const QString kPhrasesPrompt = QStringLiteral(
    uR"q(You help an English learner sound more natural. Below are lines from a meeting. Find up to 4 useful natural expressions that people other than "You" said: idioms, phrasal verbs or fixed phrases that a learner may not know and that a learner's dictionary lists. Copy each expression exactly as it appears in the lines. Skip ordinary single words, names, names of things or features (like "flip top" or "LCD display"), and words the speaker made up or got wrong. One per line, in this format:)q" u"\n"
    uR"q(expression | short meaning in simple English)q" u"\n"
    uR"q(If there are none, write: none)q"
);

const QString kCheckPrompt = QStringLiteral(
    uR"q(For each expression, answer keep or drop. Keep idioms, phrasal verbs and fixed phrases that a learner's dictionary lists. Drop names of things or features, technical terms, expressions that aren't standard English, and ordinary word pairs. One per line, in this format:)q" u"\n"
    uR"q(expression | keep)q"
);

constexpr qint64 kPhrasesTokens = 200;
constexpr qint64 kCheckTokens = 120;
constexpr qsizetype kEnoughPhrases = 7;  // more than this, and no further piece is asked

// List numbers, bullets and quotes around an expression.
QString stripped(const QString& text) {
    // Only the two ends are trimmed, so a hyphen or digit inside the expression stays. For
    // example, 1. "touch base" becomes touch base.
    static const QString trim = QStringLiteral("\"\u201C\u201D'-*\u2022 0123456789.");
    qsizetype from = 0, to = text.size();
    while (from < to && trim.contains(text[from])) ++from;
    while (to > from && trim.contains(text[to - 1])) --to;
    return text.mid(from, to - from);
}

// The line cut at its first "|" into its non-empty pieces, each trimmed.
QStringList pieces(const QString& line) {
    const qsizetype bar = line.indexOf('|');
    QStringList out = bar < 0 ? QStringList{line} : QStringList{line.left(bar), line.mid(bar + 1)};
    // Empty pieces go before the trimming, so a piece made of blanks alone still counts and comes
    // out as an empty string. That is why phraseLines tests the meaning for emptiness even after
    // it has seen two pieces.
    out.removeAll(QString());
    for (QString& piece : out) piece = MeetingWords::trimBlanks(piece);
    return out;
}

}  // namespace

QList<MeetingAnalyzer::PhraseLine> MeetingAnalyzer::phraseLines(const QString& answer) {
    QList<PhraseLine> out;
    for (const QString& line : answer.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = pieces(line);
        if (parts.size() != 2) continue;
        const QString expression = stripped(parts[0]);
        // A single word is no phrase, whatever the model says, and the count is taken after
        // stripping, so a list number doesn't pass for a word.
        if (expression.split(' ', Qt::SkipEmptyParts).size() < 2 || parts[1].isEmpty()) continue;
        out.append({expression, parts[1]});
    }
    return out;
}

// Gives the expressions marked as dropped, stripped and lowercased just as checkedPhrases looks
// them up. The prefix test also takes "Drop." or "dropped".
QSet<QString> MeetingAnalyzer::droppedPhrases(const QString& answer) {
    QSet<QString> out;
    for (const QString& line : answer.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = pieces(line);
        if (parts.size() == 2 && MeetingText::lower(parts[1]).startsWith("drop"))
            out.insert(MeetingText::lower(stripped(parts[0])));
    }
    return out;
}

// Finds the first line, in transcript order, where somebody other than the user said the words.
// Both sides go through norm, so they are compared in the same form. With neither you nor alsoYou
// set, no line counts as the user's.
std::optional<MeetingTranscript::Line> MeetingAnalyzer::line(const QString& saying, const MeetingTranscript& transcript) {
    const QString q = norm(saying);
    for (const MeetingTranscript::Line& line : transcript.lines) {
        const bool users = (transcript.you && line.speaker == *transcript.you) ||
                           (transcript.alsoYou && transcript.alsoYou->contains(line.speaker));
        if (!users && norm(line.text).contains(q)) return line;
    }
    return std::nullopt;
}

async::Task<QList<Phrase>> MeetingAnalyzer::phrases(MeetingTranscript transcript) {
    QList<Phrase> collected;
    // The pieces only limit what the model sees at once; each expression is then looked up in the
    // whole transcript. A piece without an answer is skipped and the next one is still asked.
    for (const QString& chunk : transcriptChunks(transcript, phrasesChunkCharacters)) {
        const Answer answer = co_await generate(kPhrasesPrompt, chunk, kPhrasesTokens, std::nullopt, false);
        if (!answer.text) continue;
        Log::info(QString("meeting: phrases answer: %1 lines").arg(answer.text->count('\n') + 1));
        for (const PhraseLine& pair : phraseLines(*answer.text)) {
            const QString lowered = MeetingText::lower(pair.expression);
            const bool repeat = std::any_of(collected.begin(), collected.end(), [&](const Phrase& p) {
                return MeetingText::lower(p.phrase) == lowered;
            });
            if (repeat) continue;
            const auto said = line(pair.expression, transcript);
            if (!said) continue;
            // The id is the list's size before the append, so ids run 0, 1, 2 in list order. The
            // example is the full text of the line found, not the model's wording.
            collected.append({collected.size(), pair.expression, pair.meaning, said->text, transcript.name(said->speaker), said->id});
        }
        // Tested after a whole piece, so the list can pass the limit: 4 and then 3 phrases make 7
        // and another piece is asked, while 4 and 4 make 8 and end the loop.
        if (collected.size() > kEnoughPhrases) break;
    }
    QList<Phrase> checked = co_await checkedPhrases(collected);
    co_return checked;
}

async::Task<QList<Phrase>> MeetingAnalyzer::checkedPhrases(QList<Phrase> phrases) {
    if (phrases.isEmpty()) co_return phrases;
    QStringList expressions;
    for (const Phrase& phrase : phrases) expressions.append(phrase.phrase);
    const Answer answer = co_await generate(kCheckPrompt, expressions.join('\n'), kCheckTokens, std::nullopt, false);
    // The check can only remove: without an answer every phrase stays, and so does a phrase the
    // answer leaves out or marks with some other word.
    if (!answer.text) co_return phrases;
    Log::info(QString("meeting: phrase check: %1 lines").arg(answer.text->count('\n') + 1));
    const QSet<QString> dropped = droppedPhrases(*answer.text);
    QList<Phrase> kept;
    for (Phrase phrase : phrases) {
        if (dropped.contains(MeetingText::lower(phrase.phrase))) continue;
        // Renumbered so that ids match positions again after a drop: if 1 goes from 0, 1, 2, the
        // old 2 becomes 1.
        phrase.id = kept.size();
        kept.append(std::move(phrase));
    }
    co_return kept;
}

}  // namespace quillmore
