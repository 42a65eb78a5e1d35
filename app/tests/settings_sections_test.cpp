// The sections of the settings window's own panes: the row label and caption, About you (the
// level cards and the native language's switches), Checking (the switches and the list of
// applications with their tones), the About section's values and links, and the startup and
// update sections.
#include "base/AppVersion.h"
#include "login/LaunchAtLoginSection.h"
#include "settings/AboutSection.h"
#include "settings/AboutYouSections.h"
#include "settings/AppIcon.h"
#include "settings/AppsSection.h"
#include "settings/CheckingSection.h"
#include "support/ReadyModel.h"
#include "support/SettingsWindowFixture.h"
#include "ui/Controls.h"
#include "updates/UpdateSettingsSection.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quillmore;
using quillmore::testing::ReadyModel;
using quillmore::testing::SettingsWindowFixture;

namespace {

// Joins the test framework to the settings window fixture, whose settings, hotkeys, workspace,
// login item and updater the sections are built on. Every test gets a new fixture object, but the
// cases looped over inside one test share it, so a value stored by one case is still there for the
// next unless it is set again.
class Sections : public ::testing::Test, public SettingsWindowFixture {};

}  // namespace

TEST(SettingsLabel, ACaptionWrapsAndNoneLeavesNoLine) {
    QWidget row;
    auto* column = new QVBoxLayout(&row);
    auto* bare = new SettingsLabel("Save sentences for practice");
    // Repeated four times so that it cannot fit on one line, nor on three, in a row 260 pixels
    // wide.
    const QString longCaption = QString("The sentence around each fix you accept, and long sentences. ").repeated(4);
    auto* captioned = new SettingsLabel("Save sentences for practice", longCaption);
    column->addWidget(bare);
    column->addWidget(captioned);
    // The width is fixed before the row is shown, because the caption gets its real height once
    // the layout has run; the height checks below depend on both.
    row.setFixedWidth(260);
    row.show();
    EXPECT_EQ(bare->caption(), std::nullopt);
    // Less than two title lines: a caption label that was created empty would add its own line and
    // fail this.
    EXPECT_LT(bare->sizeHint().height(), QFontMetrics(Theme::roundedFont(13, Theme::Weight::bold)).height() * 2)
        << "no empty line under a title alone";
    auto* caption = captioned->findChild<SettingsCaption*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(caption->height(), caption->fontMetrics().height() * 3) << "a long caption wraps, never cut to a line";
    caption->setColor(Theme::pink.strong);
    EXPECT_EQ(caption->color().current(), Theme::pink.strong.current()) << "a caption keeps the colour it is given";
}

TEST(EnglishLevels, TableAndLabels) {
    QStringList codes;
    for (const EnglishLevel& level : EnglishLevel::all()) codes << level.code;
    // The order counts as well as the content, since the level cards are addressed by their
    // position in this table.
    EXPECT_EQ(codes, (QStringList{"A2", "B1", "B2", "C1", "C2"}));
    EXPECT_EQ(EnglishLevel::label("B1"), "B1 \u00B7 Everyday");
    EXPECT_EQ(EnglishLevel::label("C1"), "C1 \u00B7 Advanced");
    EXPECT_EQ(EnglishLevel::label("C2"), "C2 \u00B7 Near-native");
    // Text that is not a known code comes back as it is, without the dot and a name, and so does
    // an empty one.
    EXPECT_EQ(EnglishLevel::label(""), "");
    EXPECT_EQ(EnglishLevel::label("X1"), "X1");
    EXPECT_EQ(EnglishLevel::label("b1"), "b1") << "codes compare exactly";
}

