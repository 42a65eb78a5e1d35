// The shell's small views: the update card of the menu panel, the login checkbox of the first-run
// setup, the app chip, and the Linux wording of texts written for the Mac.
#include "login/LaunchAtLogin.h"
#include "login/LaunchAtLoginCheckbox.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeUpdateFramework.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "updates/UpdateCard.h"
#include "updates/Updater.h"
#include "widgets/AppChip.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

using namespace quillmore;

TEST(UpdateCard, ShowsOnlyWhileAnUpdateWaitsAndItsActionShowsTheUpdate) {
    FakeUpdateFramework framework;
    Updater updater(&framework, nullptr);
    QWidget panel;
    // The panel is the card's Qt parent and deletes it. It is declared after the updater, so the
    // card goes before the updater it was built with.
    auto& card = *new UpdateCard(updater, &panel);
    // A child widget counts as visible only when its ancestors are shown too, so without this the
    // check after the update arrives would fail.
    panel.show();
    EXPECT_FALSE(card.isVisible());
    const UpdateItem item{"2.4", "311", 0, {}, {}, {}};
    updater.willHandleShowingUpdate(false, item);
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.headline(), "Quillmore 2.4 is available");
    EXPECT_EQ(card.accessibleName(), "Quillmore 2.4 is available. See what's new and install it in a minute.");
    card.updateAction()->click();
    EXPECT_EQ(framework.checks, 1);
    updater.didReceiveUserAttention(item);
    EXPECT_FALSE(card.isVisible());
}

TEST(LaunchAtLoginCheckbox, FollowsAndChangesTheLoginItem) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    FakeLoginItem service;
    LaunchAtLogin login(service, settings);
    LaunchAtLoginCheckbox box(login);
    EXPECT_EQ(box.checkbox()->text(), QString::fromUtf8("Open Quillmore when I log in, so it\u2019s ready after the computer starts"));
    EXPECT_FALSE(box.checkbox()->isChecked());
    box.checkbox()->click();
    EXPECT_EQ(service.registers, 1);
    EXPECT_TRUE(box.checkbox()->isChecked());
    service.current = LoginItemStatus::notRegistered;  // turned off in the desktop's settings
    box.hide();
    // Changing the fake's status behind the checkbox sends it no signal. The show event is what
    // makes it ask the service again, so a checkmark left from the earlier click doesn't survive.
    box.show();
    EXPECT_FALSE(box.checkbox()->isChecked()) << "read again when shown";
    service.failure = "read-only";
    // A click flips a QCheckBox before its handlers run, so after a failed registration the mark
    // has to be taken back to match the service.
    box.checkbox()->click();
    EXPECT_FALSE(box.checkbox()->isChecked()) << "a failed change shows the real state";
}

TEST(AppChip, TheMarkOnAButterSquareWithAnInkBorder) {
    AppChip chip(40);
    EXPECT_EQ(chip.size(), QSize(40, 40));
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps pixels the chip doesn't paint transparent, which the
    // corner check relies on.
    chip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corners";
    // Halfway down the left side and four pixels in: past the border, beside the mark. The border
    // itself is read at the middle of the top edge, clear of the rounded corners.
    EXPECT_EQ(image.pixelColor(4, 20).rgb(), Theme::butter.current().rgb());
    EXPECT_EQ(image.pixelColor(20, 0).rgb(), Theme::ink.current().rgb()) << "the border";
}

TEST(Updater, TheCheckNoteNamesTheComputer) {
    EXPECT_EQ(Updater::checkNote,
              "The website counts update checks per day to know how many computers run Quillmore. It doesn't keep your "
              "IP address or anything that identifies this computer.");
}
