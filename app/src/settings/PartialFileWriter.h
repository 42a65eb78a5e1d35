// Writes a download's body to its partial file on a thread of its own: while much of the page
// cache waits for the disk the kernel holds a writer back, for a tenth of a second and more, and
// that writer must never be the main thread. Chunks are written in the order they are added; a
// failed write drops the rest. The queue is bounded: once it is full the caller stops adding and
// is woken when half of it is written.
#pragma once

#include <QByteArray>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillmore {

class PartialFileWriter {
public:
    static constexpr qint64 kMaxQueued = 16 << 20;

    // Takes over `fd`, positioned at `offset`. `wake` runs on `context`'s thread when room comes
    // back after acceptsMore() said no, and after a failed write.
    PartialFileWriter(int fd, qint64 offset, QObject* context, std::function<void()> wake);
    // Waits for the write under way, drops the rest and closes the file.
    ~PartialFileWriter();

    // Whether the queue has room; when it has none, the writer wakes its caller once it has.
    bool acceptsMore();
    void add(QByteArray chunk);
    // The offset plus the bytes written to the file.
    qint64 written() const;
    // The errno of the write that failed.
    std::optional<int> error() const;
    // Runs `done` on the context's thread once every chunk added so far is written, or dropped
    // after a failure.
    void whenWritten(std::function<void()> done);

private:
    void run();
    void post(std::function<void()> work);

    int fd_;
    QObject* context_;
    std::function<void()> wake_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<QByteArray> queue_;
    std::vector<std::function<void()>> waiting_;
    qint64 queued_ = 0;
    qint64 written_;
    bool writing_ = false;
    bool wantsWake_ = false;
    bool stopping_ = false;
    std::optional<int> error_;
    std::thread thread_;
};

}  // namespace quillmore
