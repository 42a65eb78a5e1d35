// Loading with the stated fallbacks for missing and wrongly typed values, and writing every
// assignment at once.
#include "preferences/Settings.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/PrivateFolder.h"
#include "preferences/KnownApps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace quillmore {
namespace {

// How a boolean key is read when its stored value is not a boolean.
enum class BoolReading {
    exact,    // a number is false at 0, a text reads as "true" or "false" does; else unreadable
    lenient,  // numbers and texts read as the platform's boolean reading; a missing key is false
    privacy,  // as exact, but an unreadable value is false: it never turns keeping or sending on
};

struct BoolKey {
    const char* key;
    bool fallback;
    BoolReading reading;
};

const BoolKey kBools[] = {
    {"paused", false, BoolReading::lenient},
    {"deepChecks", true, BoolReading::exact},
    {"saveSentences", true, BoolReading::privacy},
    {"showAIDiagnostics", false, BoolReading::exact},
    {"showActivity", true, BoolReading::exact},
    {"englishOnly", true, BoolReading::exact},
    {"practiceReminder", true, BoolReading::exact},
    {"streakReminder", true, BoolReading::exact},
    {"showNativeNotes", true, BoolReading::exact},
    {"explainInNativeLanguage", false, BoolReading::lenient},
    {"explainButton", true, BoolReading::exact},
    {"darkAppearance", false, BoolReading::exact},
    {"reduceMotion", false, BoolReading::exact},
    {"launchAtLoginDefaulted", false, BoolReading::lenient},
    {"automaticallyChecksForUpdates", true, BoolReading::privacy},
    {"chatFeedbackLive", true, BoolReading::exact},
    {"setupDone", false, BoolReading::exact},
    {"menuIntroduced", false, BoolReading::exact},
    {"tourShown", false, BoolReading::exact},
};

struct IntegerKey {
    const char* key;
    qint64 fallback;
};

const IntegerKey kIntegers[] = {
    {"practiceLength", 10},
    {"practiceReminderMinutes", 540},
    {"streakReminderMinutes", 1200},
};

struct StringKey {
    const char* key;
    const char* fallback;
};

const StringKey kStrings[] = {
    {"level", "B1"},         {"nativeLanguage", ""},        {"speechAccent", "us"},
    {"modelChoice", "auto"}, {"lastRewriteStyle", "natural"}, {"meetingMicrophone", ""},
    {"meetingMicrophoneName", ""}, {"settingsPane", ""},
};

const char* const kSets[] = {"disabledApps", "ignored", "mutedCategories"};

// A text read as a boolean the way the platform's preferences read one: "Y", "y", "T", "t" or a
// digit 1 to 9 at the start (after blanks and a sign) is true.
bool textAsBool(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith('+') || t.startsWith('-')) t = t.mid(1);
    while (t.startsWith('0') && t.size() > 1 && t.at(1).isDigit()) t = t.mid(1);
    if (t.isEmpty()) return false;
    const QChar c = t.at(0);
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Texts that say a boolean: the JSON words, yes and no, on and off, and numbers.
std::optional<bool> textBool(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "no" || t == "off") return false;
    bool number = false;
    const double n = t.toDouble(&number);
    if (number) return n != 0;
    return std::nullopt;
}

// None when the value says no boolean.
std::optional<bool> readBool(const QJsonValue& v, const BoolKey& key) {
    if (v.isBool()) return v.toBool();
    if (key.reading == BoolReading::lenient) {
        if (v.isDouble()) return v.toDouble() != 0;
        if (v.isString()) return textAsBool(v.toString());
        return false;
    }
    if (v.isDouble()) return v.toDouble() != 0;
    if (v.isString()) return textBool(v.toString());
    return std::nullopt;
}

// An integer, or a text that is one.
std::optional<qint64> integerOrItsText(const QJsonValue& v) {
    if (auto i = jsonInteger(v)) return i;
    if (!v.isString()) return std::nullopt;
    bool whole = false;
    const qint64 n = v.toString().trimmed().toLongLong(&whole);
    return whole ? std::optional<qint64>(n) : std::nullopt;
}

// The platform's string reading: texts as they are, numbers as their decimal text.
std::optional<QString> readString(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isBool()) return QString(v.toBool() ? "1" : "0");
    if (v.isDouble()) {
        if (auto i = jsonInteger(v)) return QString::number(*i);
        return QString::number(v.toDouble());
    }
    return std::nullopt;
}

// The texts of an array, or a lone text; `whole` is cleared when anything else was left out.
QSet<QString> readSet(const QJsonValue& v, bool& whole) {
    QSet<QString> out;
    whole = true;
    if (v.isString()) {
        out.insert(v.toString());
    } else if (v.isArray()) {
        for (const QJsonValue& element : v.toArray()) {
            if (element.isString())
                out.insert(element.toString());
            else
                whole = false;
        }
    } else {
        whole = v.isUndefined();
    }
    return out;
}

