// Both recordings deliver from their connection's thread while it holds the loop lock; stop()
// takes that lock, so once it has disconnected the stream no buffer is being delivered.
#include "platform/linux/PulseAudioCapture.h"

#include "platform/linux/PulseConnection.h"
#include "platform/linux/SoundMixer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/rtclock.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include <time.h>
#include <unistd.h>

namespace quillmore {
namespace {

// Samples are 32-bit floats in the machine's own byte order, so record buffers can be used as
// float arrays without conversion. The server converts from the device's own sample type.
pa_sample_spec floatSpec(const AudioFormat& format) {
    return {PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(format.sampleRate), static_cast<uint8_t>(format.channels)};
}

// Takes what a record stream has ready, holes as silence, and hands the samples to `take`.
template <class Take>
void readStream(pa_stream* stream, Take take) {
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        // With zero bytes there is nothing to take, and libpulse does not allow a drop after such
        // a peek, so the loop ends here.
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
        const size_t count = bytes / sizeof(float);
        // A null pointer with a byte count is a hole in the stream. Passing on as many zeros keeps
        // later samples at their right place in time.
        if (data) {
            take(static_cast<const float*>(data), count);
        } else {
            const std::vector<float> silence(count, 0.0f);
            take(silence.data(), count);
        }
        // Holes have to be dropped as well: until then peek returns the same piece and the loop
        // would not move on.
        pa_stream_drop(stream);
    }
}

// Waits until the stream is ready or has failed; the server's error code, 0 when ready.
int waitUntilReady(PulseConnection& c, pa_stream* stream) {
    // The callback only wakes the waiting thread; the loop below reads the state itself.
    pa_stream_set_state_callback(
        stream, [](pa_stream*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
        c.loop());
    for (;;) {
        // The state is read before each wait, so a stream that is already ready or failed does not
        // wait for a signal that has passed. The caller holds the loop lock, which the wait
        // releases while it sleeps; otherwise the connection's thread could not change the state.
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY) return 0;
        if (!PA_STREAM_IS_GOOD(state)) return pa_context_errno(c.context());
        pa_threaded_mainloop_wait(c.loop());
    }
}

// Needs the loop lock, or to run on the connection's thread. The callbacks go first, so that
// disconnecting cannot call back into an owner that is letting go of the stream. The pointer is
// dead afterwards, and callers clear or erase their copy.
void closeStream(pa_stream* stream) {
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

// What takeSource fills in. A format still empty after the wait means that no such source was
// found.
struct SourceSpec {
    PulseConnection* connection;
    std::optional<AudioFormat> format;
    QByteArray name;
};

// Called once for a source that is found and once more with `eol` set, at the end or on an error.
// `info` is usable only in the first case, so `eol` is tested before anything is read.
void takeSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* q = static_cast<SourceSpec*>(data);
    if (eol) return q->connection->signal();
    q->format = AudioFormat{double(info->sample_spec.rate), info->sample_spec.channels};
    q->name = info->name;
}

// The server's default sample rate and default source; none when the server can't be read.
struct ServerSpec {
    PulseConnection* connection;
    std::optional<uint32_t> rate;
    QByteArray defaultSource;
};

// Needs the loop lock. On failure the callback gets a null `info`: the rate stays unset, but the
// signal is still sent so that the waiting side hears of it.
void readServer(PulseConnection& c, ServerSpec& spec) {
    spec.connection = &c;
    c.wait([&] {
        return pa_context_get_server_info(
            c.context(),
            [](pa_context*, const pa_server_info* info, void* data) {
                auto* s = static_cast<ServerSpec*>(data);
                if (info) {
                    s->rate = info->sample_spec.rate;
                    s->defaultSource = info->default_source_name ? info->default_source_name : "";
                }
                s->connection->signal();
            },
            &spec);
    });
}

// Records one source. The connection is opened at first use and kept across recordings; only the
// stream is made anew by each start(). Samples go from the stream through read() into `pending_`,
// and from there to the sink in buffers of the asked size.
class PulseMicrophone final : public MicrophoneInput {
public:
    // In microseconds, so 20 ms: at 48 kHz that is 960 frames, or 3840 bytes for one float
    // channel.
    static constexpr pa_usec_t fragment = 20'000;

    // The stream is a raw pointer that belongs to the connection's context, so it is closed while
    // `connection_` still exists.
    ~PulseMicrophone() override { stop(); }

