// The app's preferences: typed values kept in settings.json in the data folder under their
// literal keys, written back at every assignment (merged into the file as it is on disk, so no
// writer loses another's key), with a signal before and after each change.
// Also the data folder, the models folder and the lookup of the model file the engine loads.
// Used on the main thread only.
#pragma once

#include "preferences/Tone.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class Workspace;

class Settings : public QObject {
    Q_OBJECT

public:
    // A store over `file` (created at the first assignment); the app uses shared().
    explicit Settings(QString file, QObject* parent = nullptr);

    static Settings& shared();

    // The data folder: QUILLMORE_SUPPORT_DIR when set and not empty, else
    // $XDG_DATA_HOME/Quillmore; created (private to the user) at first use, fixed afterwards.
    static QString supportDir();
    static QString supportDirFor(const QProcessEnvironment& env);
    // <data folder>/models, created at first use.
    static QString modelsDir();
    // The model file the engine should load, worked out anew at every call: QUILLMORE_MODEL, the
    // model management's installed model, the first model file of the models folder, the first
    // of the app's shipped models folder; none when there is none.
    static std::optional<QString> modelPath();
    // The same lookup with the given models folder and shipped models folder.
    static std::optional<QString> modelPathIn(const QString& modelsFolder, const QString& shippedFolder);
    // Set by the model management: the installed model its catalog selects.
    static void setInstalledModelLookup(std::function<std::optional<QString>()> lookup);
    // First "*.gguf" entry of `folder` by name, skipping "mmproj*"; none when there is none.
    static std::optional<QString> firstModel(const QString& folder);
    // Applications that are never checked.
    static const QSet<QString>& defaultDenylist();

    bool paused() const { return bools_.value("paused"); }
    void setPaused(bool value);
    std::optional<QDateTime> pausedUntil() const { return pausedUntil_; }
    void setPausedUntil(std::optional<QDateTime> value);
    bool deepChecks() const { return bools_.value("deepChecks"); }
    void setDeepChecks(bool value) { assignBool("deepChecks", value); }
    QString level() const { return strings_.value("level"); }
    void setLevel(const QString& value) { assignString("level", value); }
    QString nativeLanguage() const { return strings_.value("nativeLanguage"); }
    void setNativeLanguage(const QString& value) { assignString("nativeLanguage", value); }
    QSet<QString> disabledApps() const { return sets_.value("disabledApps"); }
    void setDisabledApps(const QSet<QString>& value) { assignSet("disabledApps", value); }
    QSet<QString> ignored() const { return sets_.value("ignored"); }
    void setIgnored(const QSet<QString>& value) { assignSet("ignored", value); }
    QSet<QString> mutedCategories() const { return sets_.value("mutedCategories"); }
    void setMutedCategories(const QSet<QString>& value) { assignSet("mutedCategories", value); }
    bool saveSentences() const { return bools_.value("saveSentences"); }
    void setSaveSentences(bool value) { assignBool("saveSentences", value); }
    qint64 practiceLength() const { return integers_.value("practiceLength"); }
    void setPracticeLength(qint64 value) { assignInteger("practiceLength", value); }
    bool showAIDiagnostics() const { return bools_.value("showAIDiagnostics"); }
    void setShowAIDiagnostics(bool value) { assignBool("showAIDiagnostics", value); }
    bool showActivity() const { return bools_.value("showActivity"); }
    void setShowActivity(bool value) { assignBool("showActivity", value); }
    bool englishOnly() const { return bools_.value("englishOnly"); }
    void setEnglishOnly(bool value) { assignBool("englishOnly", value); }
    bool practiceReminder() const { return bools_.value("practiceReminder"); }
    void setPracticeReminder(bool value) { assignBool("practiceReminder", value); }
    qint64 practiceReminderMinutes() const { return integers_.value("practiceReminderMinutes"); }
    void setPracticeReminderMinutes(qint64 value) { assignInteger("practiceReminderMinutes", value); }
    bool streakReminder() const { return bools_.value("streakReminder"); }
    void setStreakReminder(bool value) { assignBool("streakReminder", value); }
    qint64 streakReminderMinutes() const { return integers_.value("streakReminderMinutes"); }
    void setStreakReminderMinutes(qint64 value) { assignInteger("streakReminderMinutes", value); }
    bool showNativeNotes() const { return bools_.value("showNativeNotes"); }
    void setShowNativeNotes(bool value) { assignBool("showNativeNotes", value); }
    bool explainInNativeLanguage() const { return bools_.value("explainInNativeLanguage"); }
    void setExplainInNativeLanguage(bool value) { assignBool("explainInNativeLanguage", value); }
    bool explainButton() const { return bools_.value("explainButton"); }
    void setExplainButton(bool value) { assignBool("explainButton", value); }
    QString speechAccent() const { return strings_.value("speechAccent"); }
    void setSpeechAccent(const QString& value) { assignString("speechAccent", value); }
    QString modelChoice() const { return strings_.value("modelChoice"); }
    void setModelChoice(const QString& value) { assignString("modelChoice", value); }
    QHash<QString, QString> appTones() const { return appTones_; }
    void setAppTones(const QHash<QString, QString>& value);
    QString lastRewriteStyle() const { return strings_.value("lastRewriteStyle"); }
    void setLastRewriteStyle(const QString& value) { assignString("lastRewriteStyle", value); }
    // The microphone chosen for meetings (its uid, empty for Automatic) and its name then.
    QString meetingMicrophone() const { return strings_.value("meetingMicrophone"); }
    void setMeetingMicrophone(const QString& value) { assignString("meetingMicrophone", value); }
    QString meetingMicrophoneName() const { return strings_.value("meetingMicrophoneName"); }
    void setMeetingMicrophoneName(const QString& value) { assignString("meetingMicrophoneName", value); }
    // The settings window's last pane, as stored (empty when nothing is).
    QString settingsPane() const { return strings_.value("settingsPane"); }
    void setSettingsPane(const QString& value) { assignString("settingsPane", value); }

