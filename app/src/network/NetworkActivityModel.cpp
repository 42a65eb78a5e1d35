// The workers hand their results back through queued calls on the model; the model waits for its
// workers when it goes, and a call still queued then is dropped with it.
#include "network/NetworkActivityModel.h"

#include "network/NetworkLog.h"
#include "platform/Clock.h"

#include <QSet>

#include <algorithm>

namespace quillmore {

// Two one-thread pools do the slow reading, while the fields behind the getters are written only
// on the model's own thread. start() resets the list and arms the timer; each tick runs sample(),
// whose snapshot comes back to update(), which merges it into seen_. Names take a separate path:
// resolveKnownHosts() and lookUp() both end in learn(), which fills names_ and patches rows
// already listed. Since names_ survives a restart, update() can name a new row at once when its
// address was learned before.
NetworkActivityModel::NetworkActivityModel(ConnectionSampler& sampler, NetworkLog& log, Clock& clock,
                                           Scheduler& scheduler, ServiceAddress service, QObject* parent)
    : QObject(parent), sampler_(sampler), log_(log), clock_(clock), service_(std::move(service)), timer_(scheduler),
      since_(clock.now()) {
    samplerQueue_.setMaxThreadCount(1);
    samplerQueue_.setObjectName("quillmore.connections");
    // Names have their own thread, so a slow lookup holds up other lookups but not the next
    // snapshot.
    resolverQueue_.setMaxThreadCount(1);
    resolverQueue_.setObjectName("quillmore.connections.names");
}

NetworkActivityModel::~NetworkActivityModel() {
    timer_.stop();
    samplerQueue_.waitForDone();
    resolverQueue_.waitForDone();
}

void NetworkActivityModel::start() {
    if (timer_.isActive()) return;
    since_ = clock_.now();
    if (!seen_.isEmpty()) {
        seen_.clear();
        emit seenChanged();
    }
    emit stateChanged();
    resolveKnownHosts();
    timer_.start(std::chrono::milliseconds(kIntervalMs), this, [this] { sample(); });
    sample();
}

void NetworkActivityModel::stop() { timer_.stop(); }

void NetworkActivityModel::sample() {
    // A tick that comes while a snapshot is still out is skipped, so slow snapshots never pile up
    // in the queue.
    if (sampling_) return;
    sampling_ = true;
    samplerQueue_.start([this] {
        const QList<WatchedProcess> processes = sampler_.processes();
        auto samples = OpenConnections::current(sampler_, processes);
        QMetaObject::invokeMethod(
            this,
            [this, processes, samples = std::move(samples)] {
                // Cleared even if update() then drops the result after a stop(); otherwise
                // sample() would return early for good after the next start().
                sampling_ = false;
                update(processes, samples);
            },
            Qt::QueuedConnection);
    });
}

void NetworkActivityModel::update(const QList<WatchedProcess>& processes,
                                  const std::optional<QList<OpenConnections::Sample>>& samples) {
    if (!timer_.isActive()) return;
    watched_ = processes;
    readable_ = samples.has_value();
    // The first sample of a connection counts; the list keeps the snapshot's order.
    QList<OpenConnections::Sample> table;
    QHash<OpenConnections::Connection, qsizetype> index;
    // Unreadable tables count as an empty snapshot here: rows that were open turn closed and keep
    // their last time and byte counts.
    for (const auto& sample : samples.value_or(QList<OpenConnections::Sample>())) {
        if (index.contains(sample.connection)) continue;
        index.insert(sample.connection, table.size());
        table.append(sample);
    }
    const QDateTime now = clock_.now();
    QList<Seen> rows = seen_;
    QSet<OpenConnections::Connection> known;
    for (Seen& row : rows) {
        known.insert(row.connection);
        const auto found = index.constFind(row.connection);
        row.open = found != index.cend();
        if (!row.open) continue;
        row.last = now;
        row.bytesIn = table[*found].bytesIn;
        row.bytesOut = table[*found].bytesOut;
    }
    for (const auto& sample : table) {
        if (known.contains(sample.connection)) continue;
        const auto name = names_.constFind(sample.connection.address);
        rows.append({sample.connection, name != names_.cend() ? std::optional(*name) : std::nullopt, now, now, true,
                     sample.bytesIn, sample.bytesOut});
        if (name == names_.cend()) lookUp(sample.connection.address);
    }
    // Open rows share the same last, so the stable sort keeps their earlier order. With A closed
    // at 10:05, B open and C closed at 10:09, the result is B, C, A.
    std::stable_sort(rows.begin(), rows.end(), [](const Seen& a, const Seen& b) {
        if (a.open != b.open) return a.open;
        return a.last > b.last;
    });
    if (rows != seen_) {
        seen_ = std::move(rows);
        emit seenChanged();
    }
    emit stateChanged();
}

void NetworkActivityModel::lookUp(const QString& address) {
    resolverQueue_.start([this, address] {
        const std::optional<QString> name = sampler_.reverseName(address);
        if (!name) return;
        QMetaObject::invokeMethod(
            this, [this, address, name = *name] { learn({{address, name}}, true); }, Qt::QueuedConnection);
    });
}

void NetworkActivityModel::resolveKnownHosts() {
    QStringList hosts;
    const auto add = [&hosts](const QString& host) {
        if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
    };
    for (const NetworkLog::Entry& entry : log_.entries()) add(NetworkLog::hostOf(entry.url));
    if (const std::optional<QUrl> base = service_()) add(base->host());
    resolverQueue_.start([this, hosts] {
        const QHash<QString, QString> names = sampler_.resolve(hosts);
        QMetaObject::invokeMethod(this, [this, names] { learn(names, false); }, Qt::QueuedConnection);
    });
}

void NetworkActivityModel::learn(const QHash<QString, QString>& names, bool weak) {
    for (auto pair = names.cbegin(); pair != names.cend(); ++pair)
        if (!weak || !names_.contains(pair.key())) names_.insert(pair.key(), pair.value());
    bool changed = false;
    for (Seen& row : seen_) {
        const auto name = names_.constFind(row.connection.address);
        if (name == names_.cend() || row.name == *name) continue;
        row.name = *name;
        changed = true;
    }
    if (changed) emit seenChanged();
}

}  // namespace quillmore