QJsonArray setArray(const QSet<QString>& set) {
    QStringList members(set.begin(), set.end());
    members.sort();
    return toJsonArray(members);
}

double readReal(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    if (v.isBool()) return v.toBool() ? 1 : 0;
    if (v.isString()) return v.toString().trimmed().toDouble();
    return 0;
}

// The moment `seconds` after 1970; a value past what a date can hold saturates instead of overflowing.
QDateTime dateFromSeconds(double seconds) {
    constexpr double kMaxMs = 8.64e15;  // the latest date JavaScript knows, far past any pause
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::min(seconds * 1000.0, kMaxMs)));
}

QString dataHome(const QProcessEnvironment& env) {
    const QString xdg = env.value("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + "/.local/share";
}

// Creates the folder private to the user; a folder that exists already is left as it is.
QString createPrivateFolder(const QString& path) {
    makePrivateFolders(path);
    return path;
}

std::function<std::optional<QString>()>& installedModelLookup() {
    static std::function<std::optional<QString>()> lookup;
    return lookup;
}

}  // namespace

Settings::Settings(QString file, QObject* parent) : QObject(parent), file_(std::move(file)) { load(); }

Settings& Settings::shared() {
    static Settings* instance = new Settings(supportDir() + "/settings.json");
    return *instance;
}

QString Settings::supportDirFor(const QProcessEnvironment& env) {
    const QString named = env.value("QUILLMORE_SUPPORT_DIR");
    if (!named.isEmpty()) return named;
    return dataHome(env) + "/Quillmore";
}

QString Settings::supportDir() {
    static const QString dir = createPrivateFolder(supportDirFor(QProcessEnvironment::systemEnvironment()));
    return dir;
}

QString Settings::modelsDir() {
    static const QString dir = createPrivateFolder(supportDir() + "/models");
    return dir;
}

void Settings::setInstalledModelLookup(std::function<std::optional<QString>()> lookup) {
    installedModelLookup() = std::move(lookup);
}

std::optional<QString> Settings::modelPath() {
    // The app's shipped models sit in share/quillmore/models beside its bin folder.
    const QString shipped = QCoreApplication::instance()
                                ? QCoreApplication::applicationDirPath() + "/../share/quillmore/models"
                                : QString();
    return modelPathIn(modelsDir(), shipped);
}

std::optional<QString> Settings::modelPathIn(const QString& modelsFolder, const QString& shippedFolder) {
    const QString named = qEnvironmentVariable("QUILLMORE_MODEL");
    if (!named.isEmpty()) return named;
    if (const auto& lookup = installedModelLookup()) {
        if (auto installed = lookup()) return installed;
    }
    if (auto found = firstModel(modelsFolder)) return found;
    if (!shippedFolder.isEmpty()) return firstModel(shippedFolder);
    return std::nullopt;
}

std::optional<QString> Settings::firstModel(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name.endsWith(".gguf") && !name.startsWith("mmproj")) names.append(name);
    if (names.isEmpty()) return std::nullopt;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return QDir(folder).filePath(names.first());
}

const QSet<QString>& Settings::defaultDenylist() { return KnownApps::neverChecked(); }

std::optional<QJsonObject> Settings::readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) return doc.object();
    return std::nullopt;
}

QString Settings::unreadableAside() const {
    QString aside = file_ + ".unreadable";
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = file_ + ".unreadable-" + QString::number(n);
    return aside;
}

std::optional<QJsonObject> Settings::readFile() {
    const QFileInfo info(file_);
    if (!info.exists() && !info.isSymLink()) return std::nullopt;
    if (auto read = readObject(file_)) return read;
    // Keep an unreadable file (or the folder in its place) for the user instead of overwriting
    // it at the next write.
    const QString aside = unreadableAside();
    if (QDir().rename(file_, aside)) {
        keptAside_ = aside;
        Log::info("settings: " + file_ + " could not be read; kept it as " + aside);
    } else {
        keptAside_.clear();
        Log::info("settings: " + file_ + " could not be read, nor kept aside");
    }
    return std::nullopt;
}

