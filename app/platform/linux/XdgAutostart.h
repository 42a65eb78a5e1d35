// The login item as an XDG autostart entry: a desktop file in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, normally ~/.config/autostart) whose Exec line starts this app.
// An entry counts as registered only when it starts this very executable and the desktop has not
// been told to skip it (Hidden, or GNOME's X-GNOME-Autostart-enabled=false).
#pragma once

#include "platform/LoginItem.h"

#include <QProcessEnvironment>
#include <QString>

namespace quillmore {

class XdgAutostart final : public LoginItemService {
public:
    // `executable` is the app to start at login; empty when it cannot be found.
    XdgAutostart(QString autostartFolder, QString executable);

    LoginItemStatus status() override;
    std::optional<QString> registerApp() override;
    std::optional<QString> unregisterApp() override;

    QString entryPath() const;
    static QString autostartFolder(const QProcessEnvironment& env);
    // The Exec value that starts `executable` with no arguments, quoted and escaped as desktop
    // files require.
    static QString execLine(const QString& executable);

private:
    QString folder_;
    QString executable_;
};

}  // namespace quillmore