TEST_F(Sections, LevelCardsSelectTheStoredCodeAndStoreAPressedOne) {
    // `selected` is the position in the level table, so "C2" is card 4. A stored code that matches
    // no level, even by case alone, selects no card and hides the caption instead of falling back
    // to a default level.
    const struct {
        QString stored;
        int selected;  // -1: none
        std::optional<QString> caption;
    } cases[] = {
        {"C2", 4, "\u201COnly the subtle things, please.\u201D Suggestions get subtler as the level goes up."},
        {"B1", 1, "\u201CEmails and chats, but I mix up tenses and words.\u201D Suggestions get subtler as the level "
                  "goes up."},
        {"b1", -1, std::nullopt},
        {"X1", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        settings.setLevel(c.stored);
        AboutYouSections pane(settings);
        // A child of a hidden window reports itself as not visible, so without this the caption
        // check would fail whatever the section did.
        pane.show();
        const QList<LevelCards::Card*>& cards = pane.levelCards()->cards();
        ASSERT_EQ(cards.size(), 5);
        for (int i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->isSelected(), i == c.selected) << c.stored.toStdString() << " card " << i;
        EXPECT_EQ(cards[4]->accessibleName(), "C2 \u00B7 Near-native");
        EXPECT_EQ(pane.levelCaptionLabel()->isVisible(), c.caption.has_value()) << c.stored.toStdString();
        if (c.caption) {
            EXPECT_EQ(pane.levelCaptionLabel()->text(), *c.caption);
        }
    }
    AboutYouSections pane(settings);
    pane.show();
    // The last case left "X1" stored, so this pane starts with no card selected and no caption.
    // The press has to store "C1", select the fourth card and bring the caption back.
    pane.levelCards()->cards()[3]->click();
    EXPECT_EQ(settings.level(), "C1");
    EXPECT_TRUE(pane.levelCards()->cards()[3]->isSelected());
    EXPECT_TRUE(pane.levelCaptionLabel()->isVisible());
}

// The language as the pane names it: canonical when recognised, else trimmed as typed; no
// language disables both switches and leaves what they store.
TEST_F(Sections, NativeLanguageNamesTheSwitches) {
    // Far longer than the pane shows. The expected text is one character short of the limit plus
    // the ellipsis, so the ellipsis counts towards the limit. The stored value itself is not what
    // gets cut, just its display.
    const QString longName = QString("x").repeated(10000);
    const struct {
        QString stored;
        QString shown;  // empty: none set
    } cases[] = {
        {"  spanish ", "Spanish"},
        {"ESPA\u00D1OL", "Spanish"},
        {"  Klingon  ", "Klingon"},
        {"   ", ""},
        {"", ""},
        {longName, QString("x").repeated(AboutYouSections::kShownLanguageLength - 1) + "\u2026"},
    };
    // Both switches start on, so a case without a language can show that disabling them does not
    // also turn off what is stored.
    settings.setShowNativeNotes(true);
    settings.setExplainInNativeLanguage(true);
    for (const auto& c : cases) {
        settings.setNativeLanguage(c.stored);
        // Built anew for each case, after the language is stored, so this loop covers what a pane
        // shows when it opens; the change under an open pane is tested at the end.
        AboutYouSections pane(settings);
        pane.show();
        // Cut to 20 characters, or a failure for the long name would print ten thousand.
        const std::string what = c.stored.left(20).toStdString();
        // With no language there is no name to put into the texts: the caption asks for one and
        // the title says "my language". Blanks alone count as no language.
        if (c.shown.isEmpty()) {
            EXPECT_EQ(pane.notesLabel()->caption(), "Pick your native language to get a hint under explanations.");
            EXPECT_EQ(pane.explainLabel()->title(), "Explain more in my language");
        } else {
            EXPECT_EQ(pane.notesLabel()->caption(),
                      "A one-line hint under explanations about mistakes " + c.shown + " speakers often make.")
                << what;
            EXPECT_EQ(pane.explainLabel()->title(), "Explain more in " + c.shown) << what;
        }
        EXPECT_EQ(pane.notesToggle()->isEnabled(), !c.shown.isEmpty()) << what;
        EXPECT_EQ(pane.explainToggle()->isEnabled(), !c.shown.isEmpty()) << what;
        EXPECT_TRUE(pane.notesToggle()->isChecked()) << "the stored switch shows, enabled or not";
        EXPECT_TRUE(settings.showNativeNotes());
        EXPECT_TRUE(settings.explainInNativeLanguage());
    }
    // The same naming without a pane: surrounding blanks go, and a language's own name for itself
    // is recognised, so "deutsch" becomes "German". One that is not recognised keeps its spelling.
    EXPECT_EQ(AboutYouSections::language("  Klingon  "), "Klingon");
    EXPECT_EQ(AboutYouSections::language("deutsch"), "German");

    settings.setNativeLanguage("");
    AboutYouSections pane(settings);
    pane.show();
    // The pane is already open here and is not rebuilt, so both the switch and the title have to
    // follow the change signal of the settings.
    settings.setNativeLanguage("Polish");
    EXPECT_TRUE(pane.notesToggle()->isEnabled()) << "a change shows at once";
    EXPECT_EQ(pane.explainLabel()->title(), "Explain more in Polish");
}

TEST_F(Sections, CheckingSwitchesWriteAtOnceAndTheExplainCaptionNamesTheShortcut) {
    ReadyModel model;
    CheckingSection section(settings, hotkeys, model);
    // The position in this table is the index given to `label` and `toggle`, so the rows have to
    // stand in the order the section shows them.
    const struct {
        const char* title;
        bool (Settings::*get)() const;
    } rows[] = {
        {"AI checks", &Settings::deepChecks},
        {"Only check English", &Settings::englishOnly},
        {"Show when the AI is checking", &Settings::showActivity},
        {"Explain button on selected text", &Settings::explainButton},
    };
    int i = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(section.label(i)->title(), row.title);
        // Read before the click and compared with its opposite afterwards, so the loop holds for
        // switches that start on and for those that start off.
        const bool before = (settings.*row.get)();
        EXPECT_EQ(section.toggle(i)->isChecked(), before) << row.title;
        section.toggle(i)->click();
        EXPECT_EQ((settings.*row.get)(), !before) << row.title;
        ++i;
    }
    EXPECT_EQ(section.label(3)->caption(), "Appears after you select text with the mouse. Ctrl+Alt+E works either way.");
    // Without a shortcut the whole second sentence goes, as there is no key to name. The section
    // stays the same object, so the caption follows the hotkeys while it is shown.
    hotkeys.set(std::nullopt, Hotkeys::Action::explainSelection);
    EXPECT_EQ(section.label(3)->caption(), "Appears after you select text with the mouse.");
    hotkeys.set(Shortcut{96, 0}, Hotkeys::Action::explainSelection);
    EXPECT_EQ(section.label(3)->caption(), "Appears after you select text with the mouse. F5 works either way.");
}

