// The settings window: the pane table and the rail's groups, the pane restored from what is
// stored (and never written by restoring), the status and the recent applications asked at every
// showing, one window for the app's life, and the rows of the pane content itself.
#include "settings/SettingsModel.h"
#include "settings/SettingsRail.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowController.h"
#include "support/SettingsWindowFixture.h"
#include "ui/Controls.h"
#include "vocabulary/MutedSection.h"
#include "vocabulary/PersonalDictionarySection.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"
#include "widgets/SettingsSection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

using namespace quillmore;
using quillmore::testing::SettingsWindowFixture;

namespace {

// GoogleTest builds a new fixture object for each test, so the engine, the settings and the
// counters start fresh and no test sees what another stored.
class SettingsWindow : public ::testing::Test, public SettingsWindowFixture {
protected:
    SettingsWindowController& controller() {
        // The controller is built at the first call, not with the fixture, so a test can store a
        // pane beforehand and have it restored. Later calls return the same object, which the
        // one-window checks depend on.
        if (!controller_)
            controller_ = std::make_unique<SettingsWindowController>(engine.client, services(), [this] { ++setups; });
        return *controller_;
    }
    // Every text of the form shown, in order, as the user reads it.
    QStringList formTexts() {
        QStringList out;
        // The form is looked up again at each call because choosing another pane replaces it; a
        // kept pointer would name the former pane's form.
        for (QWidget* w : controller().view()->form()->findChildren<QWidget*>()) {
            // Visibility is judged relative to the form, so a row the pane has hidden is left out
            // whatever the state of the window around it.
            if (!w->isVisibleTo(controller().view()->form())) continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) out << label->text();
            if (auto* button = qobject_cast<QPushButton*>(w)) out << button->text();
        }
        return out;
    }
    // Answers both requests of the latest showing as a running engine would. It needs a show()
    // before it, which is what sends them.
    void answerShowing(const QString& llm, const QStringList& apps) {
        engine.answerLast("status", {{"ok", true}, {"llm", llm}});
        engine.answerLast("profile", profile(apps));
    }

    // As a member of the derived class it is destroyed before the fixture base, so the engine
    // client and the services it was given outlive it.
    std::unique_ptr<SettingsWindowController> controller_;
    int setups = 0;
};

}  // namespace

// The expected rows are written out by hand and matched by position, so a pane added, renamed or
// moved to another group fails here until this table agrees.
TEST(SettingsPanes, TableAndGroups) {
    const struct {
        SettingsPane pane;
        const char* raw;
        const char* title;
        const char* group;
    } rows[] = {
        {SettingsPane::you, "you", "About you", "WRITING"},
        {SettingsPane::checking, "checking", "Checking", "WRITING"},
        {SettingsPane::words, "words", "Words and rules", "WRITING"},
        {SettingsPane::practice, "practice", "Practice", "LEARNING"},
        {SettingsPane::voice, "voice", "Voice and meetings", "LEARNING"},
        {SettingsPane::model, "model", "AI model", "THIS COMPUTER"},
        {SettingsPane::privacy, "privacy", "Privacy and data", "THIS COMPUTER"},
        {SettingsPane::general, "general", "General", "THIS COMPUTER"},
    };
    // This must stop the test rather than just report, because the loop below indexes the real
    // table by the length of the expected one.
    ASSERT_EQ(SettingsPanes::all().size(), std::size(rows));
    QList<SettingsPane> railOrder;
    // Joining the groups' panes end to end gives the order read down the rail, so position i can
    // be compared with row i of the table.
    for (const SettingsPanes::Group& group : SettingsPanes::groups()) railOrder << group.panes;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const SettingsPanes::Info& info = SettingsPanes::all()[i];
        EXPECT_EQ(info.pane, rows[i].pane);
        // The raw value is a C string, so the text is compared, not the pointers.
        EXPECT_STREQ(info.raw, rows[i].raw);
        EXPECT_EQ(info.title, rows[i].title);
        EXPECT_EQ(SettingsPanes::fromRaw(rows[i].raw), rows[i].pane);
        EXPECT_EQ(railOrder.at(qsizetype(i)), rows[i].pane) << "the rail lists the panes in declaration order";
        // Counting catches what the title check alone would miss: a pane in no group never reaches
        // that check and gives 0, and one listed in two groups gives 2.
        int groups = 0;
        for (const SettingsPanes::Group& group : SettingsPanes::groups())
            if (group.panes.contains(rows[i].pane)) {
                ++groups;
                EXPECT_EQ(group.title, rows[i].group) << rows[i].raw;
            }
        EXPECT_EQ(groups, 1) << rows[i].raw << " is in exactly one group";
    }
    EXPECT_EQ(SettingsPanes::info(SettingsPane::model).caption,
              "The AI runs on this computer. Larger models catch more but answer more slowly.");
    EXPECT_EQ(SettingsPanes::info(SettingsPane::privacy).caption,
              "What Quillmore keeps on this computer, how to remove it, and what it sends.");
}