    // Returns 0 or a PulseAudio error code. A failed lookup leaves the earlier choice as it was. A
    // stream already running is not touched; the new source counts from the next start().
    int selectDevice(quint32 id) override {
        PulseConnection* c = connection();
        if (!c) return error_;
        PulseConnection::Lock lock(*c);
        SourceSpec query{c, {}, {}};
        c->wait([&] { return pa_context_get_source_info_by_index(c->context(), id, takeSource, &query); });
        if (!query.format) return PA_ERR_NOENTITY;
        // The name is kept rather than the index because connecting a record stream takes the
        // source's name.
        source_ = query.name;
        format_ = *query.format;
        return 0;
    }

    // The first answer found is kept: the chosen source's format, else the default source's, else
    // the server's default rate with one channel, else 48000 Hz with one channel. Without a
    // connection nothing is stored, so a later call asks again.
    AudioFormat format() override {
        if (format_.channels > 0) return format_;
        PulseConnection* c = connection();
        if (!c) return {};
        PulseConnection::Lock lock(*c);
        ServerSpec server;
        readServer(*c, server);
        SourceSpec query{c, {}, {}};
        if (!server.defaultSource.isEmpty())
            c->wait([&] {
                return pa_context_get_source_info_by_name(c->context(), server.defaultSource.constData(), takeSource, &query);
            });
        if (query.format) return format_ = *query.format;
        return format_ = AudioFormat{double(server.rate.value_or(48000)), 1};
    }

    // Returns nothing on success and a message to show on failure. A recording already running is
    // ended first.
    std::optional<QString> start(int framesPerBuffer, AudioBufferSink onBuffer) override {
        stop();
        // format() may open the connection and takes the loop lock itself, so it comes before the
        // lock below.
        const AudioFormat recorded = format();
        PulseConnection* c = connection();
        if (!c) return QString(kNoSoundServer);
        PulseConnection::Lock lock(*c);
        const pa_sample_spec spec = floatSpec(recorded);
        stream_ = pa_stream_new(c->context(), "Meeting microphone", &spec, nullptr);
        if (!stream_) return "Starting the microphone failed (" + QString::fromUtf8(pa_strerror(pa_context_errno(c->context()))) + ")";
        // Counted in samples, not frames: 1024 frames of two channels make 2048. It has to be
        // above zero, since read() hands out buffers for as long as `block_` samples are left.
        // This, the format and the sink are set before the wait for the stream, which lets the
        // connection's thread in.
        block_ = static_cast<size_t>(framesPerBuffer) * static_cast<size_t>(recorded.channels);
        recorded_ = recorded;
        sink_ = std::move(onBuffer);
        pa_stream_set_read_callback(
            stream_, [](pa_stream* s, size_t, void* data) { static_cast<PulseMicrophone*>(data)->read(s); }, this);
        // Short fragments, gathered here into whole buffers: a source asked for long fragments
        // may hold its first sound back for a second or more.
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        // With two channels at 48 kHz this is 960 frames of 8 bytes, 7680 bytes.
        attributes.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(fragment, &spec));
        const int connected = pa_stream_connect_record(stream_, source_.isEmpty() ? nullptr : source_.constData(),
                                                       &attributes, PA_STREAM_ADJUST_LATENCY);
        // A refused connect has its error code at once; otherwise the outcome comes with the
        // stream's state.
        const int status = connected < 0 ? pa_context_errno(c->context()) : waitUntilReady(*c, stream_);
        if (status == 0) return std::nullopt;
        // Closed here so that `stream_` is null again and a later stop() has nothing to undo.
        closeStream(stream_);
        stream_ = nullptr;
        return "Starting the microphone failed (" + QString::fromUtf8(pa_strerror(status)) + ")";
    }

    void stop() override {
        // Without a stream there may be no connection to lock either, so this test comes first.
        if (!stream_) return;
        PulseConnection::Lock lock(*connection_);
        closeStream(stream_);
        stream_ = nullptr;
        // The rest that filled no whole buffer is dropped; otherwise the next recording would
        // begin with old sound.
        pending_.clear();
    }

private:
    // Null when the server can't be reached, with the reason in `error_`. A failed attempt is not
    // remembered, so the next call tries again.
    PulseConnection* connection() {
        if (connection_) return connection_.get();
        auto opened = PulseConnection::open("Quillmore microphone");
        if (auto* c = std::get_if<std::unique_ptr<PulseConnection>>(&opened))
            connection_ = std::move(*c);
        else
            error_ = std::get<int>(opened);
        return connection_.get();
    }

