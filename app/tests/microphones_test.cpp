// The meeting microphone: the automatic rule, the stored choice that outlives an unplugged device,
// the entries both pickers show, and the two views over them.
#include "preferences/Settings.h"
#include "meetings/MicrophoneViews.h"
#include "meetings/Microphones.h"
#include "preferences/Theme.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeAudioDevices.h"
#include "widgets/SettingsCaption.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quillmore;

namespace {

// Each device lists its id, uid, shown name, a Bluetooth flag and a built-in flag. The system
// default is named by id, while the stored choice is a uid, so tests must not swap the two. The
// USB device sets neither flag: Automatic neither avoids it nor falls back on it.
const AudioInputDevice kBuiltIn{10, "alsa_input.pci", "Built-in Microphone", false, true};
const AudioInputDevice kUsb{11, "alsa_input.usb", "USB Mic", false, false};
const AudioInputDevice kHeadset{12, "bluez_input.headset", "BT Headset", true, false};
const AudioInputDevice kHeadset2{13, "bluez_input.other", "Other Headset", true, false};

// The rule starts from the default device, or the first in the list when the default is absent or
// unknown. Only if that device is Bluetooth does a built-in mic replace it. With {headset 12,
// built-in 10} and no default, the start is 12, which is Bluetooth, so the answer is 10. A USB mic
// is no such replacement: {USB 11, headset 12} with default 12 stays at 12.
TEST(Microphones, AutomaticAvoidsBluetoothWhileABuiltInMicExists) {
    const struct {
        const char* name;
        std::vector<AudioInputDevice> mics;
        std::optional<quint32> defaultID;
        std::optional<quint32> expected;
    } cases[] = {
        {"no devices", {}, 10, std::nullopt},
        {"the default", {kBuiltIn, kUsb}, 11, 11},
        {"a Bluetooth default gives way to the built-in mic", {kHeadset, kUsb, kBuiltIn}, 12, 10},
        {"Bluetooth stays without a built-in mic", {kUsb, kHeadset}, 12, 12},
        {"no default: the first", {kUsb, kBuiltIn}, std::nullopt, 11},
        {"no default, a Bluetooth first: the built-in rule still holds", {kHeadset, kBuiltIn}, std::nullopt, 10},
        {"an unknown default: the first", {kUsb, kBuiltIn}, 99, 11},
        {"only headsets: the default one", {kHeadset, kHeadset2}, 13, 13},
    };
    for (const auto& c : cases) {
        const auto mic = Microphones::automatic(c.mics, c.defaultID);
        // Both sides are optionals, so an empty result compares equal to "no devices" instead of
        // being dereferenced.
        EXPECT_EQ(mic ? std::optional(mic->id) : std::nullopt, c.expected) << c.name;
    }
}

class MicrophoneChoice : public ::testing::Test {
protected:
    // The headset is the default while a built-in mic exists, so Automatic and the system default
    // differ from the start. The USB mic is left out, which lets tests choose a device that is not
    // listed.
    void SetUp() override {
        devices.devices = {kBuiltIn, kHeadset};
        devices.defaultID = kHeadset.id;
    }
    // Every model made here shares the fixture's devices and settings, so a second one reads what
    // the first has stored.
    std::unique_ptr<Microphones> make() { return std::make_unique<Microphones>(devices, settings); }
    QStringList entries(const Microphones& mics) {
        QStringList out;
        for (const auto& choice : microphoneChoices(mics)) out << (choice.divider ? QString("--") : choice.text);
        return out;
    }

