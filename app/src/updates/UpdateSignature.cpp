// The file is mapped, not read, so a large update costs no copy.
#include "updates/UpdateSignature.h"

#include <QFile>

#include <sodium.h>

namespace quillmore::UpdateSignature {

// Decodes a public key and checks a file against a detached signature with libsodium. Wrong sizes
// are refused before libsodium reads the buffers, and verify() answers false for a file it can't
// open as well as for a bad signature, so callers can't tell these apart.
std::optional<QByteArray> publicKey(const QString& base64) {
    const QByteArray key = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    return key;
}

bool verify(const QString& file, const QByteArray& signature, const QByteArray& publicKey) {
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) return false;
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) return false;
    const qint64 size = input.size();
    static const unsigned char empty = 0;
    // Zero bytes can't be mapped, so an empty file gets a valid pointer with length 0.
    const unsigned char* bytes = size > 0 ? input.map(0, size) : &empty;
    if (!bytes) return false;
    const bool good = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), bytes,
                                                  static_cast<unsigned long long>(size),
                                                  reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
    return good;
}

}  // namespace quillmore::UpdateSignature
