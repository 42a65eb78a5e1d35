/*
 * Turns text into speech through espeak-ng and reports an utterance's end to the synthesizer that
 * asked for it. speak() draws a number from the shared EspeakEngine, records the synthesizer as
 * its owner and hands the number to espeak as user data. In playback the number returns in the
 * callback on espeak's thread, which posts finished() to the owner; in rendering the callback
 * collects samples during espeak_Synth, and speak() posts finished() itself. The callback takes
 * the engine's lock, so espeak_Synth and espeak_Cancel must be called without holding it.
 */
#include "platform/linux/EspeakSynthesizer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace quillmore {

// The process's one espeak-ng engine and the utterances it is working on, keyed by the identity
// espeak hands back as user data. Its callback runs on espeak's thread (playback) or inside
// espeak_Synth (rendering).
struct EspeakEngine {
    // Not recursive: a thread that holds it must not enter an espeak call that may run the
    // callback.
    std::mutex lock;
    // 0 means not tried yet, a positive value is the rate in use.
    int sampleRate = 0;  // < 0: espeak could not start
    EspeakSynthesizer::Output output = EspeakSynthesizer::Output::playback;
    QHash<quint64, EspeakSynthesizer*> owners;
    // Rendering runs inside espeak_Synth, so every buffer then is this synthesizer's.
    EspeakSynthesizer* rendering = nullptr;
    // Incremented before use, so numbers start at 1 and 0 stays free to mean "not speaking" in
    // current_.
    quint64 last = 0;
    bool reportedFailure = false;

    static EspeakEngine& shared() {
        static EspeakEngine engine;
        return engine;
    }

    // Starts espeak on first use; false when it cannot run.
    bool start(EspeakSynthesizer::Output wanted) {
        std::lock_guard guard(lock);
        // Only the first call initializes; later ones get the same engine, whatever output they
        // want.
        if (sampleRate == 0) {
            output = wanted;
            const auto mode = wanted == EspeakSynthesizer::Output::buffer ? AUDIO_OUTPUT_SYNCHRONOUS
                                                                          : AUDIO_OUTPUT_PLAYBACK;
            sampleRate = espeak_Initialize(mode, 0, nullptr, 0);
            // Failure is stored as -1 rather than 0, so that later synthesizers do not try to
            // start espeak again.
            if (sampleRate <= 0) sampleRate = -1;
            else espeak_SetSynthCallback(&EspeakEngine::callback);
        }
        return sampleRate > 0;
    }

    static int callback(short* wav, int count, espeak_EVENT* events) {
        EspeakEngine& engine = shared();
        std::lock_guard guard(engine.lock);
        // espeak also calls without samples, for instance to signal the end of synthesis; events
        // are still read then.
        if (wav && count > 0 && engine.rendering)
            engine.rendering->samples_.insert(engine.rendering->samples_.end(), wav, wav + count);
        for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
            const auto id = static_cast<quint64>(reinterpret_cast<quintptr>(event->user_data));
            // A number whose owner was removed by stop() or the destructor gives null, so its late
            // events are ignored.
            EspeakSynthesizer* owner = engine.owners.value(id);
            if (!owner) continue;
            if (event->type == espeakEVENT_MSG_TERMINATED) {
                engine.owners.remove(id);
                // Queued, so finished() runs on the owner's thread and not on espeak's; Qt
                // discards the call if the owner is destroyed first.
                QMetaObject::invokeMethod(owner, [owner, id] { owner->finished(id); }, Qt::QueuedConnection);
            }
        }
        // 0 tells espeak to go on; 1 would abort the synthesis.
        return 0;
    }
};

EspeakSynthesizer::EspeakSynthesizer(Output output, QObject* parent) : QObject(parent) {
    EspeakEngine::shared().start(output);
    // Connected at creation, so a reader made later that refreshes on the same signal gets the new list.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) voices_.reset();
        });
}