    // Declared before the settings, because their path lies in this folder, and members are
    // destroyed in reverse order, so the folder goes last.
    QTemporaryDir files;
    Settings settings{files.filePath("settings.json")};
    FakeAudioDevices devices;
};

TEST_F(MicrophoneChoice, AutomaticTakesTheBuiltInMicWhileTheHeadsetIsDefault) {
    auto mics = make();
    // The second member is true when Automatic supplied the mic and false when the user's own
    // choice did.
    EXPECT_EQ(mics->current(), (Microphones::Current{kBuiltIn, true}));
    EXPECT_EQ(entries(*mics), QStringList({"Automatic (Built-in Microphone)", "--", "Built-in Microphone",
                                           "BT Headset (lowers headphone sound)"}));
    // Editing the list sends no event, so the model learns of it only through the refresh below.
    devices.devices.clear();
    mics->refresh();
    EXPECT_FALSE(mics->current());
    EXPECT_EQ(entries(*mics), QStringList({"Automatic", "--"}));
}

// An explicit choice overrides the Bluetooth rule: the headset is used although the built-in mic
// is present.
TEST_F(MicrophoneChoice, AChosenHeadsetIsUsedAsChosenAndStored) {
    auto mics = make();
    mics->choose(kHeadset.uid);
    EXPECT_EQ(mics->current(), (Microphones::Current{kHeadset, false}));
    EXPECT_EQ(settings.stored().value("meetingMicrophone").toString(), kHeadset.uid);
    EXPECT_EQ(settings.stored().value("meetingMicrophoneName").toString(), "BT Headset");
    mics->choose("");
    // Compared as a JSON value, because toString() would also give an empty text for a key that is
    // absent.
    EXPECT_EQ(settings.stored().value("meetingMicrophone"), QJsonValue(""));
    EXPECT_EQ(settings.stored().value("meetingMicrophoneName"), QJsonValue("")) << "Automatic stores two empty texts";
    EXPECT_EQ(make()->chosenUID(), "");
}

TEST_F(MicrophoneChoice, AnUnpluggedChoiceStaysChosenAndComesBackByItself) {
    auto mics = make();
    mics->choose(kUsb.uid);  // not listed: the name stays as it was
    devices.devices = {kBuiltIn, kUsb};
    mics->refresh();
    // The same uid is already chosen, so this call changes nothing, even though the device is now
    // listed and its name could be found.
    mics->choose(kUsb.uid);
    EXPECT_EQ(mics->chosenName(), "") << "choosing the chosen device again keeps its name";
    // Going through Automatic makes the next choice a real change, and that is when the name is
    // looked up.
    mics->choose("");
    mics->choose(kUsb.uid);
    EXPECT_EQ(mics->chosenName(), "USB Mic");

    devices.devices = {kBuiltIn, kHeadset};
    devices.changed();  // the server's change event
    EXPECT_TRUE(mics->chosenIsMissing());
    EXPECT_EQ(mics->current(), (Microphones::Current{kBuiltIn, true}));
    EXPECT_EQ(entries(*mics).last(), "USB Mic (not connected)");
    EXPECT_EQ(settings.meetingMicrophone(), kUsb.uid) << "the stored choice stays";

    // No choose() call follows: the stored uid matches a listed device again, and that alone
    // brings the choice back.
    devices.devices = {kBuiltIn, kUsb, kHeadset};
    devices.changed();
    EXPECT_FALSE(mics->chosenIsMissing());
    EXPECT_EQ(mics->current(), (Microphones::Current{kUsb, false}));
}

TEST_F(MicrophoneChoice, AStoredChoiceWithoutANameIsYourMic) {
    settings.setMeetingMicrophone("gone");
    auto mics = make();
    EXPECT_EQ(entries(*mics).last(), "Your mic (not connected)");
}

// The twins differ only in id and name, so the checks use those. A lookup by uid has to stop at
// the first match, both for the mic used and for the name stored.
TEST_F(MicrophoneChoice, TheFirstOfTwoDevicesWithOneUidIsTheOneUsed) {
    const AudioInputDevice twin{20, kUsb.uid, "Twin", false, false};
    devices.devices = {kBuiltIn, kUsb, twin};
    auto mics = make();
    mics->choose(kUsb.uid);
    EXPECT_EQ(mics->current()->mic.id, kUsb.id);
    EXPECT_EQ(mics->chosenName(), "USB Mic");
}

TEST_F(MicrophoneChoice, RefreshListensOnceAndTellsOfChangesOnly) {
    auto mics = make();
    EXPECT_EQ(devices.watchers, 1);
    QSignalSpy changed(mics.get(), &Microphones::changed);
    mics->refresh();
    devices.changed();
    EXPECT_EQ(devices.watchers, 1);
    EXPECT_EQ(changed.count(), 0) << "nothing changed";
    // Automatic gives the built-in mic before and after this: default 12 gives way to 10, and
    // default 10 is taken directly. The signal is still expected, so a moved default counts as a
    // change even when the resulting mic is the same.
    devices.defaultID = kBuiltIn.id;
    devices.changed();
    EXPECT_EQ(changed.count(), 1);
    // The devices outlive the model, so its watcher must not reach into it once it is destroyed.
    mics.reset();
    devices.changed();  // after the model is gone: nothing happens
}

TEST_F(MicrophoneChoice, ThePickerShowsTheChoiceAndWhyItIsNotUsed) {
    auto mics = make();
    MicrophonePicker picker(*mics);
    EXPECT_EQ(picker.picker()->currentText(), "Automatic (Built-in Microphone)");
    EXPECT_TRUE(picker.caption()->text().startsWith("Bluetooth headphones sound worse")) << "Linux words: no Mac";
    EXPECT_FALSE(picker.caption()->text().contains("Mac"));

    picker.picker()->setCurrentIndex(picker.picker()->findText("BT Headset (lowers headphone sound)"));
    // QComboBox emits activated() only for a user's selection, not for setCurrentIndex(), so the
    // test emits it to act as the user.
    emit picker.picker()->activated(picker.picker()->currentIndex());
    EXPECT_EQ(mics->chosenUID(), kHeadset.uid);

    // No change event is sent, so showing the picker must itself cause the new read.
    devices.devices = {kBuiltIn};
    const int reads = devices.reads;
    picker.show();
    EXPECT_GT(devices.reads, reads) << "shown: the devices are read again";
    EXPECT_EQ(picker.picker()->currentText(), "BT Headset (not connected)");
    EXPECT_EQ(picker.caption()->text(), "It isn't connected, so recordings use Automatic until it is.");
}

TEST_F(MicrophoneChoice, TheMenuNamesTheCurrentMicAndChoosesAnother) {
    auto mics = make();
    MeetingMicMenu menu(*mics);
    EXPECT_EQ(menu.text(), "Built-in Microphone") << "the name alone, without Automatic";
    EXPECT_EQ(menu.toolTip(), "The microphone that records you");
    // Emitted by hand to stand for opening the menu; the entries are looked up only afterwards.
    emit menu.menu()->aboutToShow();
    QAction* headset = nullptr;
    for (QAction* action : menu.menu()->actions())
        if (action->text() == "BT Headset (lowers headphone sound)") headset = action;
    ASSERT_TRUE(headset);
    headset->trigger();
    // The button shows the plain name, while the entry just triggered carries the note about
    // headphone sound.
    EXPECT_EQ(menu.text(), "BT Headset");
    // The chosen headset is gone and Automatic has no device to offer either, so no name is left
    // to show.
    devices.devices.clear();
    devices.changed();
    EXPECT_EQ(menu.text(), "No microphone");
}

// The columns of `image` holding anything but its background, as runs of columns, each run with
// the lowest row it draws on.
struct DrawnRun {
    int left, right, bottom;
};
// The top left pixel is taken as the background, so nothing may be drawn there. One blank column
// stays inside a run and two or more end it, which keeps the letters of a word together: drawn
// columns 3, 4, 6 and 9 give the runs 3 to 6 and 9 to 9.
QList<DrawnRun> drawnRuns(const QImage& image) {
    const QColor background = image.pixelColor(0, 0);
    QList<DrawnRun> runs;
    int gap = 2;
    for (int x = 0; x < image.width(); ++x) {
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The differences of the three channels are summed, so faint smoothing at the edges is
            // ignored: 30 off in each channel makes 90 and still counts as background.
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) > 90)
                bottom = y;
        }
        if (bottom < 0) {
            ++gap;
            continue;
        }
        if (gap >= 2 || runs.isEmpty())
            runs.append({x, x, bottom});
        else
            runs.last() = {runs.last().left, x, std::max(runs.last().bottom, bottom)};
        gap = 0;
    }
    return runs;
}

