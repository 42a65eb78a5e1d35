// The best and last conversation scores of each scenario, kept across runs in the settings under
// "chatRecords": an object from scenario id to {"best", "last", "chats"}, read strictly.
#pragma once

#include <QHash>
#include <QString>

namespace quillmore {

class Settings;

struct ChatRecord {
    qint64 best = 0;
    qint64 last = 0;
    qint64 chats = 0;
    bool operator==(const ChatRecord&) const = default;

    // The stored map; empty when nothing is stored or any part of it does not read (the stored
    // data then stays until the next save).
    static QHash<QString, ChatRecord> load(const Settings& settings);
    static void save(Settings& settings, const QHash<QString, ChatRecord>& records);
};

}  // namespace quillmore
