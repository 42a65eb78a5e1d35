// Connection readings a test scripts: the processes, the next readings in order (none: the
// tables could not be read), and the resolver's answers; a reading can be held back until the
// test lets it go, and every call is counted. Called from the activity model's worker threads.
#pragma once

#include "platform/ConnectionSampler.h"

#include <QMutex>
#include <QWaitCondition>

#include <deque>

namespace quillmore {

class FakeConnectionSampler final : public ConnectionSampler {
public:
    QList<WatchedProcess> watched{{812, "Quillmore"}};
    QHash<QString, QString> forward;  // address → host, for the hosts asked
    QHash<QString, QString> reverse;  // address → name

    // The readings current() returns, one per call; the last one repeats.
    void script(std::deque<std::optional<QString>> readings) {
        QMutexLocker lock(&mutex_);
        readings_ = std::move(readings);
    }
    // While held, current() waits until released.
    void hold() {
        QMutexLocker lock(&mutex_);
        held_ = true;
    }
    void release() {
        QMutexLocker lock(&mutex_);
        held_ = false;
        wake_.wakeAll();
    }
    int readings() const {
        QMutexLocker lock(&mutex_);
        return readCount_;
    }
    QList<QStringList> resolved() const {
        QMutexLocker lock(&mutex_);
        return resolved_;
    }
    QStringList reversed() const {
        QMutexLocker lock(&mutex_);
        return reversed_;
    }

    QList<WatchedProcess> processes() override { return watched; }
    std::optional<QString> current(const QList<WatchedProcess>&) override {
        QMutexLocker lock(&mutex_);
        ++readCount_;
        while (held_) wake_.wait(&mutex_);
        if (readings_.empty()) return QString();
        std::optional<QString> next = readings_.front();
        if (readings_.size() > 1) readings_.pop_front();
        return next;
    }
    QHash<QString, QString> resolve(const QStringList& hosts) override {
        QMutexLocker lock(&mutex_);
        resolved_.append(hosts);
        QHash<QString, QString> out;
        for (auto it = forward.cbegin(); it != forward.cend(); ++it)
            if (hosts.contains(it.value())) out.insert(it.key(), it.value());
        return out;
    }
    std::optional<QString> reverseName(const QString& address) override {
        QMutexLocker lock(&mutex_);
        reversed_.append(address);
        if (!reverse.contains(address)) return std::nullopt;
        return reverse.value(address);
    }

private:
    mutable QMutex mutex_;
    QWaitCondition wake_;
    std::deque<std::optional<QString>> readings_;
    bool held_ = false;
    int readCount_ = 0;
    QList<QStringList> resolved_;
    QStringList reversed_;
};

}  // namespace quillmore
