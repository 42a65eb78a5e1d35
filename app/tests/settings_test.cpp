// The settings store: defaults, stored types and their fallbacks, writes, change signals, the
// data and models folders and the model-file lookup.
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quillmore;

namespace {

// Gives each test its own folder with one settings file. A `Settings` object reads its file when
// it is built, so `store` has to come before it, and a second object on the same path plays the
// next launch. Its companions, the last good copy and files moved aside, lie beside it under the
// same name with a suffix.
class SettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("settings.json"); }

    // Replaces the whole file and goes around `Settings`, so neither a change signal nor a new
    // last good copy comes from it.
    void store(const char* json) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }

    // Reads the file itself, to tell what was written from what an object merely holds in memory.
    // A missing file or one that does not parse gives an empty object, in which each key is
    // undefined.
    QJsonObject onDisk() const {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    QTemporaryDir dir;
};

// Makes an empty file, enough for the model lookup tests, which go by the name. An existing file
// would be emptied.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST_F(SettingsTest, EmptyStoreHasTheDefaultsAndWritesNothing) {
    Settings s(path());
    EXPECT_FALSE(s.paused());
    EXPECT_FALSE(s.pausedUntil());
    EXPECT_TRUE(s.deepChecks());
    EXPECT_EQ(s.level(), "B1");
    EXPECT_EQ(s.nativeLanguage(), "");
    EXPECT_TRUE(s.disabledApps().isEmpty());
    EXPECT_TRUE(s.ignored().isEmpty());
    EXPECT_TRUE(s.mutedCategories().isEmpty());
    EXPECT_TRUE(s.saveSentences());
    EXPECT_EQ(s.practiceLength(), 10);
    EXPECT_FALSE(s.showAIDiagnostics());
    EXPECT_TRUE(s.showActivity());
    EXPECT_TRUE(s.englishOnly());
    EXPECT_TRUE(s.practiceReminder());
    EXPECT_EQ(s.practiceReminderMinutes(), 540);
    EXPECT_TRUE(s.streakReminder());
    EXPECT_EQ(s.streakReminderMinutes(), 1200);
    EXPECT_TRUE(s.showNativeNotes());
    EXPECT_FALSE(s.explainInNativeLanguage());
    EXPECT_TRUE(s.explainButton());
    EXPECT_EQ(s.speechAccent(), "us");
    EXPECT_EQ(s.modelChoice(), "auto");
    EXPECT_TRUE(s.appTones().isEmpty());
    EXPECT_EQ(s.lastRewriteStyle(), "natural");
    EXPECT_TRUE(s.glassSurfaces());
    // Building the object and reading its values must not create the file, since its absence is
    // what marks a first launch.
    EXPECT_FALSE(QFile::exists(path()));
}

// A value of another type is read wherever it says something; one element that says nothing is
// left out of its list, not the list with it.
TEST_F(SettingsTest, WronglyTypedValuesKeepWhatCanBeRead) {
    // Texts such as "no" and "false" are read as booleans in most places here and "20" as a
    // number, and a lone "spelling" counts as a list of one. A fraction of minutes and a level
    // inside a list say nothing usable and fall back to 1200 and "B1". `glassSurfaces` differs:
    // the text "no" leaves it on.
    store(R"({"deepChecks":"no","practiceLength":"20","streakReminderMinutes":1.5,"level":["C1"],
              "disabledApps":["org.gnome.Evolution",1],"mutedCategories":"spelling",
              "appTones":{"slack":"formal","x":2},"saveSentences":0,"englishOnly":"false",
              "showActivity":0,"practiceReminder":"TRUE","glassSurfaces":"no"})");
    Settings s(path());
    EXPECT_FALSE(s.deepChecks());
    EXPECT_EQ(s.practiceLength(), 20);
    EXPECT_EQ(s.streakReminderMinutes(), 1200);
    EXPECT_EQ(s.level(), "B1");
    EXPECT_EQ(s.disabledApps(), QSet<QString>{"org.gnome.Evolution"});
    EXPECT_EQ(s.mutedCategories(), QSet<QString>{"spelling"});
    EXPECT_EQ(s.appTones(), (QHash<QString, QString>{{"slack", "formal"}}));
    EXPECT_FALSE(s.saveSentences());
    EXPECT_FALSE(s.englishOnly());
    EXPECT_FALSE(s.showActivity());
    EXPECT_TRUE(s.practiceReminder());
    EXPECT_TRUE(s.glassSurfaces());
    EXPECT_FALSE(s.paused()) << "the excluded applications are known";
    const auto recovery = s.takeRecovery();
    ASSERT_TRUE(recovery) << "the user is told";
    // Sorted by name. A list that lost one element is named too, although its other elements are
    // used; values that could be converted, like "20", are not.
    EXPECT_EQ(recovery->unreadKeys, (QStringList{"appTones", "disabledApps", "level", "streakReminderMinutes"}));
    EXPECT_FALSE(recovery->paused);
    EXPECT_EQ(recovery->keptAs, path() + ".unreadable");
    QFile kept(path() + ".unreadable");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("\"org.gnome.Evolution\",1")) << "the file as it was is kept";
    // The values used are written: the next launch reads the same and has nothing to tell.
    Settings again(path());
    // Had the load not written its result, the same file would be found at fault again and the
    // user told at each launch.
    EXPECT_FALSE(again.takeRecovery());
    EXPECT_EQ(again.disabledApps(), QSet<QString>{"org.gnome.Evolution"});
    EXPECT_EQ(again.practiceLength(), 20);
    EXPECT_FALSE(again.saveSentences());
}

