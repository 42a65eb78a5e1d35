// Meeting notes: the whole transcript, in large pieces, to the local model under a grammar that
// forces one line per note; each note held against the transcript (its quoted words must be
// found, a decision about running the meeting is no decision, a task needs an owner who can be
// named), merged across pieces without repeats and ordered by kind. The title is asked last.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "base/Log.h"
#include "meetings/analysis/MeetingWords.h"

#include <algorithm>

namespace quillmore {

namespace {

using Note = MeetingReport::Note;

// The type words must stay the same here, in the grammar and in the code that reads the answer;
// the example shows the form of a line.
const QString kNotesPrompt = QStringLiteral(
    uR"q(You write notes after a meeting for one participant, called "You". The transcript comes from speech recognition, so some words may be wrong. Write one line per note. Each starts with its type, then 4 to 12 words copied exactly from one line of the transcript that shows it, in quotes, then the note:)q" u"\n"
    uR"q(ABOUT | one or two sentences on what the meeting was about)q" u"\n"
    uR"q(FACT | "copied words" | a number, price, cost, target, date or requirement someone stated)q" u"\n"
    uR"q(IDEA | "copied words" | an idea or suggestion people talked about but didn't settle)q" u"\n"
    uR"q(DECIDED | "copied words" | something the group clearly agreed on)q" u"\n"
    uR"q(TASK | "copied words" | who will do what after the meeting, starting with the name)q" u"\n"
    uR"q(OPEN | "copied words" | an important question the meeting left unanswered)q" u"\n"
    uR"q(Most of what people say in a meeting is ideas. DECIDED is only what would go in the minutes as agreed: the group settled it and moved on. When unsure, write IDEA. A meeting where people only share ideas has no DECIDED lines. TASK is work someone said they will do after the meeting, or agreed to do when asked. Start it with a name from the transcript (You, Person 1, …) or Everyone. Leave out notes about running the meeting itself: breaks, the agenda, shared files, questionnaires. Leave out a type the meeting didn't have, and don't repeat a note. Short notes, plain English.)q" u"\n"
    uR"q(Example:)q" u"\n"
    uR"q(TASK | "I'll send the price list on Monday" | Anna will send the price list to the client)q"
);

// Fixes the order of the types and how many lines each may have. A quote is one word and 3 to 11
// more, the 4 to 12 the prompt asks for. Neither quote nor note may hold "|" or a line break, so
// parseNotes can split on both.
const QString kNotesGrammar = QStringLiteral(
    uR"q(root ::= about fact{0,6} idea{0,6} decided{0,8} task{0,6} open{0,4})q" u"\n"
    uR"q(about ::= "ABOUT | " txt "\n")q" u"\n"
    uR"q(fact ::= "FACT | \"" quote "\" | " txt "\n")q" u"\n"
    uR"q(idea ::= "IDEA | \"" quote "\" | " txt "\n")q" u"\n"
    uR"q(decided ::= "DECIDED | \"" quote "\" | " txt "\n")q" u"\n"
    uR"q(task ::= "TASK | \"" quote "\" | " txt "\n")q" u"\n"
    uR"q(open ::= "OPEN | \"" quote "\" | " txt "\n")q" u"\n"
    uR"q(txt ::= [^|\n"]{2,220})q" u"\n"
    uR"q(quote ::= w (" " w){3,11})q" u"\n"
    uR"q(w ::= [^ |\n"]{1,20})q"
);

constexpr qint64 kNotesTokens = 900;
// Counted after normalising, which can drop words without letters or digits; fewer than this would
// fit many lines by chance.
constexpr qsizetype kFewestQuoteWords = 3;
// The share of a quote's words that must be found: 4 of 5 is enough, 3 of 4 is not.
constexpr double kNearScore = 0.8;

const struct {
    const char* word;
    Note::Kind kind;
} kKindWords[] = {{"FACT", Note::Kind::fact},
                  {"IDEA", Note::Kind::idea},
                  {"DECIDED", Note::Kind::decided},
                  {"TASK", Note::Kind::task},
                  {"OPEN", Note::Kind::open}};