// Restoring reads the key and never writes it; any text that is not exactly a raw value opens
// "About you".
TEST_F(SettingsWindow, RestoresTheStoredPaneWithoutWritingIt) {
    // No value means there is no file at all. The rejected texts each miss in their own way:
    // "Checking" by its capital, " model" by its leading space, "3" by being a number, and
    // "shortcuts" by naming no pane.
    const struct {
        std::optional<QString> stored;
        SettingsPane opens;
    } cases[] = {
        {std::nullopt, SettingsPane::you}, {"privacy", SettingsPane::privacy}, {"Checking", SettingsPane::you},
        {"shortcuts", SettingsPane::you},  {"3", SettingsPane::you},          {" model", SettingsPane::you},
    };
    for (const auto& c : cases) {
        const QString file = engine.dir.filePath("restore.json");
        // The cases share one file name, so the file of the case before has to go, or the first
        // kind of case would not be a missing file.
        QFile::remove(file);
        if (c.stored) {
            // The block ends the file object's life, which flushes and closes it before Settings
            // reads the same path.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QJsonDocument(QJsonObject{{"settingsPane", *c.stored}}).toJson());
        }
        Settings stored(file);
        // Taken after Settings is built and before the model is, so a difference later can only
        // come from the model. A file that can't be opened reads as empty, which lets the case
        // without a file use the same comparison.
        const QByteArray before = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }();
        SettingsModel model(engine.client, stored);
        EXPECT_EQ(model.pane(), c.opens) << c.stored.value_or("(none)").toStdString();
        QFile in(file);
        EXPECT_EQ(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray(), before) << "restoring wrote the file";
    }
}

TEST_F(SettingsWindow, EveryChoiceOfAPaneIsStoredEvenTheSameOne) {
    SettingsModel model(engine.client, settings);
    int changes = 0;
    QObject::connect(&model, &SettingsModel::paneChanged, [&] { ++changes; });
    EXPECT_EQ(settings.settingsPane(), "") << "nothing stored on a first launch";
    // With nothing stored the model already shows this pane, so the call changes nothing on
    // screen. Storing must therefore not depend on the pane being a different one.
    model.setPane(SettingsPane::you);
    EXPECT_EQ(settings.settingsPane(), "you") << "choosing the pane shown stores it";
    EXPECT_EQ(changes, 0) << "and leaves the content as it is";
    model.setPane(SettingsPane::model);
    EXPECT_EQ(settings.settingsPane(), "model");
    EXPECT_EQ(changes, 1);
    // A second Settings reads the file afresh, which proves the choice reached the disk and not
    // just the first object's memory.
    Settings relaunched(engine.dir.filePath("settings.json"));
    EXPECT_EQ(SettingsModel(engine.client, relaunched).pane(), SettingsPane::model) << "the next launch opens it";
}

TEST_F(SettingsWindow, EachShowingAsksForTheStatusAndTheRecentApplications) {
    SettingsWindowController& c = controller();
    EXPECT_EQ(c.window(), nullptr) << "no window before the first showing";
    // The ellipsis stands until the first answer arrives; "unknown" is kept for an answer that
    // failed or lacked the status.
    EXPECT_EQ(c.model().llmStatus(), "\u2026");
    c.show();
    ASSERT_NE(c.window(), nullptr);
    // Kept to compare after the window is closed and shown again: the same address means it was
    // not rebuilt.
    StickerWindow* window = c.window();
    EXPECT_EQ(window->windowTitle(), "Quillmore Settings");
    EXPECT_EQ(window->size(), QSize(800, 620));
    EXPECT_EQ(engine.count("status"), 1);
    EXPECT_EQ(engine.count("profile"), 1);
    // The answers may come in either order; each sets only its own value.
    engine.answerLast("profile", profile({"org.gnome.TextEditor", "thunderbird"}));
    EXPECT_EQ(c.model().llmStatus(), "\u2026");
    EXPECT_EQ(c.model().recentApps(), (QStringList{"org.gnome.TextEditor", "thunderbird"}));
    engine.answerLast("status", {{"ok", true}, {"llm", "ready"}});
    EXPECT_EQ(c.model().llmStatus(), "ready");

    window->close();
    c.show(SettingsPane::privacy);
    EXPECT_EQ(c.window(), window) << "closing only hides the window";
    // The counts add up over the test, so 2 means one request of each kind per showing and none
    // from closing or from switching the pane.
    EXPECT_EQ(engine.count("status"), 2);
    EXPECT_EQ(engine.count("profile"), 2);
    EXPECT_EQ(c.model().pane(), SettingsPane::privacy);
    EXPECT_EQ(settings.settingsPane(), "privacy");

    // The engine down, or a reply without the status or a profile.
    engine.answerLast("status", {{"ok", false}, {"error", "engine not running"}});
    engine.answerLast("profile", {{"ok", false}, {"error", "engine not running"}});
    EXPECT_EQ(c.model().llmStatus(), "unknown");
    EXPECT_TRUE(c.model().recentApps().isEmpty());
    // A good showing goes in between so the model holds real values again. Otherwise "unknown" and
    // the empty list below could just be left over from the failed answers.
    c.show();
    answerShowing("ready", {"slack"});
    c.show();
    engine.answerLast("status", {{"ok", true}});
    engine.answerLast("profile", {{"ok", true}});
    EXPECT_EQ(c.model().llmStatus(), "unknown");
    EXPECT_TRUE(c.model().recentApps().isEmpty());
}