// A privacy setting that says nothing is off, never its default of on; a list of excluded
// applications that is no list pauses checking, as a lost file does.
TEST_F(SettingsTest, UnreadableValuesTurnNoPrivacySettingOn) {
    // `on` returns what must not come out true: the privacy setting being on or, for the list of
    // excluded applications, checking not being paused. `paused` is what the recovery should
    // report.
    const struct {
        const char* json;
        std::function<bool(const Settings&)> on;
        bool paused;
    } cases[] = {
        {R"({"saveSentences":"maybe"})", [](const Settings& s) { return s.saveSentences(); }, false},
        {R"({"saveSentences":[true]})", [](const Settings& s) { return s.saveSentences(); }, false},
        {R"({"automaticallyChecksForUpdates":{}})", [](const Settings& s) { return s.automaticallyChecksForUpdates(); }, false},
        {R"({"disabledApps":7})", [](const Settings& s) { return !s.paused(); }, true},
        {R"({"disabledApps":{"org.gnome.Evolution":true}})", [](const Settings& s) { return !s.paused(); }, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        const QString file = home.filePath("settings.json");
        {
            // The inner block closes the file, so its content is on disk before the settings read
            // it.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.json);
        }
        Settings s(file);
        EXPECT_FALSE(c.on(s)) << c.json;
        const auto recovery = s.takeRecovery();
        ASSERT_TRUE(recovery) << c.json;
        EXPECT_EQ(recovery->paused, c.paused) << c.json;
        // A new object reads the file again, so this shows that the cautious value was stored and
        // not just used for the first load.
        EXPECT_FALSE(c.on(Settings(file))) << c.json << ": still off at the next launch";
    }
    // "maybe" is neither yes nor no. This setting guards nothing private, so its default of on
    // applies.
    store(R"({"deepChecks":"maybe"})");
    EXPECT_TRUE(Settings(path()).deepChecks()) << "any other setting takes its default";
}

// A missing file beside a good copy is no first launch: the copy comes back, once told.
TEST_F(SettingsTest, AMissingFileComesBackFromTheLastGoodSettings) {
    {
        // The setters write the file and keep the last good copy beside it, which the removal
        // below leaves in place.
        Settings first(path());
        first.setDisabledApps({"org.gnome.Evolution"});
        first.setSaveSentences(false);
        first.setSetupDone(true);
    }
    ASSERT_TRUE(QFile::remove(path()));
    Settings s(path());
    EXPECT_TRUE(s.setupDone()) << "no first-run setup over the good copy";
    EXPECT_EQ(s.disabledApps(), QSet<QString>{"org.gnome.Evolution"});
    EXPECT_FALSE(s.saveSentences());
    const auto recovery = s.takeRecovery();
    ASSERT_TRUE(recovery);
    // Tells this case from an unreadable file: there is nothing that could have been moved aside,
    // yet settings were lost and brought back.
    EXPECT_TRUE(recovery->missing);
    EXPECT_TRUE(recovery->restored);
    // The load writes the restored settings at once, which is why the next object finds a normal
    // file and has nothing to report.
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_FALSE(Settings(path()).takeRecovery()) << "told once";
}

TEST_F(SettingsTest, StoredValuesOfTheRightTypeAreRead) {
    store(R"({"deepChecks":false,"practiceLength":25,"level":"C1","nativeLanguage":"Polish",
              "ignored":["spelling|teh"],"appTones":{"slack":"formal"},"glassSurfaces":false,
              "paused":"YES","explainInNativeLanguage":1,"speechAccent":7})");
    Settings s(path());
    EXPECT_FALSE(s.deepChecks());
    EXPECT_EQ(s.practiceLength(), 25);
    EXPECT_EQ(s.level(), "C1");
    EXPECT_EQ(s.nativeLanguage(), "Polish");
    EXPECT_EQ(s.ignored(), QSet<QString>{"spelling|teh"});
    EXPECT_EQ(s.appTones().value("slack"), "formal");
    EXPECT_FALSE(s.glassSurfaces());
    // These two take any value the platform reads as a boolean, and texts take numbers.
    EXPECT_TRUE(s.paused());
    EXPECT_TRUE(s.explainInNativeLanguage());
    EXPECT_EQ(s.speechAccent(), "7");
}