    // On the connection's thread: whole buffers of the asked size go on as they fill.
    void read(pa_stream* stream) {
        readStream(stream, [this](const float* samples, size_t count) { pending_.insert(pending_.end(), samples, samples + count); });
        // With buffers of 1024 mono samples and fragments of 960, the first fragment only waits;
        // the second makes 1920, of which one buffer goes out and 896 samples stay for the next
        // call.
        size_t used = 0;
        while (pending_.size() - used >= block_) {
            sink_(AudioBuffer{recorded_, std::vector<float>(pending_.begin() + used, pending_.begin() + used + block_)});
            used += block_;
        }
        // What was handed out is removed in one go, so the rest is moved to the front once and not
        // after each buffer.
        pending_.erase(pending_.begin(), pending_.begin() + used);
    }

    std::unique_ptr<PulseConnection> connection_;
    int error_ = PA_ERR_CONNECTIONREFUSED;
    QByteArray source_;  // empty: the default source
    AudioFormat format_;
    // The running stream's format, kept apart from `format_` so that choosing another device
    // during a recording does not mislabel its buffers.
    AudioFormat recorded_;
    // Set only while a recording exists; stop() goes by it.
    pa_stream* stream_ = nullptr;
    size_t block_ = 0;
    // Interleaved samples; fewer than `block_` are left after each read().
    std::vector<float> pending_;
    AudioBufferSink sink_;
};

// The monotonic clock does not jump when the time of day is set, so differences between two
// readings can be used to count frames.
quint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<quint64>(now.tv_sec) * 1'000'000'000ULL + static_cast<quint64>(now.tv_nsec);
}

// Follows other programs' playback streams and mixes them. Events and the first listing enter at
// onInput, go through onSink and onSource to learn where a stream plays, and end in follow(),
// which records it. read() puts the samples into the mixer, and drain() hands finished blocks to
// the sink. After setUp() all of this runs on the connection's thread under the loop lock, so no
// callback may wait for the server.
class PulseSoundTap final : public SoundTap {
public:
    // Blocks of about 21 ms at 48 kHz, handed out 50 ms after their end; monitor streams deliver
    // every 10 ms.
    static constexpr int blockFrames = 1024;
    static constexpr double slackSeconds = 0.05;
    static constexpr pa_usec_t tick = 10'000;

    ~PulseSoundTap() override { stop(); }

    // An empty `processes` means each program but this one. A new connection is opened for each
    // recording, and the format returned is the mix's, not that of a single stream.
    std::variant<AudioFormat, Failure> start(const std::vector<qint64>& processes, AudioBufferSink onBuffer) override {
        stop();
        auto opened = PulseConnection::open("Quillmore sound");
        if (auto* error = std::get_if<int>(&opened)) return Failure{Failure::Step::connect, *error};
        connection_ = std::move(std::get<std::unique_ptr<PulseConnection>>(opened));
        processes_ = processes;
        sink_ = std::move(onBuffer);
        std::optional<Failure> failure;
        {
            PulseConnection::Lock lock(*connection_);
            failure = setUp();
        }
        // stop() comes after the lock's scope has ended because it destroys the connection the
        // lock belongs to. It also clears whatever setUp() had made before it failed.
        if (failure) {
            stop();
            return *failure;
        }
        return format_;
    }

    void stop() override {
        if (!connection_) return;
        {
            PulseConnection::Lock lock(*connection_);
            // Lookups already under way may still be answered until the connection is gone; with
            // this set they start no new monitor stream.
            stopping_ = true;
            // The timer is missing when setUp() failed before making it.
            if (timer_) pa_threaded_mainloop_get_api(connection_->loop())->time_free(timer_);
            timer_ = nullptr;
            pa_context_set_subscribe_callback(connection_->context(), nullptr, nullptr);
            for (auto& [input, monitor] : monitors_) closeStream(monitor.stream);
            monitors_.clear();
        }
        // The connection goes before the mixer and the sink, because callbacks on its thread use
        // both.
        connection_.reset();
        mixer_.reset();
        sink_ = nullptr;
        stopping_ = false;
    }

private:
    // Handed to the read callback by address. It lives in a std::map, whose entries stay in place
    // while others come and go.
    struct Monitor {
        PulseSoundTap* tap;
        uint32_t input;
        // The output the stream played on when it was followed; onInput compares it to notice a
        // move.
        uint32_t sink;
        pa_stream* stream;
    };