std::optional<Note::Kind> kindWord(const QString& field) {
    for (const auto& row : kKindWords)
        if (field == QLatin1String(row.word)) return row.kind;
    // The match is exact, case included. ABOUT has no row because it carries no quote and is read
    // separately.
    return std::nullopt;
}

// The line of a quote, over the transcript's words normalised once.
std::optional<qint64> findQuote(const QString& quote, const MeetingWords& index) {
    const QString q = MeetingAnalyzer::norm(quote);
    const QList<int> quoteWords = index.idsOf(q);
    if (quoteWords.size() < kFewestQuoteWords) return std::nullopt;
    // All lines are searched for the whole quote before any near match is tried, so an exact line
    // late in the transcript beats a similar one early on.
    for (const MeetingWords::Line& line : index.lines())
        if (MeetingWords::holds(line.words, quoteWords)) return line.id;
    double best = 0;
    std::optional<qint64> bestLine;
    for (const MeetingWords::Line& line : index.lines()) {
        // The second pass looks in `windowWords`: the first line that holds the whole quote there
        // ends the search, otherwise the best share counts.
        if (MeetingWords::holds(line.windowWords, quoteWords)) return line.id;
        const double score = double(MeetingWords::commonInOrder(quoteWords, line.windowWords)) / quoteWords.size();
        // The strict comparison keeps the earliest of equally good lines.
        if (score > best) {
            best = score;
            bestLine = line.id;
        }
    }
    if (best >= kNearScore) return bestLine;
    return std::nullopt;
}

// Tries the speakers' names first, then the subject before a verb of duty, whose words must occur
// in the transcript. Without either the task has no owner.
std::optional<QString> findOwner(const QString& task, const MeetingTranscript& transcript, const MeetingWords& index) {
    QStringList candidates;
    for (const MeetingTranscript::Speaker& speaker : transcript.speakers) candidates.append(speaker.name);
    candidates.append("Everyone");
    // Longest names first: with speakers "Anna" and "Anna Maria", "Anna Maria will call" would
    // otherwise go to "Anna".
    std::stable_sort(candidates.begin(), candidates.end(), [](const QString& a, const QString& b) {
        return MeetingText::characters(a) > MeetingText::characters(b);
    });
    for (const QString& name : candidates)
        if (task.startsWith(name + ' ')) return name;
    static const MeetingText::Pattern subjectAndVerb(
        QStringLiteral(R"(^(.+?) (will|must|should|is going to|are going to|agreed to)\b)"));
    static const MeetingText::Pattern verb(QStringLiteral(R"( (will|must|should|is going to|are going to|agreed to)$)"));
    const auto match = subjectAndVerb.firstMatch(task);
    if (!match) return std::nullopt;
    // The match ends with the verb, which is cut off here: "The sales team will" leaves "The sales
    // team".
    const QString subject = verb.replaceFirst(match->whole, QString());
    QStringList words = MeetingAnalyzer::norm(subject).split(' ', Qt::SkipEmptyParts);
    // These two words name nobody. A subject made of them alone is no owner, and the others are
    // each looked up below.
    words.removeAll("the");
    words.removeAll("and");
    if (words.isEmpty()) return std::nullopt;
    for (const QString& word : words)
        if (!index.allText().contains(' ' + word + ' ')) return std::nullopt;
    // Returned as the note has it, "the" and capitals included; the normalised words served only
    // for the lookup.
    return subject;
}