TEST_F(SettingsTest, PausedUntilReadsOnlyPositiveSeconds) {
    // The file holds seconds and the expected values are milliseconds: 1700000000.5 becomes
    // 1700000000500. Zero is what unpausing stores, so it has to read as no end. 1e300 would
    // overflow a 64-bit integer and is capped at 8.64e15 milliseconds, which is 100 million days.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {R"({"pausedUntil":0})", std::nullopt},
        {R"({"pausedUntil":-5})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"pausedUntil":1700000000.5})", 1700000000500},
        {R"({"pausedUntil":"1700000000"})", 1700000000000},
        {R"({"pausedUntil":1e300})", 8'640'000'000'000'000},
    };
    for (auto [json, expected] : cases) {
        store(json);
        Settings s(path());
        if (expected)
            EXPECT_EQ(s.pausedUntil().value().toMSecsSinceEpoch(), *expected) << json;
        else
            EXPECT_FALSE(s.pausedUntil()) << json;
    }
}

TEST_F(SettingsTest, AssignmentsWriteTheirStoredFormAtOnce) {
    Settings s(path());
    s.setPracticeLength(10);  // unchanged, still written
    EXPECT_EQ(onDisk().value("practiceLength"), QJsonValue(10));
    // A set has no order, so the file is checked for the count alone and the members are compared
    // after reading them back as a set.
    s.setDisabledApps({"b", "a", "c"});
    const QJsonArray members = onDisk().value("disabledApps").toArray();
    EXPECT_EQ(members.size(), 3);
    s.setPausedUntil(QDateTime::fromMSecsSinceEpoch(1'700'000'000'250));
    // The quarter second survives as a fraction: 1700000000250 milliseconds are stored as
    // 1700000000.25 seconds.
    EXPECT_DOUBLE_EQ(onDisk().value("pausedUntil").toDouble(), 1700000000.25);
    s.setLevel("C2");

    Settings again(path());
    EXPECT_EQ(again.disabledApps(), (QSet<QString>{"a", "b", "c"}));
    EXPECT_EQ(again.pausedUntil().value().toMSecsSinceEpoch(), 1'700'000'000'250);
    EXPECT_EQ(again.level(), "C2");
}

