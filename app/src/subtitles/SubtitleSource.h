// Whose sound a capture listens to: one application's processes, or every program but this app.
#pragma once

#include <QString>

#include <vector>

namespace quillmore {

struct SubtitleSource {
    QString id;                    // the application's identity, or "all"
    QString title;                 // what the user sees
    std::vector<qint64> processes;  // process ids; empty: every process except this app

    // All sound except this app's own.
    static const SubtitleSource& all();
    bool operator==(const SubtitleSource&) const = default;
};

}  // namespace quillmore
