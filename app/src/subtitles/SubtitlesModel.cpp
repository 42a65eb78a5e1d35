/*
 * Turns transcriber events into caption state and emits changed() for the view to redraw. A
 * partial text replaces the one before it; a final text clears it and becomes a line, which goes
 * to lines_ or, while holding, waits in held_ until flush() moves it over. Trimming, fading and
 * reset remove lines, while relabel() fills in persons afterwards, since a line starts without
 * one. A selection refers to its line by id and is dropped when trimming removes that line.
 */
#include "subtitles/SubtitlesModel.h"

#include "base/Log.h"
#include "platform/Clock.h"
#include "subtitles/SubtitleSettings.h"

#include <algorithm>

namespace quillmore {

QStringList SubtitlesModel::Line::words() const { return text.split(' ', Qt::SkipEmptyParts); }

SubtitlesModel::SubtitlesModel(SubtitleSettings& settings, Clock& clock, bool logsCaptions, QObject* parent)
    : QObject(parent), settings_(settings), clock_(clock), logsCaptions_(logsCaptions), lastTextMs_(clock.steadyMs()) {}

QString SubtitlesModel::forLog(const QString& text, bool verbatim) {
    if (verbatim) return text;
    const qsizetype n = text.split(' ', Qt::SkipEmptyParts).size();
    return QString::number(n) + (n == 1 ? " word" : " words");
}

QString SubtitlesModel::rangeText(TimeRange range) {
    return QString::asprintf("%.1f-%.1fs", range.lower, range.upper);
}

void SubtitlesModel::handle(const SubtitleEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, SubtitleEvents::Downloading>) {
                // After a tap failure, start-up news must not replace the message; a failure of
                // the transcriber itself still does.
                if (!tapFailed_) setStatus(Status::downloading(e.fraction));
            } else if constexpr (std::is_same_v<E, SubtitleEvents::Ready>) {
                if (!tapFailed_) setStatus(Status::listening());
            } else if constexpr (std::is_same_v<E, SubtitleEvents::Failed>) {
                setStatus(Status::failed(e.message));
            } else {
                apply(e);
            }
        },
        event);
}

void SubtitlesModel::apply(const SubtitleEvents::Partial& event) {
    // Partial text does not lift a failure, whichever side it came from; only a final event does,
    // even one with empty text.
    if (status_.kind == Status::Kind::failed) return;
    status_ = Status::listening();
    if (partial_.isEmpty() && !event.text.isEmpty())
        Log::info("subtitles: first words: " + forLog(event.text, logsCaptions_));
    partial_ = event.text;
    lastTextMs_ = clock_.steadyMs();
    if (!event.text.isEmpty()) heardSpeech_ = true;
    emit changed();
}

void SubtitlesModel::failTap(const QString& message) {
    tapFailed_ = true;
    setStatus(Status::failed(message));
}

void SubtitlesModel::apply(const SubtitleEvents::Final& event) {
    tapFailed_ = false;
    status_ = Status::listening();
    partial_.clear();
    lastTextMs_ = clock_.steadyMs();
    if (event.text.isEmpty()) return emit changed();
    heardSpeech_ = true;
    Log::info("subtitles: line: " + forLog(event.text, logsCaptions_));
    append(Line{QUuid::createUuid(), event.text, event.range, std::nullopt, {}});
}

void SubtitlesModel::append(Line line) {
    if (holding_) {
        held_.push_back(std::move(line));
        return emit changed();
    }
    lines_.push_back(std::move(line));
    trimLines();
    emit changed();
}

void SubtitlesModel::trimLines() {
    const auto n = static_cast<std::size_t>(std::max(settings_.lines(), 0));
    // With a setting of 3 and five lines, the first two go; 0 or a negative setting removes them
    // all.
    if (lines_.size() > n) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(n));
    if (selection_ && !line(selection_->line)) selection_.reset();
    emit changed();
}

void SubtitlesModel::setHolding(bool holding) {
    holding_ = holding;
    if (!holding) return flush();
    emit changed();
}

