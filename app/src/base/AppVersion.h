// The app's version strings, read once from the information dictionary: for the launch line of
// the log, the menu panel's header and the settings window's About section.
#pragma once

#include <QString>
#include <QVariantMap>

namespace quillmore {

struct VersionStrings {
    QString shortVersion;  // "CFBundleShortVersionString", else "dev"
    QString build;         // "CFBundleVersion", else "?"
    QString commit;        // "QuillmoreCommit", else "?"

    // "<short> (build <build>, <commit>)"
    QString full() const;
    // From a dictionary; a value that is missing or not a text takes its fallback.
    static VersionStrings from(const QVariantMap& info);
};

namespace AppVersion {

const QString& shortVersion();
const QString& build();
const QString& commit();
const QString& full();

}  // namespace AppVersion
}  // namespace quillmore