TEST_F(Sections, TheAIChecksSayTheyWaitForTheModelWhileItIsNotReady) {
    ModelState model;
    // The reason why the checks do not run comes from the state of the model, and is added after
    // the usual caption instead of replacing it.
    model.setEngineStatus("no model configured");
    CheckingSection section(settings, hotkeys, model);
    const QString base =
        "Grammar, word choice and logic with the local model. Spelling and the built-in rules work without it.";
    EXPECT_EQ(section.label(0)->caption(),
              base + " Until the AI model is ready they do not run. No AI model is installed, and this build has no "
                     "address to download one from. To add a model by hand, see \u201cThe language model\u201d in "
                     "the README.");
    // A model file alone is not enough to say the checks run; the engine is reported ready too
    // before the caption is expected to shrink back.
    model.setModelFile(true);
    model.setEngineStatus("ready");
    EXPECT_EQ(section.label(0)->caption(), base) << "the caption follows the model";
}

// Which applications are listed, and in which order.
TEST_F(Sections, TheListOfApplications) {
    // Keeps the default locale of the process, which is put back at the end; otherwise later tests
    // would sort and format in French.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Names to sort by. An application that has no name is listed under its identity, which is
    // what the lookup below returns for an unknown key.
    const QHash<QString, QString> names = {{"thunderbird", "thunderbird"}, {"slack", "Slack"},
                                           {"org.gnome.TextEditor", "Text Editor"}, {"gone.App", "gone.App"},
                                           {"com.example.zed", "\u00C9diteur"}};
    const auto name = [&](const QString& app) { return names.value(app, app); };
    // Applications come from four sources: recently used, turned off, toned, and installed with a
    // default tone other than Neutral. The installed text editor has no such tone and stays out,
    // while slack gets in. Terminals and password managers are filtered from the recent,
    // turned-off and toned sources alike. In the accent case "Éditeur" sorts as an E, before
    // "Slack"; by code point it would come last.
    const struct {
        const char* what;
        QStringList recent;
        QSet<QString> disabled;
        QHash<QString, QString> tones;
        QStringList installed;
        QStringList listed;
    } cases[] = {
        {"nothing yet", {}, {}, {}, {}, {}},
        {"recent, by name whatever the case", {"thunderbird", "org.gnome.TextEditor", "slack"}, {}, {}, {},
         {"slack", "org.gnome.TextEditor", "thunderbird"}},
        {"a terminal or a password manager never", {"org.gnome.Terminal", "keepassxc", "slack"}, {"xterm"},
         {{"kitty", "formal"}}, {}, {"slack"}},
        {"turned off or toned, uninstalled", {}, {"gone.App"}, {{"org.gnome.TextEditor", "formal"}}, {},
         {"gone.App", "org.gnome.TextEditor"}},
        {"a default tone once installed", {}, {}, {}, {"slack", "org.gnome.TextEditor"}, {"slack"}},
        {"accents sort in the locale", {"com.example.zed", "thunderbird", "slack"}, {}, {}, {},
         {"com.example.zed", "slack", "thunderbird"}},
    };
    for (const auto& c : cases) {
        const QStringList installed = c.installed;
        EXPECT_EQ(AppsSection::apps(c.recent, c.disabled, c.tones,
                                    [&](const QString& app) { return installed.contains(app); }, name),
                  c.listed)
            << c.what;
    }
    QLocale::setDefault(before);
}

