// A single writer thread owns app.log; callers only queue finished lines.
#include "base/Log.h"

#include "base/AppInfo.h"
#include "base/PrivateFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace quillmore::Log {
namespace {

// A relative XDG_STATE_HOME is ignored, not resolved against the working folder.
QString stateHome() {
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + "/.local/state";
}

// mutex_ guards lines_, both counters and quit_; file_ and opened_ belong to the writer thread
// alone, so it can write without the lock.
class Writer {
public:
    Writer() : thread_([this] { run(); }) {}
    ~Writer() {
        {
            // Set under the lock, or the writer could test its condition just before the change
            // and then sleep through the wake-up.
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void push(QByteArray line) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
            ++queued_;
        }
        wake_.notify_all();
    }

    void flush() {
        std::unique_lock lock(mutex_);
        // The target is fixed here, so lines pushed during the wait don't prolong it: with 5
        // queued and 3 written it waits for 5, even if a sixth arrives.
        const quint64 target = queued_;
        done_.wait(lock, [&] { return written_ >= target; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || !lines_.empty(); });
            // Quitting takes effect only once the queue is empty, so lines queued before
            // destruction are still written.
            if (lines_.empty() && quit_) return;
            QByteArray line = std::move(lines_.front());
            lines_.pop_front();
            lock.unlock();
            write(line);
            lock.lock();
            // Counted only after write() returns, which is what lets flush() rely on it.
            ++written_;
            done_.notify_all();
        }
    }

    void write(const QByteArray& line) {
        if (!opened_) {
            // Set before the attempt: a failed open is not tried again, and later lines still
            // count as written, so flush() never hangs on them.
            opened_ = true;
            const QString dir = directory();
            makePrivateFolders(dir);
            file_.setFileName(dir + "/app.log");
            if (file_.open(QIODevice::WriteOnly | QIODevice::Append))
                file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        if (file_.isOpen()) {
            file_.write(line);
            file_.flush();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<QByteArray> lines_;
    quint64 queued_ = 0;
    quint64 written_ = 0;
    bool quit_ = false;
    bool opened_ = false;
    QFile file_;
    // Declared last, because the thread starts in the constructor and uses the members above at
    // once.
    std::thread thread_;
};

Writer& writer() {
    static Writer instance;
    return instance;
}

}  // namespace

void info(const QString& message) {
    const QString line = QDateTime::currentDateTime().toString("HH:mm:ss.zzz") + ' ' + message + '\n';
    // Half a surrogate pair has no UTF-8 form: such a line is dropped rather than written altered.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes = utf8(line);
    if (!utf8.hasError()) writer().push(std::move(bytes));
}

QString directoryFor(const QVariantMap& info, const QString& stateHome) {
    // A relative folder name is resolved against the working folder and cleaned: "a/../b" under
    // /home becomes /home/b.
    const auto named = AppInfo::text(info, AppInfo::devLogDirKey);
    if (named && !named->isEmpty()) return QDir::cleanPath(QDir(*named).absolutePath());
    return stateHome + "/Quillmore/logs";
}

QString directory() {
    static const QString dir = directoryFor(AppInfo::info(), stateHome());
    return dir;
}

void flush() { writer().flush(); }

}  // namespace quillmore::Log