// The menu panel opens the pane last shown; the coordinator's request opens "About you".
TEST_F(SettingsWindow, APaneGivenSwitchesNoneKeepsTheOneShown) {
    // Stored before controller() is first called, because the model takes its pane from the
    // settings when it is built.
    settings.setSettingsPane("model");
    SettingsWindowController& c = controller();
    c.show();
    EXPECT_EQ(c.model().pane(), SettingsPane::model);
    EXPECT_EQ(c.view()->title()->text(), "AI model");
    EXPECT_TRUE(c.view()->rail()->row(SettingsPane::model)->isSelected());
    c.show(SettingsPane::you);
    EXPECT_EQ(settings.settingsPane(), "you");
    EXPECT_EQ(c.view()->title()->text(), "About you");
    EXPECT_EQ(c.view()->caption()->text(), "Suggestions and explanations are pitched to this.");
    // Each row is checked, not just the chosen one, so a row left selected from the pane before
    // would fail.
    for (SettingsRail::Row* row : c.view()->rail()->rows())
        EXPECT_EQ(row->isSelected(), row->pane() == SettingsPane::you);
}

// A click on a row chooses its pane and builds a fresh form; a click on the selected row stores
// it again and keeps the form.
TEST_F(SettingsWindow, RailRowsChooseTheirPanes) {
    SettingsWindowController& c = controller();
    c.show();
    QWidget* form = c.view()->form();
    // "About you" is already the pane shown, since nothing is stored at the start of this test.
    // The click has to store it without rebuilding the form.
    c.view()->rail()->row(SettingsPane::you)->click();
    EXPECT_EQ(c.view()->form(), form);
    EXPECT_EQ(settings.settingsPane(), "you");
    EXPECT_TRUE(c.view()->rail()->row(SettingsPane::you)->isChecked()) << "a click never unchecks the selected row";
    // A different pane takes the other path: a new form, a new title, and the selection moved from
    // one row to the other.
    c.view()->rail()->row(SettingsPane::general)->click();
    EXPECT_NE(c.view()->form(), form);
    EXPECT_EQ(c.view()->title()->text(), "General");
    EXPECT_EQ(settings.settingsPane(), "general");
    EXPECT_TRUE(c.view()->rail()->row(SettingsPane::general)->isSelected());
    EXPECT_FALSE(c.view()->rail()->row(SettingsPane::you)->isSelected());
}

TEST_F(SettingsWindow, ThePracticeStepperKeepsToFiveToThirtyInFives) {
    // Set before the pane is shown, so the first title check covers the value being read in, not a
    // default.
    settings.setPracticeLength(10);
    controller().show(SettingsPane::practice);
    auto* stepper = controller().view()->form()->findChild<QSpinBox*>();
    ASSERT_NE(stepper, nullptr);
    // The title contains the number and so changes with it, which is why the label is found by its
    // beginning and searched for again at each call. If there is none, the empty text fails the
    // comparison.
    const auto title = [&] {
        for (SettingsLabel* label : controller().view()->form()->findChildren<SettingsLabel*>())
            if (label->title().startsWith("Exercises per session")) return label->title();
        return QString();
    };
    EXPECT_EQ(title(), "Exercises per session: 10");
    // Four steps go from 10 through 15, 20 and 25 to 30; the other two must leave it there.
    for (int i = 0; i < 6; ++i) stepper->stepUp();
    EXPECT_EQ(settings.practiceLength(), 30);
    EXPECT_EQ(title(), "Exercises per session: 30");
    // Five steps go from 30 down to 5, and the last three must not go below it.
    for (int i = 0; i < 8; ++i) stepper->stepDown();
    EXPECT_EQ(settings.practiceLength(), 5);
    EXPECT_EQ(title(), "Exercises per session: 5");
    // The other direction: here the setting changes first, and both the stepper and the title have
    // to follow while the pane is open.
    settings.setPracticeLength(15);
    EXPECT_EQ(stepper->value(), 15) << "a change made elsewhere shows";
    EXPECT_EQ(title(), "Exercises per session: 15");
}

