/*
 * Turns the audio streams playing now into the list of sources a user can pick from. Each stream's
 * process is followed up through its ancestors to one that owns a window, and streams that reach
 * the same application are merged into one source. The parent lookup is passed in as a function;
 * parentProcess() is one that reads /proc.
 */
#include "subtitles/SubtitleSource.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <set>

namespace quillmore {

const SubtitleSource& SubtitleSource::all() {
    static const SubtitleSource source{"all", "All sound", {}};
    return source;
}

std::vector<SubtitleSource> SubtitleSource::playing(const std::vector<PlayingStream>& streams,
                                                    const QList<RunningApplication>& windows,
                                                    const std::function<std::optional<qint64>(qint64)>& parent,
                                                    qint64 self) {
    // The process itself is tried first: if 900 has no window but its parent 800 does, a stream of
    // 900 belongs to 800's application.
    const auto owner = [&](qint64 pid) -> const RunningApplication* {
        std::set<qint64> seen;  // a process table read while it changes may loop
        for (std::optional<qint64> p = pid; p && *p > 0 && seen.insert(*p).second; p = parent(*p)) {
            const auto found =
                std::find_if(windows.begin(), windows.end(), [&](const RunningApplication& a) { return a.pid == *p; });
            if (found != windows.end()) return &*found;
        }
        return nullptr;
    };
    // Ordered by key, so sources with equal titles keep a steady order through the stable sort
    // below.
    std::map<QString, SubtitleSource> byKey;
    for (const PlayingStream& stream : streams) {
        if (stream.pid == self) continue;
        const RunningApplication* app = owner(stream.pid);
        const QString key = app ? app->identifier : stream.name;
        const QString title = app && !app->name.isEmpty() ? app->name : key;
        if (key.isEmpty()) continue;
        // The first stream of a key sets the title; later ones only add their process, once each.
        auto [entry, fresh] = byKey.try_emplace(key, SubtitleSource{key, title, {}});
        if (std::find(entry->second.processes.begin(), entry->second.processes.end(), stream.pid) ==
            entry->second.processes.end())
            entry->second.processes.push_back(stream.pid);
    }
    std::vector<SubtitleSource> sources;
    for (auto& [key, source] : byKey) sources.push_back(std::move(source));
    std::stable_sort(sources.begin(), sources.end(),
                     [](const SubtitleSource& a, const SubtitleSource& b) { return a.title < b.title; });
    return sources;
}

std::optional<qint64> SubtitleSource::parentProcess(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    // "pid (name) state ppid …": the name may hold spaces and parentheses, so read after the last ')'.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    // Skips the ")" and the space after it: "900 (a b) S 800 …" leaves "S" as field 0 and the
    // parent 800 as field 1.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2) return std::nullopt;
    bool ok = false;
    const qint64 ppid = fields[1].toLongLong(&ok);
    // The first process has parent 0, which becomes none and ends the walk in playing().
    if (!ok || ppid <= 0) return std::nullopt;
    return ppid;
}

}  // namespace quillmore
