// Reads are synchronous round trips to the server on the caller's (main) thread; change events
// come on the connection's thread and are posted to the main thread.
#include "platform/linux/PulseAudioDevices.h"

#include "platform/linux/PulseConnection.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quillmore {
namespace {

// `read` tells a server that did not answer from one that answered but has no default, where the
// names are empty.
struct ServerDefaults {
    QString source;
    QString sink;
    bool read = false;
};

// Passed to the listing's callback, which adds the devices and needs the connection to signal the
// end.
struct SourceQuery {
    PulseConnection* connection;
    std::vector<AudioInputDevice> devices;
};

}  // namespace

// The receiver belongs to the thread that creates this object, and queued change events run on
// that thread.
PulseAudioDevices::PulseAudioDevices() : receiver_(std::make_unique<QObject>()) {}

PulseAudioDevices::~PulseAudioDevices() {
    // The loop thread stops before the receiver goes, so no event is posted to a dead object.
    connection_.reset();
}

// Either sign is enough, so a device that reports no bus is still recognised by a name that begins
// with "bluez_".
bool PulseAudioDevices::isBluetooth(const QString& name, const QString& bus) {
    return bus == "bluetooth" || name.startsWith("bluez_");
}

// A stated form factor decides: "headset" on the "pci" bus is not built in, while a device on that
// bus that states none is.
bool PulseAudioDevices::isBuiltIn(const QString& formFactor, const QString& bus) {
    return formFactor == "internal" || (formFactor.isEmpty() && bus == "pci");
}

// Gives a ready connection or null, replacing one that has been lost. Every read goes through
// here, so the first read after the server returns also restores the connection.
PulseConnection* PulseAudioDevices::connection() {
    if (connection_ && connection_->isReady()) return connection_.get();
    connection_.reset();
    auto opened = PulseConnection::open("Quillmore devices");
    if (auto* c = std::get_if<std::unique_ptr<PulseConnection>>(&opened)) connection_ = std::move(*c);
    // A subscription belongs to its connection. Without this, a watch would fall silent after a
    // reconnect.
    if (connection_ && changed_) subscribe();
    return connection_.get();
}

std::vector<AudioInputDevice> PulseAudioDevices::inputs() {
    PulseConnection* c = connection();
    if (!c) return {};
    SourceQuery query{c, {}};
    PulseConnection::Lock lock(*c);
    const bool done = c->wait([&] {
        return pa_context_get_source_info_list(
            c->context(),
            [](pa_context*, const pa_source_info* info, int eol, void* data) {
                auto* q = static_cast<SourceQuery*>(data);
                if (eol) return q->connection->signal();
                // Monitors record what an output plays and are not input devices.
                if (info->monitor_of_sink != PA_INVALID_INDEX) return;
                const QString name = QString::fromUtf8(info->name);
                const QString bus = QString::fromUtf8(pulseProperty(info->proplist, PA_PROP_DEVICE_BUS));
                const QString formFactor = QString::fromUtf8(pulseProperty(info->proplist, PA_PROP_DEVICE_FORM_FACTOR));
                QString shown = QString::fromUtf8(info->description ? info->description : "");
                // Gives the user something to read when the source has no description.
                if (shown.isEmpty()) shown = "Microphone";
                q->devices.push_back({info->index, name, shown, isBluetooth(name, bus), isBuiltIn(formFactor, bus)});
            },
            &query);
    });
    // A listing that did not complete gives no devices rather than some of them.
    return done ? query.devices : std::vector<AudioInputDevice>{};
}

