// The live part of the "Network activity" window: while it runs, a snapshot of the connections of
// the app and its children once a second, taken off the main thread and folded into one list of
// every remote connection seen since it started. A connection that goes away stays, closed.
// Addresses get host names: the hosts the app itself talks to are resolved when it starts, any
// other address is looked up in reverse once. Main thread only; the workers get values only.
#pragma once

#include "base/RepeatingTimer.h"
#include "network/OpenConnections.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <optional>

namespace quillmore {

class Clock;
class NetworkLog;

class NetworkActivityModel final : public QObject {
    Q_OBJECT

public:
    struct Seen {
        OpenConnections::Connection connection;
        std::optional<QString> name;
        QDateTime first;
        QDateTime last;
        bool open = true;
        qint64 bytesIn = 0;
        qint64 bytesOut = 0;

        QString id() const { return connection.id(); }
        bool operator==(const Seen&) const = default;
    };

    // The model service's address, read at each start (none: there is none).
    using ServiceAddress = std::function<std::optional<QUrl>()>;

    NetworkActivityModel(ConnectionSampler& sampler, NetworkLog& log, Clock& clock, Scheduler& scheduler,
                         ServiceAddress service, QObject* parent = nullptr);
    ~NetworkActivityModel() override;

    const QList<Seen>& seen() const { return seen_; }
    const QList<WatchedProcess>& watched() const { return watched_; }
    const QDateTime& since() const { return since_; }
    bool readable() const { return readable_; }
    bool isRunning() const { return timer_.isActive(); }
    bool isSampling() const { return sampling_; }

    // Starts sampling: empties the list, resolves the known hosts and takes a snapshot at once,
    // then one a second. Nothing while running.
    void start();
    // Stops the ticks; a snapshot under way is dropped when it returns. The list stays.
    void stop();

    static constexpr int kIntervalMs = 1000;

signals:
    // seen() changed (it is assigned only when it differs).
    void seenChanged();
    // watched(), readable() or since() were assigned.
    void stateChanged();

private:
    void sample();
    void update(const QList<WatchedProcess>& processes, const std::optional<QList<OpenConnections::Sample>>& samples);
    void resolveKnownHosts();
    void lookUp(const QString& address);
    void learn(const QHash<QString, QString>& names, bool weak);

    ConnectionSampler& sampler_;
    NetworkLog& log_;
    Clock& clock_;
    ServiceAddress service_;
    RepeatingTimer timer_;
    QList<Seen> seen_;
    QList<WatchedProcess> watched_;
    QDateTime since_;
    bool readable_ = true;
    bool sampling_ = false;
    QHash<QString, QString> names_;
    QThreadPool samplerQueue_;
    QThreadPool resolverQueue_;
};

}  // namespace quillmore
