// GNU tar refuses members with absolute names or "..", so nothing lands outside the new folder;
// the archive's contents are trusted only because its signature verified before this runs.
#include "updates/ArchiveInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quillmore {

// Works in an order that leaves the installed folder untouched until the new one is unpacked and
// checked; a failure before the renames costs only the staging folder.
UpdateInstaller::Result ArchiveInstaller::install(const QString& archive, const UpdateItem&) {
    const QFileInfo installed(folder_);
    const QString parent = installed.absolutePath();
    const QString name = installed.fileName();
    if (!installed.isDir() || !QFileInfo(parent).isWritable())
        return {std::nullopt, "Quillmore cannot replace its own files in " + folder_ +
                                  "; install the update with the package manager or by hand."};
    // Both are siblings of the installed folder, so the renames below never leave its parent. A
    // folder "app" gives ".app.update" and ".app.previous".
    const QString staging = QDir(parent).filePath("." + name + ".update");
    const QString previous = QDir(parent).filePath("." + name + ".previous");
    // Leftovers of an interrupted run would otherwise mix with the new files.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) return {std::nullopt, "Could not create " + staging + "."};

    QProcess tar;
    tar.start("tar", {"--extract", "--no-same-owner", "--file", archive, "--directory", staging});
    // A tar that cannot be started fails here as well; it leaves no error text, so the message
    // then ends in a plain full stop.
    if (!tar.waitForFinished(120'000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        const QString why = QString::fromUtf8(tar.readAllStandardError()).trimmed();
        QDir(staging).removeRecursively();
        return {std::nullopt, "The update archive could not be unpacked" + (why.isEmpty() ? QString(".") : ": " + why)};
    }
    const QFileInfo program(QDir(staging).filePath("Quillmore"));
    if (!program.isFile() || !program.isExecutable()) {
        QDir(staging).removeRecursively();
        return {std::nullopt, "The update archive holds no Quillmore program."};
    }

    // Dropped only now that a checked replacement exists, and needed because a rename does not
    // replace a folder that has files in it.
    QDir(previous).removeRecursively();
    if (!QDir().rename(folder_, previous)) {
        QDir(staging).removeRecursively();
        return {std::nullopt, "Could not move the installed version aside."};
    }
    // If this second rename fails, the old version is moved back under its own name.
    if (!QDir().rename(staging, folder_)) {
        QDir().rename(previous, folder_);
        QDir(staging).removeRecursively();
        return {std::nullopt, "Could not put the new version in place."};
    }
    // The path is built from folder_, since the staging folder no longer exists under its old
    // name.
    return {QDir(folder_).filePath("Quillmore"), std::nullopt};
}

}  // namespace quillmore