TEST_F(Sections, AppRowsShowAndStoreTonesAndSwitches) {
    // Thunderbird is the one installed application; "gone.App" was used recently but has no entry,
    // so it has neither a name nor an icon to show.
    workspace.installed = {{"thunderbird", {"Thunderbird Mail", ""}}};
    AppsSection section(settings, workspace, {"thunderbird", "gone.App"});
    section.show();
    // Looks the row up again at each use, because a change of tone or switch can alter the list,
    // and a pointer kept from before might no longer belong to it. It gives null for an
    // application that is not listed.
    const auto row = [&](const QString& app) -> const AppsSection::Row* {
        for (const AppsSection::Row& r : section.shownRows())
            if (r.bundleID == app) return &r;
        return nullptr;
    };
    // Stops the test here if the count is wrong, since the lines below index the rows directly.
    ASSERT_EQ(section.shownRows().size(), 2);
    EXPECT_EQ(section.footer()->text(),
              "Chat apps start Casual, so slang and lowercase aren't flagged; everything else is Neutral. Installed "
              "apps that Quillmore knows are listed from the start, others once you write in them. Terminals and "
              "password managers are never checked.")
        << "a known app that is installed is listed before the user writes in it";
    EXPECT_EQ(section.shownRows()[0].label->title(), "gone.App") << "an unknown application goes by its identity";
    EXPECT_EQ(section.shownRows()[1].label->title(), "Thunderbird Mail");
    EXPECT_EQ(row("thunderbird")->label->caption(), std::nullopt);
    EXPECT_EQ(row("thunderbird")->check->accessibleName(), "Check in Thunderbird Mail");
    EXPECT_TRUE(section.findChildren<AppIcon*>().first()->isPlaceholder()) << "uninstalled: the dashed square";
    EXPECT_FALSE(section.resetTones()->isVisible());

    row("thunderbird")->tone->setCurrentIndex(2);
    // A combo box emits `activated` when the user picks an entry, not when the index is set in
    // code, so the signal is sent by hand. Index 2 is Formal.
    emit row("thunderbird")->tone->activated(2);
    EXPECT_EQ(settings.tone("thunderbird"), "formal");
    EXPECT_EQ(row("thunderbird")->label->caption(), "Default is Neutral");
    EXPECT_FALSE(section.resetTones()->isVisible()) << "one changed tone shows no reset";
    // The box itself still stands on Neutral; the index carried by the signal is what gets stored.
    // It makes the second tone that differs from its default, which is when the reset button
    // appears.
    emit row("gone.App")->tone->activated(0);
    EXPECT_TRUE(section.resetTones()->isVisible()) << "two do";

    row("thunderbird")->check->click();
    EXPECT_TRUE(settings.disabledApps().contains("thunderbird"));
    // "Not checked" takes the place of the note about the default tone. The stored tone is kept:
    // when the switch goes back on, the earlier caption returns without a new choice.
    EXPECT_EQ(row("thunderbird")->label->caption(), "Not checked");
    EXPECT_FALSE(row("thunderbird")->tone->isEnabled());
    row("thunderbird")->check->click();
    EXPECT_EQ(row("thunderbird")->label->caption(), "Default is Neutral");

    section.resetTones()->click();
    // Reset empties the stored tones altogether instead of writing each application's default, so
    // no application is left looking changed.
    EXPECT_TRUE(settings.appTones().isEmpty());
    EXPECT_EQ(row("thunderbird")->label->caption(), std::nullopt);
    EXPECT_EQ(row("thunderbird")->tone->currentText(), "Neutral");

    // A stored tone that is no tone shows as Neutral.
    settings.setAppTones({{"thunderbird", "loud"}});
    EXPECT_EQ(row("thunderbird")->tone->currentText(), "Neutral");
}

