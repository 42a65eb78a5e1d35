// What the download card, the choice menu and the AI model pane show for each state of the
// download, the catalog, the choice and this computer's memory, and what a click chooses.
#include "settings/ModelChoiceMenu.h"
#include "settings/ModelDownloadCard.h"
#include "settings/ModelSettingsSection.h"

#include "network/NetworkLog.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace quillmore;
using Model = ModelDownload::Model;
using DownloadState = ModelDownload::State;
using Card = ModelDownloadCard;

namespace {

// The label upper-cases the id, so "a" reads "Model A". A minMemoryGB of 0 stands for no memory
// floor, and an empty ramGB leaves the memory figure out of the wording. The default size prints
// as "4.7 GB".
Model entry(QString id, qint64 minMemoryGB, std::optional<double> ramGB, qint64 bytes = 4'700'000'000) {
    return {id, id + ".gguf", "Model " + id.toUpper(), bytes, QString(64, '0'), minMemoryGB, ramGB};
}

}  // namespace

// Card::content builds the card from plain values, so these checks need neither a widget nor a
// running download. The C locale is set first because the expected sizes use a decimal point, and
// a default locale with a decimal comma would break them.
TEST(ModelDownloadCard, ShowsEachStateWithItsTitleActionDetailAndHue) {
    QLocale::setDefault(QLocale::c());
    const Model model = entry("a", 8, 2.5);
    // The loop passes this count for each row whatever its fraction is. The title takes its
    // percentage from the fraction and the detail line takes its sizes from the bytes, so a row
    // may say 99% beside "1.2 GB of 4.7 GB".
    const qint64 got = 1'200'000'000;
    // Percentages round down: 0.999 shows 99%, and 100% needs a full 1. The 750 seconds are 12.5
    // minutes and read "13 min left". A compact card drops the reassuring sentence, which leaves
    // the preparing detail empty and ends the 25% row after the time left.
    const struct {
        DownloadState state;
        double fraction;
        std::optional<double> secondsLeft;
        bool compact, showsChoice;
        Card::Content shown;
    } cases[] = {
        {{DownloadState::preparing}, 0, {}, false, false,
         {"Getting the AI model ready\u2026", Card::Action::none,
          "One-time download, then everything runs on your computer.", Theme::blue, false}},
        {{DownloadState::preparing}, 0, {}, true, false, {"Getting the AI model ready\u2026", Card::Action::none, "", Theme::blue, false}},
        {{DownloadState::downloading}, 0.999, {}, false, false,
         {"Downloading the AI model \u00B7 99%", Card::Action::pause,
          "1.2 GB of 4.7 GB. Spelling and grammar work meanwhile.", Theme::blue, true}},
        {{DownloadState::downloading}, 1, 750.0, false, false,
         {"Downloading the AI model \u00B7 100%", Card::Action::pause,
          "1.2 GB of 4.7 GB \u00B7 13 min left. Spelling and grammar work meanwhile.", Theme::blue, true}},
        {{DownloadState::downloading}, 0.25, 30.0, true, true,
         {"Downloading the AI model \u00B7 25%", Card::Action::pause, "1.2 GB of 4.7 GB \u00B7 under 1 min left.",
          Theme::blue, true}},
        {{DownloadState::verifying}, 1, {}, false, false,
         {"Checking the AI model\u2026", Card::Action::none, "Almost there. AI checks start in a moment.", Theme::blue,
          true}},
        {{DownloadState::paused}, 0.25, {}, false, false,
         {"AI model download paused", Card::Action::resume, "1.2 GB of 4.7 GB. Resume when you're ready.", Theme::amber,
          true}},
        {DownloadState::failure("No internet connection"), 0, {}, false, false,
         {"The AI model didn't download", Card::Action::tryAgain,
          "No internet connection. Spelling and grammar still work.", Theme::pink, false}},
    };
    // The last argument says that the build has a download address. The expected title and detail
    // are streamed so that a failing row can be told from its neighbours.
    for (const auto& c : cases)
        EXPECT_EQ(Card::content(c.state, c.fraction, got, model, c.secondsLeft, c.compact, c.showsChoice, true), c.shown)
            << c.shown.title.toStdString() << " / " << c.shown.detail.toStdString();
    // Without an address there is nothing to retry: the card says how to add a model by hand.
    for (const bool compact : {false, true})
        EXPECT_EQ(Card::content(DownloadState::failure("No download address in this build"), 0, 0, std::nullopt, {},
                                compact, false, false),
                  (Card::Content{"No AI model installed", Card::Action::none,
                                 "This build has no address to download one from. To add a model by hand, see "
                                 "\u201cThe language model\u201d in the README. Spelling and grammar still work.",
                                 Theme::amber, false}));
    // With no model known, the total reads as 0 bytes, so a paused card still gets a complete
    // sentence.
    EXPECT_EQ(Card::content({DownloadState::paused}, 0, 0, std::nullopt, {}, false, false, true).detail,
              "0 bytes of 0 bytes. Resume when you're ready.");
    EXPECT_EQ(Card::actionLabel(Card::Action::pause), "Pause");
    EXPECT_EQ(Card::actionLabel(Card::Action::resume), "Resume");
    EXPECT_EQ(Card::actionLabel(Card::Action::tryAgain), "Try again");
}