    // What loading did with a settings file it could not read whole: where the file was kept,
    // and whether the last good settings (kept beside the file at every write) took its place.
    // A file that could not be read at all (garbage, cut short, no JSON object, a folder or an
    // unreadable file in its place) without a good copy pauses checking, so that no application
    // the user had excluded is checked; so does a list of excluded applications that is no list.
    // A missing file beside a good copy is restored from it. Values that could not be read are
    // named; the others are kept, and a privacy setting that could not be read is off.
    struct Recovery {
        QString keptAs;  // empty when the file could not be kept aside, and for a missing file
        bool restored = false;
        bool missing = false;     // the file was not there; the good copy was
        QStringList unreadKeys;   // keys whose values could not be read (wholly)
        bool paused = false;      // of unread values: checking was paused for them
    };
    // Given once: the first call after such a load has it, later calls have none.
    std::optional<Recovery> takeRecovery();
    // The copy of the last settings read or written whole: settings.json.last-good beside the file.
    QString lastGoodFile() const { return file_ + ".last-good"; }

    // Whether the first launch has switched the login item on.
    bool launchAtLoginDefaulted() const { return bools_.value("launchAtLoginDefaulted"); }
    void setLaunchAtLoginDefaulted(bool value) { assignBool("launchAtLoginDefaulted", value); }

    // The first-run setup's own: whether it is done, whether a first run has opened the menu
    // panel once, and whether the tour of an earlier version was shown (only read).
    bool setupDone() const { return bools_.value("setupDone"); }
    void setSetupDone(bool value) { assignBool("setupDone", value); }
    bool menuIntroduced() const { return bools_.value("menuIntroduced"); }
    void setMenuIntroduced(bool value) { assignBool("menuIntroduced", value); }
    bool tourShown() const { return bools_.value("tourShown"); }

    // The updater's own: whether it checks by itself, and when it last checked (seconds since 1970).
    bool automaticallyChecksForUpdates() const { return bools_.value("automaticallyChecksForUpdates"); }
    void setAutomaticallyChecksForUpdates(bool value) { assignBool("automaticallyChecksForUpdates", value); }
    std::optional<QDateTime> lastUpdateCheck() const { return lastUpdateCheck_; }
    void setLastUpdateCheck(std::optional<QDateTime> value);

    // Used where the desktop's settings portal does not answer.
    bool darkAppearance() const { return bools_.value("darkAppearance"); }
    void setDarkAppearance(bool value) { assignBool("darkAppearance", value); }
    bool reduceMotion() const { return bools_.value("reduceMotion"); }
    void setReduceMotion(bool value) { assignBool("reduceMotion", value); }

