// The speaker debug texts: a short tag per voice, why a stretch of stream time got its voice, and
// the tracker's state. Numbers are written with printf's rounding and a '.', whatever the locale.
// The controller reads these on the main thread after every caption change, so each text is
// built in one string and every live voice's tag once per call.
#include "subtitles/SpeakerTracker.h"

#include <fmt/compile.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace quillmore {
namespace {

// Reads the bytes as UTF-8, which the dots, arrows and ellipses in these texts need.
QString lineText(const std::string& s) { return QString::fromStdString(s); }

// Appends to `out` by a format compiled with the code (FMT_COMPILE), which fmt's {:.2f} rounds
// as printf's %.2f does.
template <typename Format, typename... Args>
void append(std::string& out, const Format& format, const Args&... args) {
    fmt::format_to(std::back_inserter(out), format, args...);
}

// Appends the text of a pick's rule, from its measure and the settings it was held against.
void appendReason(std::string& out, const SpeakerTracker::Pick& pick, const SpeakerTracker::Settings& settings) {
    const QString& rule = pick.rule;
    // The measure's unit depends on the rule: seconds here, a distance between embeddings in the
    // rules below.
    if (rule == u"overlap") return append(out, FMT_COMPILE(": overlap {:.0f}s with earlier labels"), pick.value);
    if (rule == u"fingerprint") return append(out, FMT_COMPILE(": fingerprint {:.2f} < {:.2f}"), pick.value, settings.match);
    if (rule == u"same")
        return append(out, FMT_COMPILE(": same as a voice in this window, {:.2f} < {:.2f}"), pick.value, settings.sameBelow);
    // What counted here is the speech, so it comes first: 1.4 seconds against a minNew of 2 reads
    // "(1.4s < 2s)", and the distance to the voice taken follows.
    if (rule == u"nearest")
        return append(out, FMT_COMPILE(": too short to be new ({:.1f}s < {:.0f}s), nearest {:.2f}"), pick.talk, settings.minNew,
                      pick.value);
    if (rule == u"new") return append(out, FMT_COMPILE(": NEW, nearest known {:.2f} ≥ {:.2f}"), pick.value, settings.match);
    // A rule unknown to this function is still shown, by its bare name.
    out += ": " + rule.toStdString();
}

}  // namespace

// The caller must hold lock_: this reads voices_ without locking, and since the mutex is not
// recursive, locking here would deadlock explain() and status(). `voice` must be an index into
// voices_. With voice 4 merged into voice 1, which is person 0, the result is "P1·v4→v1"; an
// unmerged voice 4 without a number gives "…·v4".
std::string SpeakerTracker::tag(int voice) const {
    // Merges can chain, so the walk goes on to a voice that was not merged itself, and the person
    // number is read from that one.
    int root = voice;
    while (voices_[root].mergedInto) root = *voices_[root].mergedInto;
    const Voice& live = voices_[root];
    std::string out;
    if (live.number) append(out, FMT_COMPILE("P{}"), *live.number + 1);
    else out += "…";
    append(out, FMT_COMPILE("·v{}"), voice);
    if (root != voice) append(out, FMT_COMPILE("→v{}"), root);
    return out;
}