// Times below 60 seconds are handled before rounding, or 59.9 would become "1 min". The rest round
// to the nearest minute, halves up: 89 s is 1.48 and gives 1, 90 s is 1.5 and gives 2. Hours are
// split off after rounding, so 3570 s is 59.5 minutes, becomes 60 and prints "1 h 0 min", not "60
// min".
TEST(ModelDownloadCard, SaysTheTimeLeftInWholeMinutesAndHours) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "under 1 min"},  {59.9, "under 1 min"}, {60, "1 min"},          {89, "1 min"},
        {90, "2 min"},       {3569, "59 min"},      {3570, "1 h 0 min"},    {3900, "1 h 5 min"},
        {7200, "2 h 0 min"}, {7260, "2 h 1 min"},
    };
    for (const auto& c : cases) EXPECT_EQ(Card::duration(c.seconds), c.text) << c.seconds;
}

TEST(ModelDownloadCard, TakesNoSpaceWhileThereIsNothingToShow) {
    // The locals are declared in order of dependence. They are destroyed in reverse, so the
    // download goes before the settings, log and clock it was built with, and the folder goes
    // last.
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    NetworkLog log(std::nullopt);
    ManualTime time;
    ModelDownload download({settings, log, time, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
    QWidget host;
    // The card is a stack object with a parent. Declared after the host, it is destroyed first and
    // leaves the host's child list; the other order would make the host delete an object on the
    // stack.
    Card card(download, false, false, &host);
    // A child widget counts as visible only when its ancestors are shown, so without this the
    // later check for a visible card could not pass.
    host.show();
    EXPECT_FALSE(card.isVisible()) << "idle";
    // Cleared before start() so that a value in the environment of whoever runs the tests cannot
    // supply an address and change the outcome.
    qunsetenv("QUILLMORE_DOWNLOAD_BASE");
    // No event loop runs between this call and the checks, so both the failure for want of an
    // address and the card's reaction to it must happen inside the call.
    download.start();
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.shown().title, "No AI model installed");
    EXPECT_FALSE(card.actionButton()->isVisibleTo(&host)) << "a retry cannot find an address";
    // The accessible name joins title and detail with a full stop and a blank, so a screen reader
    // gets the reason as well as the heading.
    EXPECT_TRUE(card.accessibleName().startsWith("No AI model installed. This build has no address"));
}

TEST(ModelChoiceMenu, NamesEachModelWithItsMemoryAndFit) {
    QLocale::setDefault(QLocale::c());
    const Model small = entry("s", 8, 3.0), large = entry("l", 32, 9.5), bare = entry("b", 0, std::nullopt);
    // With 16 GB, the floors 8 and 0 fit and 32 does not. The entry with floor 8 wins over the one
    // without a floor, although all three have the same download size.
    const auto autoPick = ModelDownload::pick({small, large, bare}, 16);
    ASSERT_EQ(autoPick, small);
    // The note in brackets depends on two things: being the automatic pick gives "best for this
    // computer", and a floor above the memory (32 over 16) gives "may slow". The third model fits
    // but is not the pick, so its title has no note, and no figure either.
    EXPECT_EQ(ModelChoiceMenu::title(small, autoPick, 16), "Model S \u00B7 about 3 GB of memory (best for this computer)");
    EXPECT_EQ(ModelChoiceMenu::title(large, autoPick, 16), "Model L \u00B7 about 9.5 GB of memory (may slow this computer)");
    EXPECT_EQ(ModelChoiceMenu::title(bare, autoPick, 16), "Model B");
    EXPECT_EQ(ModelChoiceMenu::shortName(large), "Model L \u00B7 9.5 GB memory");
    EXPECT_EQ(ModelChoiceMenu::shortName(bare), "Model B");
    // The menu turns a choice of the automatic pick into "auto", whatever was chosen before. The
    // pane's clickChoice differs: it also looks at the current choice and can return the pick's
    // own id.
    EXPECT_EQ(ModelChoiceMenu::choiceFor(small, autoPick), "auto") << "the rule's own pick returns to auto";
    EXPECT_EQ(ModelChoiceMenu::choiceFor(large, autoPick), "l");
}

// Works out the pane's content from plain values through the static ModelSettingsSection::shown;
// just the last test of this fixture builds the real widget.
class ModelPane : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // The defaults describe an idle download that is not forced and has an address, with no model
    // in use and no file on disk. The catalog is read at the time of the call, so a test can clear
    // or replace it and call again.
    ModelSettingsSection::Shown shown(QString choice, qint64 memory, std::optional<QString> inUse = std::nullopt,
                                      QStringList present = {}, DownloadState::Case state = DownloadState::idle, bool forced = false,
                                      bool canDownload = true) {
        return ModelSettingsSection::shown({catalog, choice, memory, forced, inUse, state,
                                            [present](const QString& file) { return present.contains(file); },
                                            canDownload});
    }
    // A card without a tag becomes "-", which keeps the list as long as the catalog and lets a
    // test compare tags by position.
    static QStringList tags(const ModelSettingsSection::Shown& shown) {
        QStringList out;
        for (const auto& card : shown.cards) out << card.tag.value_or("-");
        return out;
    }
    // Gives the index of the first selected card, or -1 when none is selected.
    static int selected(const ModelSettingsSection::Shown& shown) {
        for (int i = 0; i < shown.cards.size(); ++i)
            if (shown.cards[i].selected) return i;
        return -1;
    }
    // The floors rise 8, 16, 32, so a 16 GB computer gets "m" automatically. The last entry has no
    // ramGB, to cover captions and bars without a figure.
    QList<Model> catalog{entry("s", 8, 3.0, 2'000'000'000), entry("m", 16, 6.0), entry("l", 32, std::nullopt)};
};

TEST_F(ModelPane, CaptionsFollowTheChoiceAndTheMemory) {
    // The sentence about downloading and removing appears in the row whose model file is not
    // present. The warning needs an explicit choice below the floor, as with 16 GB against 32;
    // under "auto" even 4 GB against a floor of 8 does not warn.
    const struct {
        const char* why;
        QString choice;
        qint64 memory;
        QStringList present;
        QString caption;
        bool warns;
    } cases[] = {
        {"auto, nothing fits: the smallest, never a warning", "auto", 4, {},
         "Model S uses about 3 GB of memory while it runs. Switching downloads 2 GB and removes the model you used before.",
         false},
        {"explicit and too big", "l", 16, {"l.gguf"},
         "This computer has 16 GB of memory. Model L is made for 32 GB or more and may slow your computer down.", true},
        {"no memory figure", "l", 64, {"l.gguf"}, "Model L uses some memory while it runs.", false},
        {"auto, present", "auto", 16, {"m.gguf"}, "Model M uses about 6 GB of memory while it runs.", false},
    };
    for (const auto& c : cases) {
        const auto s = shown(c.choice, c.memory, std::nullopt, c.present);
        EXPECT_EQ(s.caption, c.caption) << c.why;
        EXPECT_EQ(s.warns, c.warns) << c.why;
        EXPECT_TRUE(s.showsChoice) << c.why;
    }
    // The floor is inclusive: a model made for 16 GB counts as running well on exactly 16 GB.
    EXPECT_EQ(shown("auto", 16).toggleCaption, "The largest model this computer's 16 GB of memory runs well: Model M.");
    // A forced model replaces the memory caption and hides the choice, since a click could not
    // override the variable.
    EXPECT_EQ(shown("auto", 16, {}, {}, DownloadState::idle, true).caption, "Set by QUILLMORE_MODEL.");
    EXPECT_FALSE(shown("auto", 16, {}, {}, DownloadState::idle, true).showsChoice);
    // An empty catalog leaves nothing to pick from. The caption then depends on the download state
    // and on whether an address exists. GoogleTest builds a new fixture for each test, so clearing
    // the list here does not affect the others.
    catalog.clear();
    EXPECT_EQ(shown("auto", 16).caption, "The list of models isn't available yet.");
    EXPECT_EQ(shown("auto", 16, {}, {}, DownloadState::failed, false, false).caption,
              "This build has no list of models to choose from.")
        << "no address: no list is on its way";
    EXPECT_EQ(shown("auto", 16, {}, {}, DownloadState::failed).caption, "The list of models could not be fetched.")
        << "a fetch that failed is not a list still coming";
    EXPECT_EQ(shown("auto", 16).toggleCaption, "The largest model this computer's 16 GB of memory runs well.");
    EXPECT_FALSE(shown("auto", 16).showsChoice);
}

TEST_F(ModelPane, CardsCarryTheirTagMemoryBarAndLines) {
    // In use beats selected; selected says Downloading while fetching, else Chosen; too big says May be slow.
    EXPECT_EQ(tags(shown("auto", 16, "/models/m.gguf", {"m.gguf"})), (QStringList{"-", "In use", "May be slow"}));
    // The model in use and the chosen one differ while a switch is under way, so two cards carry a
    // tag for their state. The middle card has none because its floor of 16 is met.
    EXPECT_EQ(tags(shown("l", 16, "/models/s.gguf", {"s.gguf"}, DownloadState::downloading)),
              (QStringList{"In use", "-", "Downloading"}));
    // At 8 GB the first model just fits and is picked; the floors 16 and 32 are both above the
    // memory.
    EXPECT_EQ(tags(shown("s", 8)), (QStringList{"Chosen", "May be slow", "May be slow"}));
    EXPECT_EQ(tags(shown("l", 64, std::nullopt, {}, DownloadState::failed)), (QStringList{"-", "-", "Chosen"}));
    const auto s = shown("auto", 16, std::nullopt);
    EXPECT_EQ(selected(s), 1);
    EXPECT_EQ(s.modelFile, "none");
    EXPECT_EQ(s.cards[1].accessibleName, "Model M model, Chosen");
    EXPECT_EQ(s.cards[0].accessibleName, "Model S model");
    EXPECT_EQ(s.cards[0].memoryLine, "3 GB memory");
    EXPECT_EQ(s.cards[0].sizeLine, "For 8 GB PCs and up");
    EXPECT_EQ(s.cards[2].memoryLine, "") << "no ramGB: an empty line";
    // A bar is the model's ramGB divided by the largest ramGB in the catalog: 3 / 6 gives 0.5, 6 /
    // 6 gives 1, and a missing figure gives 0.
    EXPECT_DOUBLE_EQ(s.cards[0].bar, 0.5);
    EXPECT_DOUBLE_EQ(s.cards[1].bar, 1.0);
    EXPECT_DOUBLE_EQ(s.cards[2].bar, 0.0);
    // The model in use arrives as a full path, and the pane shows just its file name.
    EXPECT_EQ(shown("auto", 16, "/x/m.gguf").modelFile, "m.gguf");

    catalog = {entry("a", 0, std::nullopt), entry("b", 4, std::nullopt)};
    const auto bare = shown("auto", 16);
    EXPECT_EQ(bare.cards[0].sizeLine, "Any computer");
    // With no figures there is no largest value to divide by, so this case must give a plain 0; a
    // NaN would fail the comparison.
    EXPECT_DOUBLE_EQ(bare.cards[0].bar, 0.0) << "no entry has ramGB: every bar is empty";
    EXPECT_DOUBLE_EQ(bare.cards[1].bar, 0.0);
}

TEST_F(ModelPane, ClicksChooseExplicitlyExceptTheAutoPickUnderAuto) {
    const auto autoPick = ModelDownload::pick(catalog, 16);
    // An empty result means that the click changes nothing: "auto" already stands for this model,
    // and storing its id would silently pin it.
    EXPECT_EQ(ModelSettingsSection::clickChoice(catalog[1], "auto", autoPick), std::nullopt);
    EXPECT_EQ(ModelSettingsSection::clickChoice(catalog[2], "auto", autoPick), "l");
    EXPECT_EQ(ModelSettingsSection::clickChoice(catalog[1], "l", autoPick), "m") << "an explicit choice, not auto";
    // Clicking the card that is already chosen explicitly returns the same id again, not an empty
    // result.
    EXPECT_EQ(ModelSettingsSection::clickChoice(catalog[2], "l", autoPick), "l");
}

TEST_F(ModelPane, TurningChooseForMeOffPinsTheCurrentPick) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    NetworkLog log(std::nullopt);
    ManualTime time;
    qunsetenv("QUILLMORE_DOWNLOAD_BASE");
    // Each call builds a new download over the same folder and settings, so the second one can
    // find the list that the test writes in between.
    const auto make = [&] {
        return std::make_unique<ModelDownload>(
            ModelDownload::Services{settings, log, time, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
    };
    {
        // The scope ends both objects before the second pair is built. The section is declared
        // after the download it was given and so is destroyed before it.
        auto empty = make();
        ModelSettingsSection section(settings, *empty, "no model configured");
        EXPECT_EQ(section.current().caption, "This build has no list of models to choose from.");
        EXPECT_FALSE(section.current().showsChoice);
    }
    // A cached list in the data folder is enough to fill the catalog: the download built
    // afterwards is never started, yet the section shows its cards.
    QFile cache(dir.filePath("models-manifest.json"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    cache.write(R"({"models":[{"id":"s","file":"s.gguf","label":"S","bytes":1,"sha256":"0","minMemoryGB":8},)"
                R"({"id":"m","file":"m.gguf","label":"M","bytes":1,"sha256":"0","minMemoryGB":16}]})");
    // Closing flushes the buffered text to disk; without it the next download could read an empty
    // or partial list.
    cache.close();
    auto download = make();
    ModelSettingsSection section(settings, *download, "ready");
    ASSERT_TRUE(section.current().chooseForMe);
    // value(1) yields a default card when the list is too short, so a missing catalog fails the
    // assertion instead of reading out of range.
    ASSERT_EQ(section.current().cards.value(1).selected, true);
    auto* toggle = section.findChild<QCheckBox*>();
    ASSERT_TRUE(toggle);
    // click() emits its signals before it returns, so the stored choice can be checked at once.
    toggle->click();
    // With 16 GB the automatic pick is "m". Switching the toggle off stores that id, so the model
    // stays the same while the choice becomes explicit.
    EXPECT_EQ(settings.modelChoice(), "m");
    EXPECT_FALSE(section.current().chooseForMe);
    EXPECT_TRUE(section.current().cards.value(1).selected) << "the selected card stays";
    toggle->click();
    EXPECT_EQ(settings.modelChoice(), "auto");
}
