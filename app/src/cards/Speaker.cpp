/*
 * Reads one text aloud at a time and reports when speaking starts and ends. speak() silences the
 * current utterance, cleans and caps the new text, picks a voice and keeps the number the
 * synthesizer returns in current_. When the synthesizer reports an end, finished() compares that
 * number, so a late report about an earlier utterance changes nothing. Changes of state go through
 * setSpeaking(), which calls onChange only when the value differs.
 */
#include "cards/Speaker.h"

#include "base/Graphemes.h"
#include "base/Log.h"
#include "fields/LanguageGate.h"
#include "preferences/Settings.h"

#include <QTextBoundaryFinder>

#include <tuple>
#include <vector>

namespace quillmore {

namespace SpeechAccents {

QList<SpeechAccent> all() { return {SpeechAccent::us, SpeechAccent::gb}; }
// from() reads back what rawValue() writes, so the two must agree on "gb".
QString rawValue(SpeechAccent accent) { return accent == SpeechAccent::gb ? "gb" : "us"; }
QString label(SpeechAccent accent) { return accent == SpeechAccent::gb ? "British" : "American"; }
QString voiceLanguage(SpeechAccent accent) { return accent == SpeechAccent::gb ? "en-GB" : "en-US"; }
SpeechAccent from(const QString& raw) { return raw == "gb" ? SpeechAccent::gb : SpeechAccent::us; }

}  // namespace SpeechAccents

namespace {

// Grapheme boundaries of `text` from its start, at most `limit` + 1 of them.
std::vector<qsizetype> boundaries(const QString& text, qsizetype limit) {
    std::vector<qsizetype> found{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (static_cast<qsizetype>(found.size()) <= limit) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        found.push_back(next);
    }
    return found;
}

}  // namespace

Speaker::Speaker(std::unique_ptr<SpeechSynthesizer> synthesizer, Settings& settings, LanguageGate& languageGate,
                 QObject* parent)
    : QObject(parent), synthesizer_(std::move(synthesizer)), settings_(settings), languageGate_(languageGate) {
    synthesizer_->onFinish = [this](quint64 utterance) { finished(utterance); };
    synthesizer_->onUnavailable = [](const QString& problem) { Log::info("read aloud: " + problem); };
}

QString Speaker::clean(const QString& text) {
    const QString trimmed = text.trimmed();
    // One character past the cap is enough to tell that a text is too long: at most 4002 cuts are
    // found, so `count` stops at 4001 however long the text is.
    const std::vector<qsizetype> cuts = boundaries(trimmed, kMaxCharacters + 1);
    const qsizetype count = static_cast<qsizetype>(cuts.size()) - 1;
    if (count <= kMaxCharacters) return trimmed;
    // Searches back from the 4000th character to the 2002nd and keeps the sentence mark it finds:
    // a full stop at index 3499 cuts at cuts[3500], leaving 3500 characters.
    for (qsizetype index = kMaxCharacters - 1; index > 2000; --index) {
        const QStringView character = QStringView(trimmed).mid(cuts[index], cuts[index + 1] - cuts[index]);
        if (character == u"." || character == u"!" || character == u"?") return trimmed.left(cuts[index + 1]);
    }
    return trimmed.left(cuts[kMaxCharacters]);
}

QList<SpeechVoice> Speaker::voices(SpeechSynthesizer& synthesizer) {
    QList<SpeechVoice> kept;
    for (const SpeechVoice& voice : synthesizer.voices())
        if (voice.language.startsWith("en") && !voice.identifier.contains("eloquence") &&
            !voice.identifier.contains("speech.synthesis.voice") && !voice.novelty)
            kept.append(voice);
    return kept;
}

std::optional<SpeechVoice> Speaker::bestVoice(SpeechSynthesizer& synthesizer, SpeechAccent accent) {
    const QString wanted = SpeechAccents::voiceLanguage(accent);
    const std::optional<SpeechVoice> systemDefault = synthesizer.voiceFor(wanted);
    const QList<SpeechVoice> candidates = voices(synthesizer);
    if (candidates.isEmpty()) return systemDefault;
    // Tuples compare from left to right, so with en-GB wanted a plain en-GB voice beats an en-US
    // one of higher quality; quality counts only between voices that agree on the first field.
    const auto key = [&](const SpeechVoice& voice) {
        return std::tuple(voice.language == wanted, voice.quality,
                          systemDefault && voice.identifier == systemDefault->identifier);
    };
    const SpeechVoice* kept = &candidates.front();
    for (const SpeechVoice& voice : candidates)
        if (key(voice) > key(*kept)) kept = &voice;
    return *kept;
}

void Speaker::speak(const QString& text) {
    stop();
    const QString cleaned = clean(text);
    if (cleaned.isEmpty()) return;
    const SpeechAccent accent = SpeechAccents::from(settings_.speechAccent());
    std::optional<SpeechVoice> voice;
    const LanguageGate::Verdict verdict = languageGate_.verdict(cleaned);
    // When the synthesizer has no voice for that language, `voice` stays empty and the English
    // choice below takes over.
    if (verdict.kind == LanguageGate::Kind::other && !verdict.language.isEmpty())
        voice = synthesizer_->voiceFor(verdict.language);
    if (!voice) voice = bestVoice(*synthesizer_, accent);
    setSpeaking(true);
    current_ = synthesizer_->speak(cleaned, voice);
    Log::info(QString("read aloud: %1 chars, %2").arg(graphemeCount(cleaned)).arg(voice ? voice->name : "default voice"));
}

void Speaker::stop() {
    // Cleared before the synthesizer is stopped, so an end report caused by the stop no longer
    // matches in finished().
    current_.reset();
    if (synthesizer_->isSpeaking()) synthesizer_->stop();
    setSpeaking(false);
}

void Speaker::finished(quint64 utterance) {
    if (current_ != utterance) return;
    current_.reset();
    setSpeaking(false);
}

void Speaker::setSpeaking(bool speaking) {
    if (isSpeaking_ == speaking) return;
    isSpeaking_ = speaking;
    onChange(speaking);
}

}  // namespace quillmore