void Settings::load() {
    const QFileInfo info(file_);
    const bool existed = info.exists() || info.isSymLink();
    if (auto read = readFile()) {
        stored_ = std::move(*read);
    } else if (!existed) {
        // A file gone while its last good copy is there is no first launch: the copy comes back
        // instead of the first-run setup writing defaults over it.
        if (auto lastGood = readObject(lastGoodFile())) {
            stored_ = std::move(*lastGood);
            recovery_ = Recovery{QString(), true, true, {}, false};
            Log::info("settings: " + file_ + " was missing; restored the last good settings from " + lastGoodFile());
            save();
        }
    } else {
        Recovery recovery{keptAside_, false, false, {}, false};
        if (auto lastGood = readObject(lastGoodFile())) {
            stored_ = std::move(*lastGood);
            recovery.restored = true;
            Log::info("settings: restored the last good settings from " + lastGoodFile());
        } else {
            // Which applications were excluded is lost with the file: none is checked until the
            // user resumes checking.
            stored_.insert("paused", true);
            stored_.remove("pausedUntil");
            Log::info("settings: no last good settings to restore; checking is paused");
        }
        // The file was there, so this is not the first launch: the login item keeps the user's
        // choice (its autostart entry, or its absence) instead of being switched on again.
        stored_.insert("launchAtLoginDefaulted", true);
        recovery_ = recovery;
        save();
    }
    // Every value that can be read is kept; what cannot is replaced below by what was used.
    QJsonObject unread;
    for (const BoolKey& k : kBools) {
        const QJsonValue v = stored_.value(k.key);
        if (v.isUndefined()) {
            bools_.insert(k.key, k.reading == BoolReading::lenient ? false : k.fallback);
            continue;
        }
        const std::optional<bool> read = readBool(v, k);
        const bool value = read.value_or(k.reading == BoolReading::privacy ? false : k.fallback);
        bools_.insert(k.key, value);
        if (!read) unread.insert(k.key, value);
    }
    for (const IntegerKey& k : kIntegers) {
        const QJsonValue v = stored_.value(k.key);
        const std::optional<qint64> read = integerOrItsText(v);
        integers_.insert(k.key, read.value_or(k.fallback));
        if (!read && !v.isUndefined()) unread.insert(k.key, k.fallback);
    }
    for (const StringKey& k : kStrings) {
        const QJsonValue v = stored_.value(k.key);
        const std::optional<QString> read = readString(v);
        strings_.insert(k.key, read.value_or(k.fallback));
        if (!read && !v.isUndefined()) unread.insert(k.key, k.fallback);
    }
    for (const char* k : kSets) {
        bool whole = true;
        const QSet<QString> read = readSet(stored_.value(k), whole);
        sets_.insert(k, read);
        if (!whole) unread.insert(k, setArray(read));
    }
    // Which applications were excluded is unknown: none is checked until the user resumes.
    const bool pause = unread.contains("disabledApps") && !stored_.value("disabledApps").isArray();
    if (pause) bools_.insert("paused", true);

    const QJsonValue tones = stored_.value("appTones");
    if (tones.isObject()) {
        const QJsonObject object = tones.toObject();
        QJsonObject kept;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString()) continue;
            appTones_.insert(it.key(), it.value().toString());
            kept.insert(it.key(), it.value());
        }
        if (kept.size() != object.size()) unread.insert("appTones", kept);
    } else if (!tones.isUndefined()) {
        unread.insert("appTones", QJsonObject());
    }
    if (!unread.isEmpty()) keepReadValues(unread, pause);

    const double until = readReal(stored_.value("pausedUntil"));
    if (until > 0) pausedUntil_ = dateFromSeconds(until);
    const QJsonValue checked = stored_.value("lastUpdateCheck");
    if (checked.isDouble() && checked.toDouble() > 0)
        lastUpdateCheck_ = dateFromSeconds(checked.toDouble());
}

void Settings::write(const QString& key, const std::optional<QJsonValue>& value) {
    // Another copy of the app, or a person, may have changed other keys since this one read the
    // file: change only this key in what the file holds now.
    if (auto onDisk = readFile()) stored_ = std::move(*onDisk);
    if (value)
        stored_.insert(key, *value);
    else
        stored_.remove(key);
    save();
}

void Settings::save() {
    makePrivateFolders(QFileInfo(file_).absolutePath());
    const QByteArray bytes = QJsonDocument(stored_).toJson(QJsonDocument::Indented);
    // The file, then its last good copy, each replaced whole: one of the two is always readable.
    for (const QString& path : {file_, lastGoodFile()}) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return;
        out.write(bytes);
        if (!out.commit()) return;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void Settings::keepReadValues(const QJsonObject& used, bool pause) {
    // The file as it was is kept for the user; the file itself gets the values used, so that
    // the next launch reads the same settings and the user is told once.
    const QString aside = unreadableAside();
    const bool kept = QFile::copy(file_, aside);
    if (kept) QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner);
    QStringList keys = used.keys();
    Log::info("settings: values that could not be read: " + keys.join(", ") + (kept ? "; kept the file as " + aside : QString()));
    for (auto it = used.begin(); it != used.end(); ++it) stored_.insert(it.key(), it.value());
    if (pause) {
        stored_.insert("paused", true);
        stored_.remove("pausedUntil");
    }
    recovery_ = Recovery{kept ? aside : QString(), false, false, std::move(keys), pause};
    save();
}