namespace {

// The caller holds the loop lock. When the server can't be read, the result keeps `read` false and
// both names empty.
ServerDefaults readDefaults(PulseConnection& c) {
    ServerDefaults defaults;
    struct Query {
        PulseConnection* connection;
        ServerDefaults* out;
    } query{&c, &defaults};
    c.wait([&] {
        return pa_context_get_server_info(
            c.context(),
            [](pa_context*, const pa_server_info* info, void* data) {
                auto* q = static_cast<Query*>(data);
                if (info) {
                    q->out->source = QString::fromUtf8(info->default_source_name ? info->default_source_name : "");
                    q->out->sink = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
                    q->out->read = true;
                }
                q->connection->signal();
            },
            &query);
    });
    return defaults;
}

// An empty index means that no device of that name was found.
struct DeviceInfo {
    std::optional<quint32> index;
    QString description;
};

// Serves sources and sinks alike, since both have an index and a description. The closing call
// comes with `eol` set, also after an error, and only signals; a name that is not found leaves the
// result empty.
template <class Info>
void takeDevice(const Info* info, int eol, void* data) {
    auto* q = static_cast<std::pair<PulseConnection*, DeviceInfo*>*>(data);
    if (eol) return q->first->signal();
    if (!info) return;
    q->second->index = info->index;
    q->second->description = QString::fromUtf8(info->description ? info->description : "");
}

// Looks the name up among the sources when `input` is set, else among the sinks. Needs the loop
// lock.
DeviceInfo readDevice(PulseConnection& c, const QString& name, bool input) {
    DeviceInfo device;
    std::pair<PulseConnection*, DeviceInfo*> query{&c, &device};
    const QByteArray utf8 = name.toUtf8();
    c.wait([&]() -> pa_operation* {
        if (input)
            return pa_context_get_source_info_by_name(
                c.context(), utf8.constData(),
                [](pa_context*, const pa_source_info* info, int eol, void* data) { takeDevice(info, eol, data); }, &query);
        return pa_context_get_sink_info_by_name(
            c.context(), utf8.constData(),
            [](pa_context*, const pa_sink_info* info, int eol, void* data) { takeDevice(info, eol, data); }, &query);
    });
    return device;
}

}  // namespace

// Takes two round trips, since the server gives its default source by name only. If that source
// vanishes in between, the second finds nothing and the result is empty.
std::optional<quint32> PulseAudioDevices::defaultInput() {
    PulseConnection* c = connection();
    if (!c) return std::nullopt;
    PulseConnection::Lock lock(*c);
    const ServerDefaults defaults = readDefaults(*c);
    if (!defaults.read || defaults.source.isEmpty()) return std::nullopt;
    return readDevice(*c, defaults.source, true).index;
}

std::optional<QString> PulseAudioDevices::defaultDeviceName(bool input) {
    PulseConnection* c = connection();
    if (!c) return std::nullopt;
    PulseConnection::Lock lock(*c);
    const ServerDefaults defaults = readDefaults(*c);
    const QString& name = input ? defaults.source : defaults.sink;
    if (!defaults.read || name.isEmpty()) return std::nullopt;
    const DeviceInfo device = readDevice(*c, name, input);
    // A device without a description counts as having no name; the server's internal name is not
    // shown instead.
    if (!device.index || device.description.isEmpty()) return std::nullopt;
    return device.description;
}

void PulseAudioDevices::watch(std::function<void()> changed) {
    // Stored first, because connection() subscribes on a new connection only when a callback is
    // set. Either branch then subscribes once.
    changed_ = std::move(changed);
    if (connection_ && connection_->isReady())
        subscribe();
    else
        connection();
}

// Needs an open connection. Events carry no detail to the callback, so whoever is told has to read
// the devices again.
void PulseAudioDevices::subscribe() {
    PulseConnection::Lock lock(*connection_);
    pa_context_set_subscribe_callback(
        connection_->context(),
        [](pa_context*, pa_subscription_event_type_t, uint32_t, void* data) {
            auto* self = static_cast<PulseAudioDevices*>(data);
            // This runs on the connection's thread, so the callback is not called here but queued
            // to the receiver's thread. Qt discards calls still queued when the receiver is
            // destroyed, so none reaches a dead object.
            QMetaObject::invokeMethod(
                self->receiver_.get(),
                [self] {
                    if (self->changed_) self->changed_();
                },
                Qt::QueuedConnection);
        },
        this);
    // Source events tell of microphones that come, go or change; server events tell of a new
    // default device. No one waits for the result, and giving up the reference does not cancel the
    // request.
    pa_operation* operation = pa_context_subscribe(
        connection_->context(), static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
        nullptr, nullptr);
    if (operation) pa_operation_unref(operation);
}

}  // namespace quillmore