EspeakSynthesizer::~EspeakSynthesizer() {
    EspeakEngine& engine = EspeakEngine::shared();
    bool wasQueued = false;
    {
        std::lock_guard guard(engine.lock);
        // An idle synthesizer has current_ 0, which is never a key, so its destruction cancels
        // nothing.
        wasQueued = engine.owners.remove(current_);
    }
    // Outside the lock: cancelling waits for espeak's thread, which may be in the callback.
    if (wasQueued) espeak_Cancel();
}

// Hides the internal -1: callers see 0 when espeak did not start.
int EspeakSynthesizer::sampleRate() const { return std::max(0, EspeakEngine::shared().sampleRate); }

// An empty result also serves as the test for "not an MBROLA voice" in voiceFrom() and
// listVoices().
QString EspeakSynthesizer::mbrolaDatabase(const QString& identifier) {
    static const QRegularExpression pattern("^mb/mb-([a-z]+[0-9]+)");
    const auto match = pattern.match(identifier);
    return match.hasMatch() ? match.captured(1) : QString();
}

SpeechVoice EspeakSynthesizer::voiceFrom(const QString& identifier, const QString& name, const QString& language) {
    // Brings espeak's lower-case tags to the usual form: "en-us" becomes "en-US", while a longer
    // second part keeps its case. Splitting an empty string still gives one part, so tags[0]
    // exists.
    QStringList tags = language.split('-');
    tags[0] = tags[0].toLower();
    if (tags.size() > 1 && tags[1].size() == 2) tags[1] = tags[1].toUpper();
    return {identifier, name, tags.join('-'), mbrolaDatabase(identifier).isEmpty() ? 1 : 2, false};
}

namespace {

SpeechVoice fromEntry(const espeak_VOICE& entry) {
    // `languages` is a priority byte, then the language, then more pairs.
    const char* language = entry.languages && entry.languages[0] ? entry.languages + 1 : "";
    // The conversion stops at the first zero byte, so only the first language of the list is
    // taken.
    return EspeakSynthesizer::voiceFrom(QString::fromUtf8(entry.identifier), QString::fromUtf8(entry.name),
                                        QString::fromUtf8(language));
}

// Accepts both layouts, for "us1" either /usr/share/mbrola/us1/us1 or a plain file
// /usr/share/mbrola/us1.
bool mbrolaInstalled(const QString& database) {
    const QString folder = "/usr/share/mbrola/" + database;
    return QFileInfo::exists(folder + "/" + database) || QFileInfo(folder).isFile();
}

}  // namespace

QList<SpeechVoice> EspeakSynthesizer::voices() {
    if (!voices_) voices_ = listVoices();
    return *voices_;
}

QList<SpeechVoice> EspeakSynthesizer::listVoices() const {
    QList<SpeechVoice> list;
    if (EspeakEngine::shared().sampleRate <= 0) return list;
    for (const espeak_VOICE** entry = espeak_ListVoices(nullptr); entry && *entry; ++entry)
        list.append(fromEntry(**entry));
    // The full list leaves out MBROLA voices; they are found by language.
    espeak_VOICE english;
    // Zeroed so that the language is the only criterion. As a search value it is a plain string,
    // without the priority byte of listed entries.
    std::memset(&english, 0, sizeof english);
    english.languages = "en";
    for (const espeak_VOICE** entry = espeak_ListVoices(&english); entry && *entry; ++entry) {
        const QString identifier = QString::fromUtf8((*entry)->identifier);
        const QString database = mbrolaDatabase(identifier);
        // The search also returns espeak's ordinary English voices, which the first loop has
        // already added; they have no database and are dropped here.
        if (!database.isEmpty() && mbrolaInstalled(database)) list.append(fromEntry(**entry));
    }
    return list;
}

