/*
 * Computes SHA-256 over bytes in memory or over a file descriptor's content. Both ways use a
 * Digest of their own: its constructor starts the hash, add() takes the data in one or more
 * pieces, and hex() finishes it and may be called only once.
 */
#include "base/Sha256.h"

#include <openssl/evp.h>

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace quillmore::Sha256 {
namespace {

struct Digest {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    Digest() { EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr); }
    void add(const void* data, std::size_t size) { EVP_DigestUpdate(context.get(), data, size); }
    QString hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(context.get(), digest, &size);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
    }
};

}  // namespace

QString hex(QByteArrayView bytes) {
    Digest digest;
    digest.add(bytes.data(), std::size_t(bytes.size()));
    return digest.hex();
}

QString hexOfFile(int fd) {
    Digest digest;
    // On the heap, as 8 MiB could exhaust a thread's stack.
    std::vector<char> buffer(kReadSize);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        digest.add(buffer.data(), std::size_t(n));
    }
    return digest.hex();
}

}  // namespace quillmore::Sha256