TEST_F(SettingsTest, UnpausingClearsTheEndOfThePause) {
    Settings s(path());
    // Not paused before either, yet both keys are written. Zero stands for "no end" in the file;
    // the key is not removed.
    s.setPaused(false);
    EXPECT_EQ(onDisk().value("paused"), QJsonValue(false));
    EXPECT_EQ(onDisk().value("pausedUntil"), QJsonValue(0));

    s.setPausedUntil(QDateTime::fromSecsSinceEpoch(1'800'000'000));
    // Pausing leaves an end that was set before it, so a timed pause can store the end first.
    // Unpausing clears it, or a stale end would be attached to the next pause.
    s.setPaused(true);
    EXPECT_TRUE(s.pausedUntil());
    s.setPaused(false);
    EXPECT_FALSE(s.pausedUntil());
    EXPECT_EQ(onDisk().value("pausedUntil"), QJsonValue(0));
}

TEST_F(SettingsTest, ChangesAreAnnouncedBeforeAndAfter) {
    Settings s(path());
    QStringList events;
    // The handler reads the level through the object, so the events show the order: the old "B1"
    // is still in place at `willChange` and the new "C1" at `changed`.
    QObject::connect(&s, &Settings::willChange, [&](const QString& key) {
        events << "will " + key + "=" + s.level();
    });
    QObject::connect(&s, &Settings::changed, [&](const QString& key) { events << "did " + key + "=" + s.level(); });
    s.setLevel("C1");
    EXPECT_EQ(events, (QStringList{"will level=B1", "did level=C1"}));

    QSignalSpy paused(&s, &Settings::changed);
    s.setPaused(false);
    // One call announces two keys, since unpausing also clears the end. Both values were already
    // like this, so a listener hears of assignments and not just of differences.
    ASSERT_EQ(paused.size(), 2);
    EXPECT_EQ(paused.at(0).at(0).toString(), "paused");
    EXPECT_EQ(paused.at(1).at(0).toString(), "pausedUntil");
}

TEST_F(SettingsTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
    store("{not json");
    Settings s(path());
    EXPECT_EQ(s.level(), "B1");
    // The unreadable file was moved when the object was built, so this write makes a new file and
    // cannot destroy what the user had.
    s.setLevel("A2");
    QFile kept(path() + ".unreadable");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{not json");
    EXPECT_EQ(onDisk().value("level"), QJsonValue("A2"));

    // A second unreadable file is kept beside the first, which stays as it was.
    store("[1, 2");
    Settings again(path());
    // The first free name is taken: the plain suffix is in use, so this one gets "-2".
    QFile second(path() + ".unreadable-2");
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "[1, 2");
    // The earlier read left the position at the end, so the file is opened again to read it from
    // its start.
    kept.close();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{not json");
}

TEST_F(SettingsTest, AnUnreadableFileIsNoFirstLaunch) {
    // The login item was dealt with when that file was written: it must not be switched on again.
    store("\x01garbage");
    EXPECT_TRUE(Settings(path()).launchAtLoginDefaulted());
    // Written by the load itself, without a setter being called, so the answer also holds at the
    // launch after this one.
    EXPECT_EQ(onDisk().value("launchAtLoginDefaulted"), QJsonValue(true));
    // Both have to go to get back to a first launch, as a last good copy left alone would be
    // restored.
    QFile::remove(path());
    QFile::remove(path() + ".last-good");
    EXPECT_FALSE(Settings(path()).launchAtLoginDefaulted());
}

// Whatever made the file unreadable, the last good settings come back, the user's excluded
// applications with them, and the load says once where the unreadable file is.
TEST_F(SettingsTest, AnUnreadableFileGivesWayToTheLastGoodSettings) {
    // Each spoiler damages the file in its own way. Valid JSON whose top level is a list and a
    // file of zero bytes count as unreadable as well, and neither as a first launch. The folder is
    // not empty, so it cannot be dealt with by removing it like a file; it is moved aside whole.
    const struct {
        const char* name;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"cut short", [](const QString& file) { QFile f(file); f.open(QIODevice::WriteOnly); f.write("{\"disabledApps\": [\"org."); }},
        {"garbage", [](const QString& file) { QFile f(file); f.open(QIODevice::WriteOnly); f.write("\x01\xff\x00zz"); }},
        {"no object", [](const QString& file) { QFile f(file); f.open(QIODevice::WriteOnly); f.write("[\"org.gnome.Evolution\"]"); }},
        {"empty", [](const QString& file) { QFile f(file); f.open(QIODevice::WriteOnly); }},
        {"a folder", [](const QString& file) { QFile::remove(file); QDir().mkpath(file + "/inside"); }},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        const QString file = home.filePath("settings.json");
        {
            Settings first(file);
            first.setDisabledApps({"org.gnome.Evolution"});
            first.setLevel("C1");
            first.setSetupDone(true);
        }
        c.spoil(file);
        Settings s(file);
        EXPECT_EQ(s.disabledApps(), QSet<QString>{"org.gnome.Evolution"}) << c.name;
        EXPECT_EQ(s.level(), "C1") << c.name;
        EXPECT_TRUE(s.setupDone()) << c.name << ": no first-run setup again";
        // The excluded applications are known again from the copy, so there is no reason to hold
        // checking back.
        EXPECT_FALSE(s.paused()) << c.name;
        const auto recovery = s.takeRecovery();
        ASSERT_TRUE(recovery) << c.name;
        EXPECT_TRUE(recovery->restored) << c.name;
        EXPECT_EQ(recovery->keptAs, file + ".unreadable") << c.name;
        EXPECT_TRUE(QFileInfo::exists(file + ".unreadable")) << c.name;
        // Taking the recovery empties it, so a second caller in the same run cannot show the
        // message twice.
        EXPECT_FALSE(s.takeRecovery()) << c.name << ": said once";
        // The file is whole again, and so is its copy.
        EXPECT_EQ(Settings(file).disabledApps(), QSet<QString>{"org.gnome.Evolution"}) << c.name;
        EXPECT_FALSE(Settings(file).takeRecovery()) << c.name;
    }
}

// Without a last good copy the excluded applications are unknown: checking waits for the user.
TEST_F(SettingsTest, WithoutTheLastGoodSettingsCheckingIsPaused) {
    {
        Settings first(path());
        first.setDisabledApps({"org.gnome.Evolution"});
    }
    // Makes sure a copy was there to remove; if its name changed, the rest of this test would pass
    // without testing the loss of it.
    ASSERT_TRUE(QFile::exists(path() + ".last-good"));
    ASSERT_TRUE(QFile::remove(path() + ".last-good"));
    store("{\"disabledApps\": [\"org.");
    Settings s(path());
    EXPECT_TRUE(s.paused());
    // A pause without an end does not run out by itself, so checking cannot resume before the user
    // has looked at the list.
    EXPECT_EQ(s.pausedUntil(), std::nullopt);
    const auto recovery = s.takeRecovery();
    ASSERT_TRUE(recovery);
    EXPECT_FALSE(recovery->restored);
    EXPECT_EQ(recovery->keptAs, path() + ".unreadable");
    // A file that was never there is a first launch, with nothing to tell.
    QTemporaryDir fresh;
    // The contrast to the case above: here too there is no file and no copy, but nothing was moved
    // aside, so the defaults apply without a pause.
    Settings first(fresh.filePath("settings.json"));
    EXPECT_FALSE(first.paused());
    EXPECT_FALSE(first.takeRecovery());
}

TEST_F(SettingsTest, AWriteKeepsTheKeysAnotherWriterStored) {
    Settings first(path());
    // Both objects load before anything is stored, so each one's memory lacks what the other
    // writes from here on.
    Settings second(path());
    first.setPaused(true);
    second.setPracticeReminderMinutes(600);
    second.setReminderHandledDay("practice", QString("2026-12-27"));
    // `first` has not seen the 600 minutes that `second` stored. Writing out its whole memory
    // would lose them, so a write has to merge its own key into what is on disk.
    first.setLevel("C1");
    second.setReminderHandledDay("practice", std::nullopt);
    const QJsonObject disk = onDisk();
    EXPECT_EQ(disk.value("paused"), QJsonValue(true));
    EXPECT_EQ(disk.value("practiceReminderMinutes"), QJsonValue(600));
    EXPECT_EQ(disk.value("level"), QJsonValue("C1"));
    // Clearing a day removes its key instead of storing an empty text.
    EXPECT_FALSE(disk.contains("reminderHandledDay.practice"));
    // What each copy reads is its own until it starts again.
    EXPECT_FALSE(second.paused());
    EXPECT_TRUE(Settings(path()).paused());
}

TEST(SettingsFolders, SupportDirFollowsTheEnvironment) {
    // Starts empty and is passed in, so the real environment of the test run does not decide the
    // first results.
    QProcessEnvironment env;
    env.insert("XDG_DATA_HOME", "/data");
    EXPECT_EQ(Settings::supportDirFor(env), "/data/Quillmore");
    // A variable set to nothing counts as not set; taken literally it would give an empty path.
    env.insert("QUILLMORE_SUPPORT_DIR", "");
    EXPECT_EQ(Settings::supportDirFor(env), "/data/Quillmore");
    env.insert("QUILLMORE_SUPPORT_DIR", "/elsewhere/q");
    EXPECT_EQ(Settings::supportDirFor(env), "/elsewhere/q");
    env.remove("QUILLMORE_SUPPORT_DIR");
    // The XDG rules ask for absolute paths, so a relative one is ignored and the usual folder
    // below the home folder is used. Just the ending is compared, as the home folder differs
    // between machines.
    env.insert("XDG_DATA_HOME", "relative/path");
    EXPECT_TRUE(Settings::supportDirFor(env).endsWith("/.local/share/Quillmore"));
}

TEST(SettingsFolders, TheDataAndModelsFoldersExist) {
    // Unlike the test above, this reads the real environment, so the test run has to set the
    // variable before it starts.
    EXPECT_EQ(Settings::supportDir(), qEnvironmentVariable("QUILLMORE_SUPPORT_DIR"));
    EXPECT_TRUE(QFileInfo(Settings::supportDir()).isDir());
    EXPECT_EQ(Settings::modelsDir(), Settings::supportDir() + "/models");
    EXPECT_TRUE(QFileInfo(Settings::modelsDir()).isDir());
}

TEST(SettingsModels, FirstModelPicksTheFirstGgufByName) {
    QTemporaryDir dir;
    // "b.gguf" is created first, so the answer shows sorting by name and not the order of
    // creation.
    for (const char* name : {"b.gguf", "a.gguf", "mmproj-a.gguf", "c.GGUF", "notes.txt"}) touch(dir.filePath(name));
    EXPECT_EQ(Settings::firstModel(dir.path()), dir.filePath("a.gguf"));

    QTemporaryDir projectorOnly;
    touch(projectorOnly.filePath("mmproj-x.gguf"));
    // A file whose name starts with "mmproj-" is no model on its own, so a folder holding nothing
    // else gives no answer, like a folder that does not exist.
    EXPECT_FALSE(Settings::firstModel(projectorOnly.path()));
    EXPECT_FALSE(Settings::firstModel(dir.filePath("missing")));
}

TEST(SettingsModels, ModelPathOrder) {
    // Holds while the shared models folder has no model in it, which is why the test removes its
    // own file at the end.
    EXPECT_FALSE(Settings::modelPath());

    touch(Settings::modelsDir() + "/z.gguf");
    EXPECT_EQ(Settings::modelPath(), Settings::modelsDir() + "/z.gguf");

    // The installed model goes before whatever lies in the models folder, although "z.gguf" is
    // still there.
    Settings::setInstalledModelLookup([] { return std::optional<QString>("/installed/model.gguf"); });
    EXPECT_EQ(Settings::modelPath(), "/installed/model.gguf");

    // The variable goes before both, and its path is returned without a look at whether the file
    // exists, so a wrong path shows up instead of another model being loaded silently.
    qputenv("QUILLMORE_MODEL", "/does/not/exist.gguf");
    EXPECT_EQ(Settings::modelPath(), "/does/not/exist.gguf");

    // The variable, the lookup and the file belong to the whole process or its shared folder, so
    // they are undone for the tests that run later.
    qunsetenv("QUILLMORE_MODEL");
    Settings::setInstalledModelLookup(nullptr);
    QFile::remove(Settings::modelsDir() + "/z.gguf");
    EXPECT_FALSE(Settings::modelPath());
}

TEST(SettingsModels, AFolderOfProjectorsOnlyPassesTheSearchOnToTheShippedModels) {
    QTemporaryDir models, shipped;
    touch(models.filePath("mmproj-x.gguf"));
    touch(shipped.filePath("shipped.gguf"));
    // The models folder exists and is not empty, so the search has to go by whether a usable model
    // was found in it, not by whether it has files.
    EXPECT_EQ(Settings::modelPathIn(models.path(), shipped.path()), shipped.filePath("shipped.gguf"));
    touch(models.filePath("own.gguf"));
    // As soon as the user's folder has a model of its own, it goes before the shipped one.
    EXPECT_EQ(Settings::modelPathIn(models.path(), shipped.path()), models.filePath("own.gguf"));
    EXPECT_FALSE(Settings::modelPathIn(shipped.filePath("none"), ""));
}

TEST(SettingsFolders, TheDataFolderIsPrivate) {
    // Masks out the owner's bits, which are free to be whatever the system gives. On a folder the
    // execute bit is the right to enter it, so it is checked for others too.
    EXPECT_EQ(QFileInfo(Settings::supportDir()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    QTemporaryDir dir;
    Settings s(dir.filePath("settings.json"));
    // A store that was merely opened writes nothing, so a value is set to create the file whose
    // permissions are checked.
    s.setLevel("C1");
    EXPECT_EQ(QFileInfo(dir.filePath("settings.json")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}