MeetingAnalyzer::ParsedNotes parseNotes(const QString& answer, const MeetingTranscript& transcript,
                                        const MeetingWords& index) {
    MeetingAnalyzer::ParsedNotes parsed;
    for (const QString& line : answer.split('\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split('|');
        for (QString& field : fields) field = MeetingWords::trimBlanks(field);
        if (fields.size() < 2) continue;
        if (fields[0] == "ABOUT") {
            // The first ABOUT line counts. Its fields are joined again, so a "|" inside the text
            // costs no words.
            if (!parsed.about) parsed.about = fields.mid(1).join(' ');
            continue;
        }
        const auto kind = kindWord(fields[0]);
        // Exactly type, quote and note: a line with a field too few or too many is skipped, not
        // repaired.
        if (!kind || fields.size() != 3 || fields[2].isEmpty()) continue;
        const auto found = findQuote(fields[1], index);
        if (!found) continue;
        // Such a decision is dropped, not turned into another kind. Other kinds are not tested, so
        // a task about lunch stays.
        if (*kind == Note::Kind::decided && MeetingAnalyzer::aboutTheMeeting().foundIn(fields[2])) continue;
        std::optional<QString> who;
        if (*kind == Note::Kind::task) {
            who = findOwner(fields[2], transcript, index);
            if (!who) continue;
        }
        parsed.notes.append({parsed.notes.size(), *kind, fields[2], *found, who});
    }
    return parsed;
}

// The notes in the order the report shows them: facts, decisions, the user's tasks, the other
// tasks, open questions, ideas; numbered in that order.
QList<Note> ordered(const QList<Note>& merged, const MeetingTranscript& transcript) {
    // The user's name as the transcript gives it; findOwner returns names from the same
    // transcript, so the two can be compared.
    const std::optional<QString> yours = transcript.you ? std::optional(transcript.name(*transcript.you)) : std::nullopt;
    const auto group = [&](const Note& note) {
        switch (note.kind) {
        case Note::Kind::fact: return 0;
        case Note::Kind::decided: return 1;
        // Testing `yours` first matters: two empty optionals are equal, so with no known user a
        // task without an owner would count as the user's.
        case Note::Kind::task: return yours && note.who == yours ? 2 : 3;
        case Note::Kind::open: return 4;
        case Note::Kind::idea: return 5;
        }
        return 5;
    };
    QList<Note> out = merged;
    // Stable, so notes of one group keep the order in which the pieces gave them.
    std::stable_sort(out.begin(), out.end(), [&](const Note& a, const Note& b) { return group(a) < group(b); });
    for (qsizetype i = 0; i < out.size(); ++i) out[i].id = i;
    return out;
}

// A piece the model refused as too long, cut once at the line boundary nearest its middle.
QStringList halves(const QString& chunk) {
    const qsizetype middle = chunk.size() / 2;
    const qsizetype before = chunk.lastIndexOf('\n', middle);
    const qsizetype after = chunk.indexOf('\n', middle);
    qsizetype cut = -1;
    // The line break before the middle is tried first and wins a tie. A break at the very end is
    // no cut, as nothing would follow it; so a piece of one line comes back whole.
    for (qsizetype end : {before, after})
        if (end >= 0 && end + 1 < chunk.size() && (cut < 0 || std::abs(end - middle) < std::abs(cut - middle))) cut = end;
    if (cut < 0) return {chunk};
    // The line break stays with the first half, so both halves consist of whole lines.
    return {chunk.left(cut + 1), chunk.mid(cut + 1)};
}

}  // namespace

const MeetingText::Pattern& MeetingAnalyzer::aboutTheMeeting() {
    static const MeetingText::Pattern pattern(
        QStringLiteral(R"(\b(half an hour|reconvene|a break|lunch|come back|leave the room|leave to work|work individually|questionnaires?|next meeting|this meeting)\b)"),
        true);
    return pattern;
}

// Lines are never split: one longer than `limit` forms a piece by itself. The size is counted by
// MeetingText::characters, not in UTF-16 units, and includes the speaker's name and the line
// break.
QStringList MeetingAnalyzer::transcriptChunks(const MeetingTranscript& transcript, qsizetype limit) {
    QStringList out;
    QString current;
    qsizetype characters = 0;
    for (const MeetingTranscript::Line& line : transcript.lines) {
        const QString text = transcript.name(line.speaker) + ": " + line.text + '\n';
        const qsizetype count = MeetingText::characters(text);
        if (characters + count > limit && !current.isEmpty()) {
            out.append(std::exchange(current, {}));
            characters = 0;
        }
        current += text;
        characters += count;
    }
    if (!current.isEmpty()) out.append(current);
    return out;
}