void SubtitlesModel::flush() {
    // The held lines are taken out first, so slots run by the changed() signals in the loop
    // already see nothing waiting. They follow the existing lines in the order they arrived.
    std::vector<Line> held = std::move(held_);
    held_.clear();
    for (Line& line : held) {
        lines_.push_back(std::move(line));
        trimLines();
    }
    emit changed();
}

void SubtitlesModel::fadeIfIdle() {
    // Holding or a selection keeps captions up however old they are, so text is not removed while
    // the user works with it. At exactly 7000 ms they still stay; the first tick after that clears
    // them.
    if (!settings_.clearWhenQuiet() || holding_ || selection_ || (lines_.empty() && partial_.isEmpty()) ||
        clock_.steadyMs() - lastTextMs_ <= kQuietMs)
        return;
    lines_.clear();
    partial_.clear();
    emit faded();
    emit changed();
}

void SubtitlesModel::reset() {
    lines_.clear();
    partial_.clear();
    speakerDebug_.clear();
    held_.clear();
    selection_.reset();
    hearsNothing_ = false;
    heardSpeech_ = false;
    tapFailed_ = false;
    emit changed();
}

const SubtitlesModel::Line* SubtitlesModel::line(const QUuid& id) const {
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.id == id; });
    return found == lines_.end() ? nullptr : &*found;
}

void SubtitlesModel::click(const QUuid& line, int word, bool extend) {
    int lower = word, upper = word;
    // Extending only widens: with words 4 to 5 selected, word 2 gives 2 to 5, and word 4 changes
    // nothing. On another line, or with no selection, it selects the single word.
    if (extend && selection_ && selection_->line == line) {
        lower = std::min(word, selection_->lower);
        upper = std::max(selection_->upper, word);
    }
    select(line, lower, upper, true);
}

namespace {

bool trimmable(QChar c) { return c.isPunct() || c == ' ' || c == '\t'; }

}  // namespace

void SubtitlesModel::select(const QUuid& id, int lower, int upper, bool explainIt) {
    const Line* found = line(id);
    if (!found) return;
    const QStringList words = found->words();
    // Out-of-range words leave the old selection as it was.
    if (lower < 0 || upper >= words.size() || lower > upper) return;
    setSelection(Selection{id, lower, upper});
    if (!explainIt) return;
    QString phrase = words.mid(lower, upper - lower + 1).join(' ');
    // Punctuation is cut from the ends only: "(well, yes)." is explained as "well, yes". If
    // nothing remains, the words stay selected but no explanation is asked for.
    qsizetype from = 0, to = phrase.size();
    while (from < to && trimmable(phrase[from])) ++from;
    while (to > from && trimmable(phrase[to - 1])) --to;
    phrase = phrase.mid(from, to - from);
    if (!phrase.isEmpty()) explain(phrase, found->text);
}

void SubtitlesModel::relabel(const std::function<std::optional<int>(TimeRange)>& person,
                             const std::function<QStringList(TimeRange)>& why) {
    const auto update = [&](Line& line) {
        if (!line.range) return;
        const QStringList reasons = why ? why(*line.range) : QStringList();
        if (reasons != line.why) {
            line.why = reasons;
            if (!reasons.isEmpty())
                Log::info("subtitles: why " + rangeText(*line.range) + ": " + reasons.join(" | "));
        }
        const std::optional<int> n = person(*line.range);
        // No answer from the labeller keeps the person a line already has, so a label can change
        // but not vanish here. Numbers count from 0, so voice 0 is logged as Person 1.
        if (n && line.voice != n) {
            Log::info(QString("subtitles: ") + (line.voice ? "relabelled " : "") + "[Person " + QString::number(*n + 1) +
                      "] " + rangeText(*line.range) + " " + forLog(line.text, logsCaptions_));
            line.voice = n;
        }
    };
    for (Line& line : lines_) update(line);
    // Held lines are labelled too, so they carry their person when they are released.
    for (Line& line : held_) update(line);
    emit changed();
}

}  // namespace quillmore