// Choosing an application's default tone drops its entry, and one listed only for it leaves.
TEST_F(Sections, ItsDefaultToneAgainDropsTheEntry) {
    // This application is neither recent nor installed, so its tone entry is the sole reason it is
    // listed.
    settings.setAppTones({{"org.gnome.TextEditor", "formal"}});
    AppsSection section(settings, workspace, {});
    ASSERT_EQ(section.shownRows().size(), 1);
    EXPECT_EQ(section.shownRows()[0].label->caption(), "Default is Neutral");
    // Index 1 is Neutral, its default. Storing "neutral" would leave an entry that keeps the row
    // in the list; removing the entry takes the row with it.
    emit section.shownRows()[0].tone->activated(1);
    EXPECT_TRUE(settings.appTones().isEmpty());
    EXPECT_TRUE(section.shownRows().isEmpty());
}

TEST(AboutSection, VersionsAndTheLinksOfTheBuild) {
    // A build without version information still shows something in each place: "dev" for the
    // version, a question mark for the build and the commit.
    const VersionStrings bare = VersionStrings::from({});
    EXPECT_EQ(AboutSection::versionText(bare.shortVersion, bare.build), "dev (?)");
    EXPECT_EQ(bare.commit, "?");
    QList<QUrl> opened;
    // Stands in for the desktop's own opener: the addresses are recorded and no browser starts.
    const auto open = [&](const QUrl& address) { opened << address; };
    const auto texts = [](const AboutSection& about) {
        QStringList out;
        for (const auto& [button, address] : about.links()) out << button->text();
        return out;
    };
    // The base address ends in a slash, and "terms" and "privacy" are appended below its path. The
    // licenses are a file on disk, so their path becomes a local file address.
    AboutSection both({QUrl("https://quillmore.example/app/"), "/opt/q/share/quillmore/ThirdPartyLicenses.txt", open});
    EXPECT_EQ(texts(both), (QStringList{"Terms", "Privacy", "Third-party licenses"}));
    // Pressed in the order of the links, which is the order the recorded addresses are compared
    // in.
    for (const auto& [button, address] : both.links()) button->click();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://quillmore.example/app/terms"),
                                   QUrl("https://quillmore.example/app/privacy"),
                                   QUrl::fromLocalFile("/opt/q/share/quillmore/ThirdPartyLicenses.txt")}));
    // A link without a target is left out, not shown disabled: no site means no Terms and Privacy,
    // and no licenses file means no third button.
    EXPECT_EQ(texts(AboutSection({std::nullopt, "/x/ThirdPartyLicenses.txt", open})),
              QStringList{"Third-party licenses"});
    EXPECT_TRUE(texts(AboutSection({std::nullopt, std::nullopt, open})).isEmpty());
}

// The shell's sections of the General pane: the login item read again when shown, a failed
// change said under the switch; updates off and disabled in a build without a feed.
TEST_F(Sections, StartupAndUpdates) {
    LaunchAtLoginSection startup(login);
    EXPECT_EQ(startup.header()->text(), "Startup");
    startup.show();
    EXPECT_FALSE(startup.toggle()->isChecked());
    // Changes the login item behind the section's back, as the desktop's own settings could.
    // Hiding and showing the section is what makes it read the state again.
    loginItem.current = LoginItemStatus::enabled;
    startup.hide();
    startup.show();
    EXPECT_TRUE(startup.toggle()->isChecked()) << "a change made elsewhere shows when the section is shown";
    EXPECT_FALSE(startup.errorCaption()->isVisible());
    loginItem.failure = "The desktop refused.";
    // The item is enabled, so this click asks to turn it off, and the fake refuses. A click flips
    // the switch by itself, so the section has to set it back to on.
    startup.toggle()->click();
    EXPECT_TRUE(startup.errorCaption()->isVisible());
    EXPECT_EQ(startup.errorCaption()->text(), "The desktop refused.");
    EXPECT_TRUE(startup.toggle()->isChecked()) << "the switch shows the real state";

    // The updater of the fixture has no feed, so both the switch and the button are disabled, and
    // the caption gives the reason.
    UpdateSettingsSection updates(updater);
    EXPECT_EQ(updates.header()->text(), "Updates");
    EXPECT_FALSE(updates.toggle()->isChecked());
    EXPECT_FALSE(updates.toggle()->isEnabled());
    EXPECT_EQ(updates.toggleLabel()->caption(), "This build has no address to get updates from.")
        << "the greyed-out switch says why";
    EXPECT_FALSE(updates.checkButton()->isEnabled());
    EXPECT_EQ(updates.checkButton()->text(), "Check for Updates\u2026");
}