// A full match wins over a regional one: "en" takes a voice tagged "en" before "en-US". The added
// hyphen keeps "fi" from matching "fil". Among equals list order decides, so espeak's own voices
// come before MBROLA ones.
std::optional<SpeechVoice> EspeakSynthesizer::voiceFor(const QString& language) {
    const QList<SpeechVoice> all = voices();
    for (const SpeechVoice& voice : all)
        if (voice.language.compare(language, Qt::CaseInsensitive) == 0) return voice;
    for (const SpeechVoice& voice : all)
        if (voice.language.startsWith(language + "-", Qt::CaseInsensitive)) return voice;
    return std::nullopt;
}

quint64 EspeakSynthesizer::speak(const QString& text, const std::optional<SpeechVoice>& voice) {
    EspeakEngine& engine = EspeakEngine::shared();
    quint64 id = 0;
    bool failed = engine.sampleRate <= 0;
    {
        std::lock_guard guard(engine.lock);
        id = ++engine.last;
        // Set even when espeak is unavailable, so isSpeaking() holds until the posted finished()
        // runs.
        current_ = id;
        // Registered before espeak_Synth, because the callback may report the end before that call
        // returns.
        if (!failed) engine.owners.insert(id, this);
    }
    if (!failed) {
        const QByteArray name = voice ? voice->identifier.toUtf8() : QByteArray("en");
        espeak_SetVoiceByName(name.constData());
        // The length passed on includes the terminating zero, hence the + 1.
        const QByteArray utf8 = text.toUtf8();
        if (engine.output == Output::buffer) {
            // The guard's scope ends before espeak_Synth: while rendering, the callback locks the
            // same mutex on this very thread and would deadlock.
            std::lock_guard guard(engine.lock);
            engine.rendering = this;
        }
        // Plain text only: no SSML, no phoneme input.
        const espeak_ERROR result = espeak_Synth(utf8.constData(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr,
                                                 reinterpret_cast<void*>(static_cast<quintptr>(id)));
        failed = result != EE_OK;
        std::lock_guard guard(engine.lock);
        engine.rendering = nullptr;
        // Rendering reports no end of its own: it is over when espeak_Synth returns.
        if (failed || engine.output == Output::buffer) engine.owners.remove(id);
        if (!failed && engine.output == Output::buffer)
            QMetaObject::invokeMethod(this, [this, id] { finished(id); }, Qt::QueuedConnection);
    }
    if (failed) {
        // The flag belongs to the shared engine, so unavailability is reported once per process,
        // not once per synthesizer.
        if (!std::exchange(engine.reportedFailure, true))
            onUnavailable(engine.sampleRate <= 0 ? "espeak-ng could not start" : "espeak-ng has no audio output");
        // A failed utterance finishes too, and queued, so the caller has its number before
        // onFinish names it.
        QMetaObject::invokeMethod(this, [this, id] { finished(id); }, Qt::QueuedConnection);
    }
    return id;
}

void EspeakSynthesizer::stop() {
    const quint64 cut = std::exchange(current_, 0);
    if (!cut) return;
    EspeakEngine& engine = EspeakEngine::shared();
    QHash<quint64, EspeakSynthesizer*> cutOff;
    {
        std::lock_guard guard(engine.lock);
        // Cancelling stops the shared engine, so every utterance queued in it ends here.
        if (engine.owners.contains(cut)) cutOff = std::exchange(engine.owners, {});
    }
    if (!cutOff.isEmpty()) espeak_Cancel();
    cutOff.insert(cut, this);
    // Other synthesizers cut off here are notified as well; their current_ is cleared only when
    // their own finished() runs.
    for (auto it = cutOff.cbegin(); it != cutOff.cend(); ++it) {
        EspeakSynthesizer* owner = it.value();
        const quint64 id = it.key();
        QMetaObject::invokeMethod(owner, [owner, id] { owner->finished(id); }, Qt::QueuedConnection);
    }
}

void EspeakSynthesizer::finished(quint64 utterance) {
    // The call may arrive after a newer speak(): if 4 was stopped and 5 has begun, finished(4)
    // leaves current_ at 5 and still reports 4.
    if (current_ == utterance) current_ = 0;
    onFinish(utterance);
}

}  // namespace quillmore