TEST_F(SettingsWindow, TheWordsPaneHoldsTheDictionaryAndTheMutedRules) {
    // findChild looks through all levels below the form, so the sections may sit inside other
    // containers.
    controller().show(SettingsPane::words);
    ASSERT_NE(controller().view()->form()->findChild<PersonalDictionarySection*>(), nullptr);
    ASSERT_NE(controller().view()->form()->findChild<MutedSection*>(), nullptr);
}

TEST_F(SettingsWindow, TheGeneralPaneRunsTheSetupAndKeepsTheDiagnosticsSwitch) {
    controller().show(SettingsPane::general);
    QWidget* form = controller().view()->form();
    // Found by its text as a general button, so this test does not depend on the button's class;
    // TheRowButtonsAreTheAppsOwn checks that.
    QAbstractButton* again = nullptr;
    for (auto* button : form->findChildren<QAbstractButton*>())
        if (button->text() == "Show Setup Again") again = button;
    ASSERT_NE(again, nullptr);
    again->click();
    EXPECT_EQ(setups, 1);
    QCheckBox* diagnostics = nullptr;
    // The switch is found by the name a screen reader announces, so losing that name fails the
    // test too.
    for (auto* toggle : form->findChildren<QCheckBox*>())
        if (toggle->accessibleName() == "Show AI diagnostics in suggestions") diagnostics = toggle;
    ASSERT_NE(diagnostics, nullptr);
    EXPECT_FALSE(diagnostics->isChecked());
    diagnostics->click();
    EXPECT_TRUE(settings.showAIDiagnostics());
    const QStringList texts = formTexts();
    // contains() on a string list matches whole entries, so a header merely mentioned inside a
    // longer text does not count.
    for (const char* header : {"Startup", "Updates", "Shortcuts", "Help", "Advanced", "About"})
        EXPECT_TRUE(texts.contains(header)) << header;
}

TEST_F(SettingsWindow, ThePrivacyPaneSumsUpTheRequestsAndOpensNetworkActivity) {
    controller().show(SettingsPane::privacy);
    QStringList texts = formTexts();
    const qsizetype kept = texts.indexOf("Kept on this computer");
    const qsizetype sent = texts.indexOf("Sent over the internet");
    // A missing text has index -1. Once the first is known to be there, a missing second one also
    // fails the "greater than" below.
    ASSERT_GE(kept, 0);
    EXPECT_GT(sent, kept) << "after the privacy section";
    EXPECT_TRUE(texts.contains("No requests yet."));
    // The request is begun and never ended, and the pane must count it all the same. The form
    // stays open, so its text has to change in place.
    networkLog.begin("Got the list of AI models", "GET", QUrl("https://models.example/list.json"), {}, 0, std::nullopt);
    texts = formTexts();
    EXPECT_FALSE(texts.contains("No requests yet.")) << "the summary follows the log";
    // The middle of the sentence depends on when the test runs, so just its beginning and its end
    // are compared.
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QString& text) {
        return text.startsWith("1 request since ") && text.endsWith(", to models.example.");
    }));
    for (auto* button : controller().view()->form()->findChildren<QAbstractButton*>())
        if (button->text() == QString::fromUtf8("Show\u2026")) button->click();
    EXPECT_EQ(networkShown, 1);
}

// The panes' buttons that act on their own row are the app's sticker buttons, as "Add" is, not
// the platform's plain ones.
TEST_F(SettingsWindow, TheRowButtonsAreTheAppsOwn) {
    const struct {
        SettingsPane pane;
        QString text;
    } cases[] = {
        {SettingsPane::voice, "Hear a Sample"},
        {SettingsPane::privacy, QString::fromUtf8("Show\u2026")},
        {SettingsPane::privacy, QString::fromUtf8("Delete\u2026")},
        {SettingsPane::privacy, "Show in File Manager"},
        {SettingsPane::general, QString::fromUtf8("Check for Updates\u2026")},
        {SettingsPane::general, "Show Setup Again"},
    };
    for (const auto& c : cases) {
        // Neighbouring cases may name the same pane; showing it again keeps its form, and the next
        // button is looked for there.
        controller().show(c.pane);
        QAbstractButton* found = nullptr;
        // The search takes any kind of button, so a platform button with the right text is found
        // and then fails on its class, which tells it apart from a missing one.
        for (auto* button : controller().view()->form()->findChildren<QAbstractButton*>())
            if (button->text() == c.text) found = button;
        ASSERT_NE(found, nullptr) << c.text.toStdString();
        // The cast gives null when the button is not a StickerButton or derived from it.
        EXPECT_NE(qobject_cast<StickerButton*>(found), nullptr) << c.text.toStdString();
    }
}