TEST_F(MicrophoneChoice, TheMenuButtonsCaretSitsOnTheLineOfItsText) {
    devices.devices = {kHeadset};
    devices.defaultID = kHeadset.id;
    auto mics = make();
    MeetingMicMenu menu(*mics);
    ASSERT_EQ(menu.text(), "BT Headset");  // no letter reaches below the baseline
    // The button is never laid out in a window here, so it takes its preferred size before it is
    // drawn.
    menu.resize(menu.sizeHint());
    const QList<DrawnRun> runs = drawnRuns(menu.grab().toImage());
    // Must stop the test on failure, since the lines below index the last two runs.
    ASSERT_GE(runs.size(), 4) << "the mic, two words and the caret";
    int textBottom = 0;
    // Skips the first run, the mic, and the last, the caret, so only the text sets the line to
    // compare with.
    for (qsizetype i = 1; i + 1 < runs.size(); ++i) textBottom = std::max(textBottom, runs[i].bottom);
    EXPECT_LE(runs.last().bottom, textBottom + 1) << "the caret hangs below the text";
    EXPECT_GE(runs.last().left, runs[runs.size() - 2].right) << "the caret follows the text";
}

TEST_F(MicrophoneChoice, TheMenuOpensInTheAppearanceOfTheMoment) {
    FakeAppearance appearance;
    Theme::setAppearance(&appearance);
    // The theme holds a plain pointer to a local object. The guard is declared after that object,
    // so it clears the pointer before the object dies, on an early return too.
    const auto restore = qScopeGuard([] { Theme::setAppearance(nullptr); });
    auto mics = make();
    MeetingMicMenu menu(*mics);
    // One menu goes through both schemes, so colours set only at construction would fail the
    // second pass.
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        appearance.scheme = scheme;
        emit menu.menu()->aboutToShow();
        EXPECT_EQ(menu.menu()->palette().color(QPalette::Window), Theme::card.resolve(scheme));
        EXPECT_EQ(menu.menu()->palette().color(QPalette::WindowText), Theme::ink.resolve(scheme));
    }
}

}  // namespace
