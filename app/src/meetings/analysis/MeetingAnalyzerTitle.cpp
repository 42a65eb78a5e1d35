// The meeting's title: a short calendar-style name written by the local model from the about
// text and the first notes.
#include "meetings/analysis/MeetingAnalyzer.h"

namespace quillmore {

namespace {

const QString kTitlePrompt = QStringLiteral(
    uR"q(Name this meeting in 2 to 5 words, like a calendar event: "Remote control kickoff", "Q3 budget review". No quotes, no full stop.)q");
// Holds the model to the prompt's rules: 2 to 48 characters with no line break, double quote or
// full stop.
const QString kTitleGrammar = QStringLiteral(uR"q(root ::= [^\n".]{2,48})q");

constexpr qint64 kTitleTokens = 20;
constexpr qsizetype kTitleNotes = 6;

}  // namespace

// The about text comes first, then up to six notes, one per line; mid copes with a shorter list.
// Eight notes give seven lines in all.
QString MeetingAnalyzer::titleText(const QString& about, const QList<MeetingReport::Note>& notes) {
    QStringList lines{about};
    for (const MeetingReport::Note& note : notes.mid(0, kTitleNotes)) lines.append(note.text);
    return lines.join('\n');
}

std::optional<QString> MeetingAnalyzer::title(const QString& answer) {
    // The grammar lets blanks through, so an answer of blanks alone is possible and counts as no
    // title.
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return MeetingText::upperFirst(trimmed);
}

async::Task<std::optional<QString>> MeetingAnalyzer::meetingTitle(QString about, QList<MeetingReport::Note> notes) {
    const QString text = titleText(about, notes);
    const Answer answer = co_await generate(kTitlePrompt, text, kTitleTokens, kTitleGrammar, false);
    if (!answer.text) co_return std::nullopt;
    co_return title(*answer.text);
}

}  // namespace quillmore
