// SHA-256 digests as 64 lowercase hexadecimal digits, through OpenSSL.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillmore::Sha256 {

// Files are read this much at a time, so memory stays bounded whatever their size.
inline constexpr qint64 kReadSize = 8 << 20;

QString hex(QByteArrayView bytes);
// The digest of what `fd` reads from where it stands, until a read returns nothing; a failed
// read ends the digest quietly at what was read.
QString hexOfFile(int fd);

}  // namespace quillmore::Sha256
