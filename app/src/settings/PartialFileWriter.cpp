/*
 * Passes chunks from the caller to one writing thread through a queue guarded by a mutex, which
 * also covers the byte counts, the flags and the error. The thread takes one chunk at a time and
 * releases the lock while it writes, so callers wait only for short bookkeeping. Results travel
 * back as calls queued on the context's event loop, not run on the writing thread.
 */
#include "settings/PartialFileWriter.h"

#include <unistd.h>

#include <cerrno>

namespace quillmore {

PartialFileWriter::PartialFileWriter(int fd, qint64 offset, QObject* context, std::function<void()> wake)
    : fd_(fd), context_(context), wake_(std::move(wake)), written_(offset), thread_([this] { run(); }) {}

PartialFileWriter::~PartialFileWriter() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
    ::close(fd_);
}

bool PartialFileWriter::acceptsMore() {
    std::lock_guard guard(lock_);
    // The limit is tested before a chunk is added, so the last one may overshoot it: with 15.5 MiB
    // queued, a 1 MiB chunk still goes in.
    if (queued_ < kMaxQueued) return true;
    wantsWake_ = true;
    return false;
}

void PartialFileWriter::add(QByteArray chunk) {
    {
        std::lock_guard guard(lock_);
        if (error_) return;
        queued_ += chunk.size();
        queue_.push_back(std::move(chunk));
    }
    changed_.notify_one();
}

qint64 PartialFileWriter::written() const {
    std::lock_guard guard(lock_);
    return written_;
}

std::optional<int> PartialFileWriter::error() const {
    std::lock_guard guard(lock_);
    return error_;
}

void PartialFileWriter::whenWritten(std::function<void()> done) {
    {
        std::lock_guard guard(lock_);
        // The chunk being written has already left the queue, so an empty queue alone doesn't mean
        // everything is on file.
        if (!queue_.empty() || writing_) {
            waiting_.push_back(std::move(done));
            return;
        }
    }
    post(std::move(done));
}

// Posted work is dropped with the context, which owns the writer and so outlives nothing here.
void PartialFileWriter::post(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void PartialFileWriter::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        QByteArray chunk = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        guard.unlock();
        const char* data = chunk.constData();
        qint64 left = chunk.size();
        int failure = 0;
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, size_t(left));
            // A signal interrupted the call before it wrote anything; the same bytes are tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failure = n < 0 ? errno : EIO;
                break;
            }
            data += n;
            left -= n;
        }
        guard.lock();
        writing_ = false;
        queued_ -= chunk.size();
        // Counts partial writes too: a 1 MiB chunk that fails with 256 KiB left adds 768 KiB.
        written_ += chunk.size() - left;
        bool wake = false;
        if (failure) {
            error_ = failure;
            queue_.clear();
            queued_ = 0;
            wake = true;
        } else if (wantsWake_ && queued_ < kMaxQueued / 2) {
            wake = true;
        }
        if (wake) wantsWake_ = false;
        std::vector<std::function<void()>> done;
        if (queue_.empty()) done.swap(waiting_);
        // Posting happens without the lock; it is taken again because the wait at the loop's top
        // needs it held.
        guard.unlock();
        if (wake) post(wake_);
        for (auto& work : done) post(std::move(work));
        guard.lock();
    }
}

}  // namespace quillmore