QStringList SpeakerTracker::explain(double from, double to) const {
    // Held until the lines are built, because Heard::pick points into timeline_, which a pass on
    // another thread could change.
    std::lock_guard guard(lock_);
    struct Heard {
        double seconds = 0;
        const Pick* pick = nullptr;
    };
    std::map<int, Heard> byVoice;
    for (const Stretch& stretch : timeline_) {
        // Stretches that merely touch the range are left out. For a range of 10 to 14, a stretch
        // from 8 to 12 adds min(12, 14) - max(8, 10) = 2 seconds.
        if (!(from < stretch.end && stretch.start < to)) continue;
        Heard& heard = byVoice[stretch.voice];
        heard.seconds += std::min(stretch.end, to) - std::max(stretch.start, from);
        // The last stretch with a pick gives the reason; a later one without a pick does not clear
        // it.
        if (stretch.pick) heard.pick = &*stretch.pick;
    }
    std::vector<std::pair<int, Heard>> order(byVoice.begin(), byVoice.end());
    // The map hands the voices over by index, and the stable sort keeps that order among equal
    // seconds.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });

    QStringList lines;
    lines.reserve(qsizetype(order.size()));
    std::string line;
    for (const auto& [index, heard] : order) {
        const Voice& voice = voices_[index];
        line = tag(index);
        append(line, FMT_COMPILE(" {:.1f}s"), heard.seconds);
        if (!voice.number)
            append(line, FMT_COMPILE(" (provisional {:.1f}/{:.0f}s, {}/{} passes)"), voice.talk, settings_.confirmSeconds,
                   voice.passes, settings_.confirmPasses);
        if (!heard.pick) {
            lines << lineText(line + ": no pick");
            continue;
        }
        const Pick& pick = *heard.pick;
        appendReason(line, pick, settings_);
        int others = 0;
        for (const Nearest& near : pick.nearest) {
            // The chosen voice can be among its own nearest ones; it is passed over, and at most
            // two others are named.
            if (near.voice == pick.voice) continue;
            if (others == 2) break;
            line += others++ ? ", " : " · others: ";
            line += tag(near.voice);
            append(line, FMT_COMPILE(" {:.2f}"), near.d);
        }
        // A pick keeps the voice chosen in its pass, so a stretch that now stands under another
        // index was moved there later.
        if (pick.voice != index) line += " · merged since";
        lines << lineText(line);
    }
    return lines;
}

QStringList SpeakerTracker::status() const {
    std::lock_guard guard(lock_);
    std::vector<int> live;
    for (int v = 0; v < int(voices_.size()); ++v)
        if (!voices_[v].mergedInto) live.push_back(v);
    std::vector<std::string> tags;  // by position in `live`
    tags.reserve(live.size());
    for (int v : live) tags.push_back(tag(v));

    std::string first;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i) first += "  ";
        first += tags[i];
        append(first, FMT_COMPILE(" {:.0f}s/{}p"), voices_[live[i]].talk, voices_[live[i]].passes);
    }
    // Without voices this is an empty line, so the settings still follow on a line of their own.
    QStringList lines{lineText(first)};

    struct Close {
        float d;
        // Positions rather than voice indices, so that the pairs reuse the tags built above.
        std::size_t a, b;  // positions in `live`
        const char* suffix;
    };
    std::vector<Close> close;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const int a = live[i], b = live[j];
            const float d = distance(voices_[a].centroid, voices_[b].centroid);
            // Near misses are listed too: with match at 0.35, pairs below 0.50.
            if (!(d < settings_.match + 0.15f)) continue;
            // `live` ascends, so {a, b} has the smaller index first, as apart_ stores it. Voices
            // heard together are held to the stricter limit: at 0.20 with the default settings
            // such a pair reads "heard together, never merged", and another pair reads "merging".
            const char* suffix = apart_.count({a, b}) ? (d < settings_.sameBelow ? " merging" : " heard together, never merged")
                                                      : (d < settings_.mergeBelow ? " merging" : "");
            close.push_back({d, i, j, suffix});
        }
    std::stable_sort(close.begin(), close.end(), [](const Close& x, const Close& y) { return x.d < y.d; });
    if (!close.empty()) {
        std::string pairs = "close: ";
        for (std::size_t n = 0; n < close.size(); ++n) {
            const Close& c = close[n];
            if (n) pairs += "  ";
            pairs += tags[c.a];
            pairs += "–";
            pairs += tags[c.b];
            append(pairs, FMT_COMPILE(" {:.2f}{}"), c.d, c.suffix);
        }
        lines << lineText(pairs);
    }

    std::string settings;
    append(settings, FMT_COMPILE("match < {:.2f} · merge < {:.2f} · same < {:.2f} · new needs {:.0f}s · confirm {:.0f}s/{} passes"),
           settings_.match, settings_.mergeBelow, settings_.sameBelow, settings_.minNew, settings_.confirmSeconds,
           settings_.confirmPasses);
    lines << lineText(settings);
    return lines;
}

}  // namespace quillmore
