// The app's single copy on the session bus: the first claims the well-known name
// app.quillmore.Quillmore and answers ShowPanel() on /app/quillmore/Quillmore/Instance; a later
// launch calls that method and ends. Calls from another user are refused.
#pragma once

#include "platform/AppInstance.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

namespace quillmore {

class DBusAppInstance final : public QObject, public AppInstance, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quillmore.Quillmore.Instance")

public:
    static constexpr const char* service = "app.quillmore.Quillmore";
    static constexpr const char* path = "/app/quillmore/Quillmore/Instance";
    static constexpr const char* interface = "app.quillmore.Quillmore.Instance";

    explicit DBusAppInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DBusAppInstance() override;

    Claim claim() override;
    bool showRunning() override;

public slots:
    Q_SCRIPTABLE void ShowPanel();

private:
    QDBusConnection bus_;
    bool claimed_ = false;
};

}  // namespace quillmore