MeetingAnalyzer::ParsedNotes MeetingAnalyzer::notes(const QString& answer, const MeetingTranscript& transcript) {
    // Builds the index for this one call; summarize builds it once and uses it for all pieces.
    return parseNotes(answer, transcript, MeetingWords(transcript));
}

std::optional<qint64> MeetingAnalyzer::quoteLine(const QString& quote, const MeetingTranscript& transcript) {
    return findQuote(quote, MeetingWords(transcript));
}

qsizetype MeetingAnalyzer::commonInOrder(const QStringList& a, const QStringList& b) {
    // The transcript is empty because only the ids are needed. Both lists must get them from the
    // same object, or equal words could have different ids.
    MeetingWords words{MeetingTranscript{}};
    return MeetingWords::commonInOrder(words.idsOf(a), words.idsOf(b));
}

std::optional<QString> MeetingAnalyzer::owner(const QString& task, const MeetingTranscript& transcript) {
    return findOwner(task, transcript, MeetingWords(transcript));
}

// Asks for notes piece by piece, merges them, orders them and asks for the title last. A piece
// that fails is left out and the others still count.
async::Task<MeetingAnalyzer::Summary> MeetingAnalyzer::summarize(MeetingTranscript transcript) {
    QStringList pieces = transcriptChunks(transcript, notesChunkCharacters);
    if (pieces.isEmpty()) co_return Summary{};
    const MeetingWords index(transcript);
    Summary summary;
    QList<Note> merged;
    QSet<qsizetype> halved;  // pieces that are already halves, never cut again
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A copy, because `pieces` may be changed below while the text is still in use.
        const QString piece = pieces[i];
        const Answer answer = co_await generate(kNotesPrompt, piece, kNotesTokens, kNotesGrammar, true);
        if (!answer.text) {
            const QStringList parts = halves(piece);
            // Only a piece refused for its length is tried again, and only if it is not a half
            // already, so the loop must end.
            if (answer.error.startsWith("prompt too long") && !halved.contains(i) && parts.size() == 2) {
                // The second half takes the piece's place and the first goes in before it, which
                // keeps the transcript's order. Only later pieces move, and none of them is in
                // `halved` yet, so the stored places stay right.
                pieces.replace(i, parts[1]);
                pieces.insert(i, parts[0]);
                halved.insert(i);
                halved.insert(i + 1);
                // Undoes the step of the loop, so the first half is asked next.
                --i;
            }
            continue;
        }
        const ParsedNotes parsed = parseNotes(*answer.text, transcript, index);
        const qsizetype lines = answer.text->split('\n', Qt::SkipEmptyParts).size();
        // One line less, for the ABOUT line, which is no note.
        Log::info(QString("meeting: summary kept %1 notes of %2").arg(parsed.notes.size()).arg(std::max<qsizetype>(lines - 1, 0)));
        // The first piece that has an about text gives it for the whole meeting.
        if (!summary.about) summary.about = parsed.about;
        for (const Note& note : parsed.notes) {
            // Repeats are found by kind and normalised text, so "Price is 5." and "price is 5" are
            // one fact, while the same words as an idea stay.
            const QString key = norm(note.text);
            const bool repeat = std::any_of(merged.begin(), merged.end(), [&](const Note& m) {
                return m.kind == note.kind && norm(m.text) == key;
            });
            if (!repeat) merged.append(note);
        }
    }
    summary.notes = ordered(merged, transcript);
    // Asked after the sort, since the notes go along in their final order. Without an about text
    // there is no title.
    if (summary.about) summary.title = co_await meetingTitle(*summary.about, summary.notes);
    co_return summary;
}

}  // namespace quillmore
