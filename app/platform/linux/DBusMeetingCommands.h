// The meeting-command channel as a D-Bus method on the session bus: other programs of the same
// user call Meeting(command) on app.quillmore.Quillmore at /app/quillmore/Quillmore, e.g.
//   gdbus call --session --dest app.quillmore.Quillmore --object-path /app/quillmore/Quillmore
//     --method app.quillmore.Quillmore.Meeting start
// A call from another user, or a command the app does not accept, gets an error reply.
#pragma once

#include "platform/MeetingCommands.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

namespace quillmore {

class DBusMeetingCommands final : public QObject, public MeetingCommands, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quillmore.Quillmore")

public:
    static constexpr const char* service = "app.quillmore.Quillmore";
    static constexpr const char* path = "/app/quillmore/Quillmore";

    explicit DBusMeetingCommands(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DBusMeetingCommands() override;

    bool listen() override;

public slots:
    Q_SCRIPTABLE void Meeting(const QString& command);

private:
    QDBusConnection bus_;
    bool listening_ = false;
};

}  // namespace quillmore