    // Whether the practice chat shows its coaching after every answer (else only at the end).
    bool chatFeedbackLive() const { return bools_.value("chatFeedbackLive"); }
    void setChatFeedbackLive(bool value) { assignBool("chatFeedbackLive", value); }
    // "chatRecords" as stored, when it is an object; the chat reads its records from it.
    std::optional<QJsonObject> chatRecords() const;
    void setChatRecords(const QJsonObject& records);

    // "glassSurfaces", read from the store each time: a stored boolean, else true.
    bool glassSurfaces() const;

    // "accessHintsShown": "<app id>|<level>" of each access hint already shown; empty when the
    // key is absent or not an array of texts. Written whole.
    QSet<QString> accessHintsShown() const;
    void setAccessHintsShown(const QSet<QString>& entries);

    // "reminderHandledDay.<kind>": the day key of the last day a reminder was dealt with; none
    // when absent or not a text. Setting none removes the key.
    std::optional<QString> reminderHandledDay(const QString& kind) const;
    void setReminderHandledDay(const QString& kind, const std::optional<QString>& day);

    // A global shortcut's binding under its key ("hotkey.checkSelection" …) as stored, of any
    // type; none when absent. Setting none removes the key.
    std::optional<QJsonValue> hotkey(const QString& key) const { return value(key); }
    void setHotkey(const QString& key, const std::optional<QJsonValue>& value) { setValue(key, value); }

    // The value under `key` as stored, of any type, for features that check its type themselves
    // (the shortcuts, live subtitles); none when absent. Setting none removes the key.
    std::optional<QJsonValue> value(const QString& key) const;
    void setValue(const QString& key, const std::optional<QJsonValue>& value);

    // How the meeting analysis paces and cuts its work, read from the store each time (no window
    // writes them): "meetingCheckChars" (an integer, else 0), "meetingCheckEachSentence" (a
    // boolean, else false) and "meetingModelLoad" (a number, else 0).
    qint64 meetingCheckChars() const;
    void setMeetingCheckChars(qint64 value);
    bool meetingCheckEachSentence() const;
    void setMeetingCheckEachSentence(bool value);
    double meetingModelLoad() const;
    void setMeetingModelLoad(double value);

    // Per-application tone: the user's choice, else the built-in default, else "neutral".
    QString tone(const std::optional<QString>& app) const;
    void setTone(Tone tone, const QString& app);
    // A display name for an application identity: the running application's name, else the
    // installed application's name, else the identity itself.
    static QString appName(const QString& app, Workspace& workspace);

    // The stored document as last written or read (what settings.json holds).
    const QJsonObject& stored() const { return stored_; }

signals:
    // Announced before the property under `key` takes its new value.
    void willChange(const QString& key);
    // Announced once it has.
    void changed(const QString& key);

private:
    void load();
    // The file's document; none when there is no file or it cannot be read (then it is moved aside).
    std::optional<QJsonObject> readFile();
    // The first free name beside the file for keeping a copy the user may want back.
    QString unreadableAside() const;
    static std::optional<QJsonObject> readObject(const QString& path);
    // Stores one key (none removes it) into the file as it is now, then writes it atomically.
    void write(const QString& key, const std::optional<QJsonValue>& value);
    void save();
    // Writes the values used in place of those in `used`, keeping the file as it was aside;
    // `pause` pauses checking as well.
    void keepReadValues(const QJsonObject& used, bool pause);
    void assignBool(const QString& key, bool value);
    void assignInteger(const QString& key, qint64 value);
    void assignString(const QString& key, const QString& value);
    void assignSet(const QString& key, const QSet<QString>& value);
    // A key read from the stored document each time: stored with the change signals around it.
    void assignStored(const QString& key, const QJsonValue& value);

    QString file_;
    QJsonObject stored_;
    QString keptAside_;  // where readFile() last moved an unreadable file
    std::optional<Recovery> recovery_;
    QHash<QString, bool> bools_;
    QHash<QString, qint64> integers_;
    QHash<QString, QString> strings_;
    QHash<QString, QSet<QString>> sets_;
    std::optional<QDateTime> pausedUntil_;
    std::optional<QDateTime> lastUpdateCheck_;
    QHash<QString, QString> appTones_;
};

}  // namespace quillmore
