// The installed applications' desktop files, and the identity rule of the whole app: an
// application is known by the id of its desktop file, else by its window's WM_CLASS instance,
// else by its executable's name.
#pragma once

#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

struct DesktopEntry {
    QString id;              // the desktop-file id: its path under applications/, '/' as '-', no ".desktop"
    QString name;            // Name
    QString startupWMClass;  // StartupWMClass
    QString executable;      // the file name of Exec's program
    QString icon;            // Icon: a theme icon name or a file
};

// What a window tells about its application.
struct WindowFacts {
    QString gtkApplicationId;  // _GTK_APPLICATION_ID
    QString kdeDesktopFile;    // _KDE_NET_WM_DESKTOP_FILE
    QString wmInstance;        // WM_CLASS, first string
    QString wmClass;           // WM_CLASS, second string
    QString executable;        // file name of the window's process executable
};

struct Identity {
    QString identifier;
    QString name;
    QString icon;  // the desktop file's Icon, empty without one
    bool operator==(const Identity&) const = default;
};

class DesktopEntries {
public:
    // The applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS, most important first.
    static QStringList applicationFolders(const QProcessEnvironment& env);
    // Reads every application desktop file of `folders`; an id found twice keeps its first file.
    explicit DesktopEntries(const QStringList& folders);

    std::optional<DesktopEntry> byId(const QString& id) const;
    // The identity of the application a window belongs to.
    Identity identify(const WindowFacts& facts) const;

private:
    std::optional<DesktopEntry> match(const WindowFacts& facts) const;

    QHash<QString, DesktopEntry> entries_;
    QStringList order_;  // ids in the order their files were found
};

}  // namespace quillmore