std::optional<Settings::Recovery> Settings::takeRecovery() { return std::exchange(recovery_, std::nullopt); }

void Settings::assignBool(const QString& key, bool value) {
    emit willChange(key);
    bools_.insert(key, value);
    write(key, value);
    emit changed(key);
}

void Settings::assignInteger(const QString& key, qint64 value) {
    emit willChange(key);
    integers_.insert(key, value);
    write(key, value);
    emit changed(key);
}

void Settings::assignString(const QString& key, const QString& value) {
    emit willChange(key);
    strings_.insert(key, value);
    write(key, value);
    emit changed(key);
}

void Settings::assignSet(const QString& key, const QSet<QString>& value) {
    emit willChange(key);
    sets_.insert(key, value);
    write(key, setArray(value));
    emit changed(key);
}

void Settings::setPaused(bool value) {
    assignBool("paused", value);
    if (!value) setPausedUntil(std::nullopt);
}

void Settings::setPausedUntil(std::optional<QDateTime> value) {
    emit willChange("pausedUntil");
    pausedUntil_ = value;
    write("pausedUntil", value ? QJsonValue(static_cast<double>(value->toMSecsSinceEpoch()) / 1000.0) : QJsonValue(0));
    emit changed("pausedUntil");
}

void Settings::setLastUpdateCheck(std::optional<QDateTime> value) {
    emit willChange("lastUpdateCheck");
    lastUpdateCheck_ = value;
    write("lastUpdateCheck", value ? QJsonValue(static_cast<double>(value->toMSecsSinceEpoch()) / 1000.0) : QJsonValue(0));
    emit changed("lastUpdateCheck");
}

void Settings::setAppTones(const QHash<QString, QString>& value) {
    emit willChange("appTones");
    appTones_ = value;
    QJsonObject object;
    for (auto it = value.begin(); it != value.end(); ++it) object.insert(it.key(), it.value());
    write("appTones", object);
    emit changed("appTones");
}

std::optional<QString> Settings::reminderHandledDay(const QString& kind) const {
    const QJsonValue v = stored_.value("reminderHandledDay." + kind);
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

void Settings::setReminderHandledDay(const QString& kind, const std::optional<QString>& day) {
    const QString key = "reminderHandledDay." + kind;
    emit willChange(key);
    write(key, day ? std::optional<QJsonValue>(*day) : std::nullopt);
    emit changed(key);
}

std::optional<QJsonValue> Settings::value(const QString& key) const {
    if (!stored_.contains(key)) return std::nullopt;
    return stored_.value(key);
}

void Settings::setValue(const QString& key, const std::optional<QJsonValue>& value) {
    emit willChange(key);
    write(key, value);
    emit changed(key);
}

std::optional<QJsonObject> Settings::chatRecords() const {
    const QJsonValue v = stored_.value("chatRecords");
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

void Settings::setChatRecords(const QJsonObject& records) {
    emit willChange("chatRecords");
    write("chatRecords", records);
    emit changed("chatRecords");
}

bool Settings::glassSurfaces() const {
    const QJsonValue v = stored_.value("glassSurfaces");
    return v.isBool() ? v.toBool() : true;
}

QSet<QString> Settings::accessHintsShown() const {
    const QJsonValue v = stored_.value("accessHintsShown");
    if (!v.isArray()) return {};
    QSet<QString> entries;
    for (const QJsonValue& entry : v.toArray()) {
        if (!entry.isString()) return {};
        entries.insert(entry.toString());
    }
    return entries;
}

void Settings::setAccessHintsShown(const QSet<QString>& entries) {
    QStringList sorted(entries.begin(), entries.end());
    sorted.sort();
    assignStored("accessHintsShown", QJsonValue(QJsonArray::fromStringList(sorted)));
}

qint64 Settings::meetingCheckChars() const { return jsonInteger(stored_.value("meetingCheckChars")).value_or(0); }

bool Settings::meetingCheckEachSentence() const {
    const QJsonValue v = stored_.value("meetingCheckEachSentence");
    return v.isBool() && v.toBool();
}

double Settings::meetingModelLoad() const {
    const QJsonValue v = stored_.value("meetingModelLoad");
    return v.isDouble() ? v.toDouble() : 0;
}

void Settings::setMeetingCheckChars(qint64 value) { assignStored("meetingCheckChars", QJsonValue(value)); }
void Settings::setMeetingCheckEachSentence(bool value) { assignStored("meetingCheckEachSentence", QJsonValue(value)); }
void Settings::setMeetingModelLoad(double value) { assignStored("meetingModelLoad", QJsonValue(value)); }

void Settings::assignStored(const QString& key, const QJsonValue& value) {
    emit willChange(key);
    write(key, value);
    emit changed(key);
}

}  // namespace quillmore
