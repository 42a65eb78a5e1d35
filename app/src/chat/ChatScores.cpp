// The scores of a chat: each attempt's grammar and score, the summary's averages, mistakes and
// best polished answer, the scenario records, the words leaned on, and sending the mistakes to
// practice.
#include "chat/ChatModel.h"

#include "base/Formatting.h"
#include "chat/WordDiff.h"
#include "engine/EngineClient.h"
#include "platform/AppIdentity.h"
#include "preferences/Settings.h"

#include <QPointer>

#include <algorithm>

namespace quillmore {
namespace {

// Computes the summary from the chat's turns each time it is asked, without caching. An attempt's
// score needs its coaching, and a turn enters the averages only once its first attempt has a
// score; record() builds on the same averages. The mistake list also comes from first attempts,
// and mistakeKey() serves both to drop repeats and to remember what was sent to practice. Only
// record(), scanWords() and addMistakesToPractice() change the model, and the last two announce
// it.
std::optional<qint64> average(const QList<qint64>& values) {
    if (values.isEmpty()) return std::nullopt;
    double sum = 0;
    for (qint64 v : values) sum += static_cast<double>(v);
    return Formatting::rounded(sum / static_cast<double>(values.size()));
}

// A mistake is the same one when its category and its words, in any case, are.
QString mistakeKey(const Issue& issue) { return issue.category + '|' + issue.original.toLower(); }

// The sentence holds the issue's range (UTF-16 units).
bool holds(const QString& sentence, const Issue& issue) {
    // The end is exclusive: in a sentence of 10 units the range 4 to 10 holds and 4 to 11 does
    // not.
    return 0 <= issue.start && issue.start <= issue.end && issue.end <= sentence.size();
}

}  // namespace

qint64 ChatAttempt::words() const { return WordDiff::words(text).size(); }

QList<Issue> ChatAttempt::mistakes() const {
    QList<Issue> out;
    for (const Issue& issue : issues)
        if (issue.kind != "logic") out.append(issue);
    return out;
}

QString ChatAttempt::noIssuesNote() const {
    return aiChecked ? QString("No grammar mistakes.")
                     : QString("The spelling and grammar rules found no mistakes. The AI check was not available.");
}

double ChatAttempt::grammar() const {
    const double m = static_cast<double>(mistakes().size());
    // Answers under 20 words count as 20, so one slip in a short answer doesn't ruin it. Two
    // mistakes in 10 words give 10 - 2 * 2.5 = 5, and in 40 words 7.5; four in 20 words would give
    // 0 and are raised to 1.
    const double d = static_cast<double>(std::max<qint64>(words(), 20));
    return std::max(m * -20 / d * 2.5 + 10, 1.0);
}

std::optional<qint64> ChatAttempt::score() const {
    if (!coaching) return std::nullopt;
    // The weights add up to 1, and the last step takes the sum from a scale of 10 to one of 100.
    // Grammar 5, natural 8, clear 8 and complete 10 give 1.5 + 2 + 2 + 2 = 7.5, so 75.
    double s = grammar() * 0.3 + static_cast<double>(coaching->natural) * 0.25;
    s += static_cast<double>(coaching->clear) * 0.25;
    s += static_cast<double>(coaching->complete) * 0.2;
    return Formatting::rounded(s * 10);
}

// The pointers lead into turns_ and hold only until that list changes. firstScore() and
// bestScore() dereference the first attempt's score unchecked because this filter guarantees it.
QList<const ChatTurn*> ChatModel::scored() const {
    QList<const ChatTurn*> out;
    for (const ChatTurn& turn : turns_)
        if (!turn.attempts.isEmpty() && turn.attempts.first().score()) out.append(&turn);
    return out;
}

std::optional<qint64> ChatModel::firstScore() const {
    QList<qint64> firsts;
    for (const ChatTurn* turn : scored()) firsts.append(*turn->attempts.first().score());
    return average(firsts);
}

// Averages the highest score of each turn, whichever attempt was chosen; attempts without coaching
// are passed over. With turns scoring 60 then 80, and 70 alone, firstScore() is 65 and this is 75.
std::optional<qint64> ChatModel::bestScore() const {
    QList<qint64> bests;
    for (const ChatTurn* turn : scored()) {
        qint64 best = *turn->attempts.first().score();
        for (const ChatAttempt& attempt : turn->attempts)
            if (auto score = attempt.score()) best = std::max(best, *score);
        bests.append(best);
    }
    return average(bests);
}

QList<const ChatTurn*> ChatModel::retriedTurns() const {
    QList<const ChatTurn*> out;
    for (const ChatTurn& turn : turns_)
        if (turn.attempts.size() >= 2) out.append(&turn);
    return out;
}

qsizetype ChatModel::improvedRetries() const {
    qsizetype count = 0;
    for (const ChatTurn* turn : retriedTurns()) {
        const std::optional<qint64> first = turn->attempts.first().score();
        // Without a first score there is nothing to compare with. Below, an equal score is no
        // improvement.
        if (!first) continue;
        const bool improved = std::any_of(turn->attempts.begin() + 1, turn->attempts.end(), [&](const ChatAttempt& a) {
            const auto score = a.score();
            return score && *score > *first;
        });
        if (improved) ++count;
    }
    return count;
}

QList<ChatModel::Mistake> ChatModel::mistakes() const {
    QList<Mistake> out;
    QSet<QString> seen;
    for (const ChatTurn& turn : turns_) {
        if (turn.attempts.isEmpty()) continue;
        // Only first attempts count, so a retry neither removes a mistake nor adds one. The text
        // is stored with the issue because the issue's range refers to it.
        const ChatAttempt& first = turn.attempts.first();
        for (const Issue& issue : first.mistakes()) {
            // addMistakesToPractice() sends the first suggestion as the accepted fix, so an issue
            // without one is of no use there.
            if (issue.suggestions.isEmpty()) continue;
            const QString key = mistakeKey(issue);
            if (seen.contains(key)) continue;
            seen.insert(key);
            out.append({issue, first.text});
        }
    }
    return out;
}

QList<ChatModel::CategoryMistakes> ChatModel::categories() const {
    QList<CategoryMistakes> groups;
    for (const Mistake& mistake : mistakes()) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const CategoryMistakes& g) { return g.category == mistake.issue.category; });
        if (group == groups.end())
            groups.append({mistake.issue.category, {mistake.issue}});
        else
            group->examples.append(mistake.issue);
    }
    // The largest group comes first; the stable sort leaves groups of equal size in the order the
    // chat first showed them.
    std::stable_sort(groups.begin(), groups.end(), [](const CategoryMistakes& a, const CategoryMistakes& b) {
        return a.examples.size() > b.examples.size();
    });
    return groups;
}

