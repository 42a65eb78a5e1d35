// The entry is written whole through a temporary file, so a failed write leaves the old one. It
// holds a command run at every login, so its modes are set whatever the umask: nobody else may
// change the entry or add one beside it.
#include "platform/linux/XdgAutostart.h"

#include "platform/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace quillmore {
namespace {

// The keys of the [Desktop Entry] group, as written (values keep their escapes).
QHash<QString, QString> entryKeys(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inEntry && equals > 0) keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// Makes each missing folder of `path` 0700, and takes away others' right to write in the last
// one where they have it; folders above it that exist keep their mode.
bool makeEntryFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString at = clean; !QFileInfo::exists(at) && at != "/"; at = QFileInfo(at).path()) missing.prepend(at);
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return false;
    const QFileInfo folder(clean);
    if (!folder.isDir()) return false;
    const QFile::Permissions othersWrite = QFile::WriteGroup | QFile::WriteOther;
    if ((folder.permissions() & othersWrite) && folder.ownerId() == ::getuid())
        return QFile::setPermissions(clean, folder.permissions() & ~othersWrite);
    return true;
}

}  // namespace

XdgAutostart::XdgAutostart(QString autostartFolder, QString executable)
    : folder_(std::move(autostartFolder)), executable_(std::move(executable)) {}

QString XdgAutostart::autostartFolder(const QProcessEnvironment& env) {
    const QString xdg = env.value("XDG_CONFIG_HOME");
    const QString config = !xdg.isEmpty() && QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + "/.config";
    return config + "/autostart";
}

QString XdgAutostart::entryPath() const { return QDir(folder_).filePath(appIdentifier + ".desktop"); }

QString XdgAutostart::execLine(const QString& executable) {
    // Inside a quoted argument, these four take a backslash; then the whole value is a desktop
    // file string, where a backslash is itself escaped, and '%' starts a field code.
    QString quoted;
    for (const QChar c : executable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    QString value;
    for (const QChar c : '"' + quoted + '"') {
        if (c == '\\') value += "\\\\";
        else if (c == '\n') value += "\\n";
        else if (c == '\t') value += "\\t";
        else if (c == '\r') value += "\\r";
        else if (c == '%') value += "%%";
        else value += c;
    }
    return value;
}

LoginItemStatus XdgAutostart::status() {
    const QFileInfo app(executable_);
    if (executable_.isEmpty() || !app.isFile() || !app.isExecutable()) return LoginItemStatus::notFound;
    if (!QFileInfo::exists(entryPath())) return LoginItemStatus::notRegistered;
    const QHash<QString, QString> keys = entryKeys(entryPath());
    if (keys.value("Hidden") == "true" || keys.value("X-GNOME-Autostart-enabled") == "false")
        return LoginItemStatus::notRegistered;
    if (keys.value("Exec") != execLine(executable_)) return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

std::optional<QString> XdgAutostart::registerApp() {
    if (status() == LoginItemStatus::notFound) return QString("Quillmore's program file could not be found.");
    if (!makeEntryFolder(folder_)) return QString("Could not create the folder %1.").arg(folder_);
    QSaveFile out(entryPath());
    if (!out.open(QIODevice::WriteOnly)) return QString("Could not write %1: %2").arg(entryPath(), out.errorString());
    const QFile::Permissions entryMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (!out.setPermissions(entryMode)) return QString("Could not write %1: %2").arg(entryPath(), out.errorString());
    const QString entry = "[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillmore\n"
                          "Comment=English coach for the text you write\n"
                          "Exec=" + execLine(executable_) + "\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n";
    out.write(entry.toUtf8());
    if (!out.commit()) return QString("Could not write %1: %2").arg(entryPath(), out.errorString());
    return std::nullopt;
}

std::optional<QString> XdgAutostart::unregisterApp() {
    if (!QFileInfo::exists(entryPath())) return std::nullopt;
    QFile entry(entryPath());
    if (!entry.remove()) return QString("Could not remove %1: %2").arg(entryPath(), entry.errorString());
    return std::nullopt;
}

}  // namespace quillmore
