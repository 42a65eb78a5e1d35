// The speaker debug texts: a short tag per voice, why a stretch of stream time got its voice, and
// the tracker's state. Numbers are written with printf's rounding and a '.', whatever the locale.
#include "subtitles/SpeakerTracker.h"

#include <fmt/printf.h>

#include <algorithm>
#include <map>

namespace quillmore {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The text of a pick's rule, from its measure and the settings it was held against.
std::string reason(const SpeakerTracker::Pick& pick, const SpeakerTracker::Settings& settings) {
    const std::string rule = pick.rule.toStdString();
    if (rule == "overlap") return fmt::sprintf(": overlap %.0fs with earlier labels", pick.value);
    if (rule == "fingerprint") return fmt::sprintf(": fingerprint %.2f < %.2f", pick.value, settings.match);
    if (rule == "same") return fmt::sprintf(": same as a voice in this window, %.2f < %.2f", pick.value, settings.sameBelow);
    if (rule == "nearest")
        return fmt::sprintf(": too short to be new (%.1fs < %.0fs), nearest %.2f", pick.talk, settings.minNew, pick.value);
    if (rule == "new") return fmt::sprintf(": NEW, nearest known %.2f ≥ %.2f", pick.value, settings.match);
    return ": " + rule;
}

}  // namespace

QString SpeakerTracker::tag(int voice) const {
    int root = voice;
    while (voices_[root].mergedInto) root = *voices_[root].mergedInto;
    const Voice& live = voices_[root];
    std::string out = live.number ? fmt::sprintf("P%d", *live.number + 1) : std::string("…");
    out += fmt::sprintf("·v%d", voice);
    if (root != voice) out += fmt::sprintf("→v%d", root);
    return text(out);
}

QStringList SpeakerTracker::explain(double from, double to) const {
    std::lock_guard guard(lock_);
    struct Heard {
        double seconds = 0;
        const Pick* pick = nullptr;
    };
    std::map<int, Heard> byVoice;
    for (const Stretch& stretch : timeline_) {
        if (!(from < stretch.end && stretch.start < to)) continue;
        Heard& heard = byVoice[stretch.voice];
        heard.seconds += std::min(stretch.end, to) - std::max(stretch.start, from);
        if (stretch.pick) heard.pick = &*stretch.pick;
    }
    std::vector<std::pair<int, Heard>> order(byVoice.begin(), byVoice.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });

    QStringList lines;
    for (const auto& [index, heard] : order) {
        const Voice& voice = voices_[index];
        std::string line = tag(index).toStdString() + fmt::sprintf(" %.1fs", heard.seconds);
        if (!voice.number)
            line += fmt::sprintf(" (provisional %.1f/%.0fs, %d/%d passes)", voice.talk, settings_.confirmSeconds,
                                 voice.passes, settings_.confirmPasses);
        if (!heard.pick) {
            lines << text(line + ": no pick");
            continue;
        }
        const Pick& pick = *heard.pick;
        line += reason(pick, settings_);
        std::vector<std::string> others;
        for (const Nearest& near : pick.nearest) {
            if (near.voice == pick.voice) continue;
            if (others.size() == 2) break;
            others.push_back(tag(near.voice).toStdString() + fmt::sprintf(" %.2f", near.d));
        }
        if (!others.empty()) line += " · others: " + fmt::format("{}", fmt::join(others, ", "));
        if (pick.voice != index) line += " · merged since";
        lines << text(line);
    }
    return lines;
}

QStringList SpeakerTracker::status() const {
    std::lock_guard guard(lock_);
    std::vector<int> live;
    for (int v = 0; v < int(voices_.size()); ++v)
        if (!voices_[v].mergedInto) live.push_back(v);

    std::vector<std::string> voices;
    for (int v : live)
        voices.push_back(tag(v).toStdString() + fmt::sprintf(" %.0fs/%dp", voices_[v].talk, voices_[v].passes));
    QStringList lines{text(fmt::format("{}", fmt::join(voices, "  ")))};

    struct Close {
        float d;
        std::string entry;
    };
    std::vector<Close> close;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const int a = live[i], b = live[j];
            const float d = distance(voices_[a].centroid, voices_[b].centroid);
            if (!(d < settings_.match + 0.15f)) continue;
            const char* suffix = apart_.count({a, b}) ? (d < settings_.sameBelow ? " merging" : " heard together, never merged")
                                                      : (d < settings_.mergeBelow ? " merging" : "");
            close.push_back({d, tag(a).toStdString() + "–" + tag(b).toStdString() + fmt::sprintf(" %.2f%s", d, suffix)});
        }
    std::stable_sort(close.begin(), close.end(), [](const Close& x, const Close& y) { return x.d < y.d; });
    if (!close.empty()) {
        std::vector<std::string> entries;
        for (const Close& c : close) entries.push_back(c.entry);
        lines << text("close: " + fmt::format("{}", fmt::join(entries, "  ")));
    }

    lines << text(fmt::sprintf("match < %.2f · merge < %.2f · same < %.2f · new needs %.0fs · confirm %.0fs/%d passes",
                               settings_.match, settings_.mergeBelow, settings_.sameBelow, settings_.minNew,
                               settings_.confirmSeconds, settings_.confirmPasses));
    return lines;
}

}  // namespace quillmore
