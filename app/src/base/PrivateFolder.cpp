#include "base/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace quillmore {

bool makePrivateFolders(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // QDir::mkpath would make the folders above the last one with the umask's mode (0755).
    qsizetype at = 0;
    while (at >= 0) {
        at = clean.indexOf('/', at + 1);
        const QByteArray made = QFile::encodeName(at < 0 ? clean : clean.left(at));
        if (::mkdir(made.constData(), 0700) == 0) (void)::chmod(made.constData(), 0700);
    }
    return QFileInfo(clean).isDir();
}

}  // namespace quillmore
