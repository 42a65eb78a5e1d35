// Whose sound a capture listens to: one application's processes, or every program but this app;
// and the applications playing sound now, which the source menu offers.
#pragma once

#include "platform/AudioCapture.h"
#include "platform/Workspace.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillmore {

struct SubtitleSource {
    QString id;                    // the application's identity, or "all"
    QString title;                 // what the user sees
    std::vector<qint64> processes;  // process ids; empty: every process except this app

    // All sound except this app's own.
    static const SubtitleSource& all();

    // One source per application playing sound now, sorted by title. A stream belongs to the
    // nearest of its process and that process's ancestors (`parent`: none above the top) that
    // owns a window among `windows`; a stream of no such application is a source of its own,
    // named as the stream names itself. Streams of process `self` are left out.
    static std::vector<SubtitleSource> playing(const std::vector<PlayingStream>& streams,
                                               const QList<RunningApplication>& windows,
                                               const std::function<std::optional<qint64>(qint64)>& parent,
                                               qint64 self);
    // The parent of a process, from /proc; none for the first process or one that is gone.
    static std::optional<qint64> parentProcess(qint64 pid);

    bool operator==(const SubtitleSource&) const = default;
};

}  // namespace quillmore
