// The check that stands between a downloaded update and its installation: an Ed25519 signature
// over the whole file, made with the developers' secret key, verified against the public key the
// app was built with (libsodium).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillmore::UpdateSignature {

// The 32-byte public key from its base64 text; none when it is not one.
std::optional<QByteArray> publicKey(const QString& base64);

// Whether `signature` (64 bytes) is the signature of the file's bytes under `publicKey`.
bool verify(const QString& file, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace quillmore::UpdateSignature