    // Under the lock: the format, the watch on playback streams, a monitor for each one playing
    // now, and the clock that hands out blocks.
    std::optional<Failure> setUp() {
        PulseConnection& c = *connection_;
        ServerSpec server;
        readServer(c, server);
        if (!server.rate) return Failure{Failure::Step::readFormat, pa_context_errno(c.context())};
        // The mix has two channels whatever the programs play; the server converts each monitor
        // stream to this format.
        format_ = AudioFormat{double(*server.rate), 2};
        // At 48 kHz the slack is 2400 frames. The first block ends at frame 1024 and so is due at
        // frame 3424, about 71 ms after the start.
        mixer_ = std::make_unique<SoundMixer>(format_, blockFrames, static_cast<int>(format_.sampleRate * slackSeconds));
        startedNs_ = monotonicNs();

        // The watch begins before the listing, so a stream that appears in between is not missed.
        // One that is reported twice is followed once, as follow() checks.
        pa_context_set_subscribe_callback(
            c.context(),
            [](pa_context* context, pa_subscription_event_type_t event, uint32_t index, void* data) {
                auto* self = static_cast<PulseSoundTap*>(data);
                // A removed stream can no longer be looked up, so its index alone has to do.
                if ((event & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE)
                    return self->drop(index);
                pa_operation* operation = pa_context_get_sink_input_info(context, index, onInput, self);
                // Giving up the reference does not cancel the lookup; onInput is still called.
                if (operation) pa_operation_unref(operation);
            },
            this);
        if (!c.wait([&] { return pa_context_subscribe(c.context(), PA_SUBSCRIPTION_MASK_SINK_INPUT, signalDone, &c); }))
            return Failure{Failure::Step::createDevice, pa_context_errno(c.context())};
        // onInput serves single lookups as well, and only the end of this listing has someone
        // waiting for it.
        listing_ = true;
        const bool listed = c.wait([&] { return pa_context_get_sink_input_info_list(c.context(), onInput, this); });
        listing_ = false;
        if (!listed) return Failure{Failure::Step::readAudio, pa_context_errno(c.context())};
        // The timer fires once; onTick sets it again each time.
        timer_ = pa_context_rttime_new(c.context(), pa_rtclock_now() + tick, onTick, this);
        if (!timer_) return Failure{Failure::Step::startCapture, pa_context_errno(c.context())};
        return std::nullopt;
    }

    static void signalDone(pa_context*, int, void* connection) { static_cast<PulseConnection*>(connection)->signal(); }

    // A playback stream on its way to being followed: the output it plays on, then the sources.
    struct Pending {
        PulseSoundTap* tap;
        uint32_t input;
        // Stays invalid when the output vanished before it could be looked up, which onSink takes
        // as the end of the way.
        uint32_t sink = PA_INVALID_INDEX;
        std::string monitor;
        std::vector<std::string> masters;  // of the microphones
    };

    // A playback stream appeared or changed: follow it when it is one of the chosen programs and
    // does not play into a microphone line.
    static void onInput(pa_context* context, const pa_sink_input_info* info, int eol, void* data) {
        auto* self = static_cast<PulseSoundTap*>(data);
        if (eol) {
            if (self->listing_) self->connection_->signal();
            return;
        }
        // Tested after `eol`, because `info` is not usable in the closing call.
        if (self->stopping_ || !self->wanted(info)) return;
        const auto found = self->monitors_.find(info->index);
        if (found != self->monitors_.end()) {
            // Change events also come for things such as volume; on the same output the recording
            // simply goes on.
            if (found->second.sink == info->sink) return;
            self->drop(info->index);  // moved to another output: follow it there
        }
        // Owned by the chain of callbacks: each step passes it to the next request or deletes it.
        // When a request can't be made no callback will come, so it is deleted on the spot.
        auto* pending = new Pending{self, info->index};
        pa_operation* operation = pa_context_get_sink_info_by_index(context, info->sink, onSink, pending);
        if (operation)
            pa_operation_unref(operation);
        else
            delete pending;
    }

    static void onSink(pa_context* context, const pa_sink_info* sink, int eol, void* data) {
        auto* pending = static_cast<Pending*>(data);
        if (!eol) {
            pending->sink = sink->index;
            pending->monitor = sink->monitor_source_name ? sink->monitor_source_name : "";
            return;
        }
        // The next request waits for the closing call, so that `pending` is never handed on while
        // this lookup still uses it.
        pa_operation* operation =
            pending->sink == PA_INVALID_INDEX ? nullptr : pa_context_get_source_info_list(context, onSource, pending);
        if (operation)
            pa_operation_unref(operation);
        else
            delete pending;
    }

    static void onSource(pa_context*, const pa_source_info* source, int eol, void* data) {
        auto* pending = static_cast<Pending*>(data);
        if (!eol) {
            // Only sources that are no monitors count as microphones. One made over "x.monitor"
            // adds that name, and a stream playing into the output with that monitor is then left
            // alone.
            if (source->monitor_of_sink == PA_INVALID_INDEX)
                pending->masters.emplace_back(pulseProperty(source->proplist, PA_PROP_DEVICE_MASTER_DEVICE));
            return;
        }
        if (!PulseAudioCapture::feedsMicrophone(pending->monitor, pending->masters))
            pending->tap->follow(pending->input, pending->sink, pending->monitor);
        delete pending;
    }

    // A stream that names no process counts as -1. It is therefore included when no programs were
    // chosen, and matches no real process id when some were.
    bool wanted(const pa_sink_input_info* info) const {
        const char* pid = pulseProperty(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        const qint64 process = *pid ? std::atoll(pid) : -1;
        if (processes_.empty()) return process != static_cast<qint64>(getpid());
        return std::find(processes_.begin(), processes_.end(), process) != processes_.end();
    }

    // Records the playback stream through its own monitor stream, on the monitor of its output.
    void follow(uint32_t input, uint32_t sink, const std::string& monitorSource) {
        // Two lookups for one stream can be under way at once; the second finds the entry and
        // stops here.
        if (stopping_ || monitors_.count(input)) return;
        const pa_sample_spec spec = floatSpec(format_);
        pa_stream* stream = pa_stream_new(connection_->context(), "Meeting sound", &spec, nullptr);
        if (!stream) return;
        // Has to come before connecting. It narrows the recording from all that the output plays
        // to this one playback stream.
        if (pa_stream_set_monitor_stream(stream, input) < 0) {
            pa_stream_unref(stream);
            return;
        }
        // The entry is made before the callback is set, since the callback gets its address.
        Monitor& monitor = monitors_[input] = Monitor{this, input, sink, stream};
        pa_stream_set_read_callback(
            stream,
            [](pa_stream* s, size_t, void* data) {
                auto* m = static_cast<Monitor*>(data);
                m->tap->read(m->input, s);
            },
            &monitor);
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(tick, &spec));
        // The stream must stay on this monitor: when the program moves to another output, onInput
        // drops it and follows it anew. Nothing waits for it to become ready, since that would
        // block the thread that has to make it so.
        if (pa_stream_connect_record(stream, monitorSource.c_str(), &attributes,
                                     static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY)) < 0)
            drop(input);
    }