std::optional<QString> ChatModel::bestPolished() const {
    std::optional<QString> best;
    qint64 bestScore = 0;
    for (const ChatTurn& turn : turns_) {
        const ChatAttempt* shown = turn.shown();
        if (!shown || !shown->coaching || shown->coaching->better.isEmpty()) continue;
        const qint64 score = shown->score().value_or(0);
        // On a tie the earlier turn's answer stays.
        if (!best || score > bestScore) {
            best = shown->coaching->better;
            bestScore = score;
        }
    }
    return best;
}

std::optional<QString> ChatModel::strength() const {
    std::optional<QString> praise;
    for (const ChatTurn& turn : turns_) {
        const ChatAttempt* shown = turn.shown();
        if (shown && shown->coaching && !shown->coaching->praise.isEmpty()) praise = shown->coaching->praise;
    }
    return praise;
}

void ChatModel::record() {
    // counted_ makes further calls do nothing, so a chat enters the record once, and only with at
    // least three scored turns.
    if (counted_ || scored().size() < 3 || !scenario_) return;
    const std::optional<qint64> best = bestScore();
    if (!best) return;
    // A scenario without a record starts from zeros. After {80, 65, 4}, a chat with a best score
    // of 72 stores {80, 72, 5}.
    const ChatRecord old = records_.value(scenario_->id);
    records_.insert(scenario_->id, {std::max(old.best, *best), *best, old.chats + 1});
    ChatRecord::save(settings_, records_);
    counted_ = true;
}

void ChatModel::scanWords() {
    QStringList texts;
    for (const ChatTurn& turn : turns_)
        if (const ChatAttempt* shown = turn.shown()) texts.append(shown->text);
    const quint64 session = session_;
    QPointer<ChatModel> self(this);
    engine_.vocabScan(texts.join('\n'), [self, session](QHash<QString, qint64> counts) {
        // The reply comes through a callback: by then the model may be gone or another chat may
        // have begun, whose words these are not.
        if (!self || self->session_ != session) return;
        QList<LeanWord> words;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > 1) words.append({it.key(), it.value()});
        // The hash has no fixed order, so ties are settled alphabetically; otherwise the three
        // words kept could differ between runs.
        std::sort(words.begin(), words.end(), [](const LeanWord& a, const LeanWord& b) {
            return a.count != b.count ? a.count > b.count : a.word < b.word;
        });
        if (words.size() > 3) words.resize(3);
        self->leanWords_ = std::move(words);
        emit self->changed();
    });
}

// Call it only when mistakes() is empty, as it doesn't look at them itself. With 6 turns, 2 of
// them checked by the rules alone, it says the AI check was missing for 2 of 6.
QString ChatModel::noMistakesLine() const {
    if (turns_.isEmpty()) return "None of your answers was checked, so there are no mistakes to show.";
    const qsizetype rulesOnly = std::count_if(turns_.begin(), turns_.end(), [](const ChatTurn& turn) {
        return !turn.attempts.isEmpty() && !turn.attempts.first().aiChecked;
    });
    if (rulesOnly == turns_.size())
        return "The spelling and grammar rules found no mistakes in your answers. The AI check was not available.";
    if (rulesOnly > 0)
        return "No grammar mistakes in your answers, but the AI check was not available for " +
               Formatting::integer(rulesOnly) + " of " + Formatting::integer(turns_.size()) + ".";
    return "No grammar mistakes in your answers. Try a harder scenario, or longer answers.";
}

qsizetype ChatModel::mistakesToAdd() const {
    qsizetype count = 0;
    // Uses the same conditions as the loop in addMistakesToPractice(), so the number matches what
    // that would send.
    for (const Mistake& mistake : mistakes())
        if (!sentToPractice_.contains(mistakeKey(mistake.issue)) && holds(mistake.sentence, mistake.issue)) ++count;
    return count;
}

void ChatModel::addMistakesToPractice() {
    bool all = true;
    for (const Mistake& mistake : mistakes()) {
        const Issue& issue = mistake.issue;
        const QString key = mistakeKey(issue);
        // A range the sentence cannot hold is left out for good.
        if (sentToPractice_.contains(key) || !holds(mistake.sentence, issue)) continue;
        std::optional<FeedbackContext> context;
        if (settings_.saveSentences())
            context = FeedbackContext{mistake.sentence.left(issue.start), mistake.sentence.mid(issue.end)};
        // A key is remembered only after success, so calling again sends just the ones that
        // failed. If one of five fails, the flag stays false and mistakesToAdd() returns 1.
        if (engine_.feedback(issue, issue.suggestions.value(0), "accepted", appIdentifier, context))
            sentToPractice_.insert(key);
        else
            all = false;
    }
    addedToPractice_ = all;
    emit changed();
}

}  // namespace quillmore