    // Removal events come for streams that were never followed too, so an unknown index is no
    // error.
    void drop(uint32_t input) {
        const auto found = monitors_.find(input);
        if (found == monitors_.end()) return;
        closeStream(found->second.stream);
        monitors_.erase(found);
        if (mixer_) mixer_->remove(input);
    }

    // Position on the mix's time line, rounded down: half a second after the start at 48 kHz is
    // frame 24000.
    std::int64_t nowFrame() const {
        return static_cast<std::int64_t>(double(monotonicNs() - startedNs_) * format_.sampleRate / 1e9);
    }

    void read(uint32_t input, pa_stream* stream) {
        // Taken once, so that all pieces read in this call have the same arrival time.
        const std::int64_t now = nowFrame();
        const size_t channels = static_cast<size_t>(format_.channels);
        // The mixer counts frames: 960 floats of two channels are 480.
        readStream(stream, [&](const float* samples, size_t count) { mixer_->add(input, samples, count / channels, now); });
        drain();
    }

    void drain() {
        const std::int64_t now = nowFrame();
        while (auto block = mixer_->take(now)) sink_(std::move(*block));
    }

    // Drains even when no stream delivers, which keeps silence coming while nothing plays. Once
    // stopping, the timer is not set again.
    static void onTick(pa_mainloop_api*, pa_time_event* event, const struct timeval*, void* data) {
        auto* self = static_cast<PulseSoundTap*>(data);
        if (self->stopping_) return;
        self->drain();
        pa_context_rttime_restart(self->connection_->context(), event, pa_rtclock_now() + tick);
    }

    std::unique_ptr<PulseConnection> connection_;
    std::vector<qint64> processes_;
    AudioBufferSink sink_;
    AudioFormat format_;
    std::unique_ptr<SoundMixer> mixer_;
    quint64 startedNs_ = 0;
    std::map<uint32_t, Monitor> monitors_;  // by playback stream
    pa_time_event* timer_ = nullptr;
    // True only during setUp()'s first listing.
    bool listing_ = false;
    bool stopping_ = false;
};

}  // namespace

void PulseAudioCapture::requestMicrophoneAccess(std::function<void(bool)> answer) {
    auto opened = PulseConnection::open("Quillmore access");
    const int* error = std::get_if<int>(&opened);
    // Only an explicit refusal counts as no. With no sound server running the answer is still yes,
    // and starting a recording reports that problem.
    const bool granted = !(error && *error == PA_ERR_ACCESS);
    // Queued, so the answer comes from the main thread's event loop and not from within this call.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [answer = std::move(answer), granted] { answer(granted); },
                              Qt::QueuedConnection);
}

// Uses a connection of its own for the length of the call. A program with two playing streams
// appears twice.
std::vector<PlayingStream> PulseAudioCapture::playing() {
    auto opened = PulseConnection::open("Quillmore sources");
    auto* connection = std::get_if<std::unique_ptr<PulseConnection>>(&opened);
    if (!connection) return {};
    PulseConnection& c = **connection;
    // Lives on this call's stack while callbacks write to it under the loop lock, so both the
    // listing and the deadline have to be ended before returning.
    struct Listing {
        PulseConnection* connection;
        std::vector<PlayingStream> streams;
        bool done = false;
        bool late = false;
    } listing{&c};
    PulseConnection::Lock lock(c);
    // A server that does not answer in time leaves the menu without programs, not the app stuck.
    pa_time_event* deadline = pa_context_rttime_new(
        c.context(), pa_rtclock_now() + 500'000,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
            auto* l = static_cast<Listing*>(data);
            l->late = true;
            l->connection->signal();
        },
        &listing);
    pa_operation* operation = pa_context_get_sink_input_info_list(
        c.context(),
        [](pa_context*, const pa_sink_input_info* info, int eol, void* data) {
            auto* l = static_cast<Listing*>(data);
            if (eol) {
                l->done = true;
                return l->connection->signal();
            }
            const char* pid = pulseProperty(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
            // Paused streams are left out, and so are those without a process id, which could not
            // be chosen by process.
            if (info->corked || !*pid) return;
            const char* name = pulseProperty(info->proplist, PA_PROP_APPLICATION_NAME);
            // The program's name comes first, then the stream's own, then an empty text.
            l->streams.push_back({std::atoll(pid), QString::fromUtf8(*name ? name : info->name ? info->name : "")});
        },
        &listing);
    if (operation) {
        while (!listing.done && !listing.late) pa_threaded_mainloop_wait(c.loop());
        // After the deadline the listing may still be under way; cancelling keeps its callback
        // from writing to `listing` once it is gone.
        if (!listing.done) pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
    if (deadline) pa_threaded_mainloop_get_api(c.loop())->time_free(deadline);
    // A list cut short by the deadline is dropped whole, not shown in part.
    return listing.done ? listing.streams : std::vector<PlayingStream>{};
}

std::unique_ptr<MicrophoneInput> PulseAudioCapture::microphoneInput() { return std::make_unique<PulseMicrophone>(); }

std::unique_ptr<SoundTap> PulseAudioCapture::soundTap() { return std::make_unique<PulseSoundTap>(); }

// The test for an empty name is needed because `masters` holds an empty entry for each microphone
// that is a device of its own; an output without a monitor would otherwise match it.
bool PulseAudioCapture::feedsMicrophone(const std::string& monitor, const std::vector<std::string>& masters) {
    // Filters over such a microphone need no walk up their chain: the microphone they are made
    // over is listed itself.
    return !monitor.empty() && std::find(masters.begin(), masters.end(), monitor) != masters.end();
}

}  // namespace quillmore
