// The panel's building blocks and tone controls: the pulse ring over time, the tone selector's
// highlight, caption and choices against the settings, the switch, the tile's title and the
// flow layout's lines.
#include "panel/PanelBlocks.h"
#include "panel/ToneSegments.h"
#include "platform/fake/FakeAppearance.h"
#include "preferences/KnownApps.h"
#include "preferences/Settings.h"
#include "ui/FlowLayout.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;

namespace {

// Each test gets its own settings file in a temporary directory and a fake appearance that asks
// for reduced motion. Theme is given a raw pointer to that fake, so SetUp and TearDown must stay
// paired.
class PanelBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
    }
    // TearDown runs before the fixture's members are destroyed, so Theme lets go of the fake while
    // it still exists.
    void TearDown() override { Theme::setAppearance(nullptr); }
    FakeAppearance appearance;
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. Members are destroyed in reverse order,
    // which keeps the directory in place until the settings are gone.
    Settings settings{dir.filePath("settings.json")};
};

// A std::string compares directly with the literals below and is printed as readable text when an
// expectation fails.
std::string blockText(const QString& s) { return s.toStdString(); }

}  // namespace

TEST_F(PanelBlocks, PulseRingGrowsAndFadesEveryPeriod) {
    struct Case {
        double seconds;
        double scale;
        double opacity;
    };
    // The values fit a straight line over a 1.4 second period: scale goes from 1 towards 2.3 and
    // opacity from 0.55 towards 0. At 1.05 the phase is 0.75, giving 1 + 1.3 * 0.75 = 1.975 and
    // 0.55 * 0.25 = 0.1375. A time before zero wraps forward, so -0.35 gives the same ring as
    // 1.05.
    const Case cases[] = {
        {0, 1, 0.55},         {0.7, 1.65, 0.275}, {1.4, 1, 0.55},
        {2.1, 1.65, 0.275},   {1.05, 1.975, 0.1375}, {-0.35, 1.975, 0.1375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const StatusDot::Ring ring = StatusDot::ring(c.seconds);
        EXPECT_NEAR(ring.scale, c.scale, 1e-9);
        EXPECT_NEAR(ring.opacity, c.opacity, 1e-9);
    }
}

// The ring needs both pulsing and permitted motion. The appearance changes after the dot is built
// and nothing notifies the dot, so showsRing() has to take the current setting when asked.
TEST_F(PanelBlocks, PulseRingOnlyWithMotion) {
    QWidget parent;
    StatusDot dot(&parent);
    dot.setPulsing(true);
    EXPECT_FALSE(dot.showsRing());
    appearance.reduce = false;
    EXPECT_TRUE(dot.showsRing());
    dot.setPulsing(false);
    EXPECT_FALSE(dot.showsRing());
}

TEST_F(PanelBlocks, ToneHighlightSitsUnderTheSelectedSegment) {
    // The 4s are the 2-point insets at both ends and the two 2-point gaps between segments. Each
    // step is therefore 96 + 2 = 98, giving left edges 2, 100 and 198, and the last highlight ends
    // at 294, 2 short of the row's edge.
    const QSizeF row(296, 28);  // w = (296 - 4 - 4) / 3 = 96
    EXPECT_EQ(ToneSegments::highlight(row, 0), QRectF(2, 2, 96, 24));
    EXPECT_EQ(ToneSegments::highlight(row, 1), QRectF(100, 2, 96, 24));
    EXPECT_EQ(ToneSegments::highlight(row, 2), QRectF(198, 2, 96, 24));
}

TEST_F(PanelBlocks, ToneCaptionsAndTooltips) {
    struct Case {
        Tone current;
        Tone fallback;
        const char* text;
        bool reset;
    };
    // The caption names the fallback, not the current tone: formal over a neutral fallback still
    // reads "Default here is Neutral." Reset is offered exactly when the two differ.
    const Case cases[] = {
        {Tone::neutral, Tone::neutral, "Neutral is the default here.", false},
        {Tone::formal, Tone::neutral, "Default here is Neutral.", true},
        {Tone::casual, Tone::casual, "Casual is the default here.", false},
        {Tone::neutral, Tone::casual, "Default here is Casual.", true},
    };
    for (const Case& c : cases) {
        const ToneSegments::Caption caption = ToneSegments::caption(c.current, c.fallback);
        EXPECT_EQ(blockText(caption.text), c.text);
        EXPECT_EQ(caption.offersReset, c.reset) << c.text;
    }
    // The flag only adds the "(default here)" suffix; the description in front of it depends on
    // the tone alone.
    EXPECT_EQ(blockText(ToneSegments::tooltip(Tone::casual, false)), "chat: slang, contractions and lowercase are fine");
    EXPECT_EQ(blockText(ToneSegments::tooltip(Tone::neutral, true)), "everyday writing (default here)");
    EXPECT_EQ(blockText(ToneSegments::tooltip(Tone::formal, false)), "client emails, documents: flags slang");
}

TEST_F(PanelBlocks, ToneChoiceIsStoredAndResetRemovesIt) {
    ToneSegments tones(settings, "org.example.Notes");
    const QList<QAbstractButton*> segments = tones.segments();
    ASSERT_EQ(segments.size(), 3);
    // Nothing is stored for this application yet, so the tone shown is the default.
    EXPECT_EQ(tones.current(), Tone::neutral);
    EXPECT_EQ(blockText(tones.shownCaption().text), "Neutral is the default here.");
    // The widget is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the button would appear if its parent did.
    EXPECT_FALSE(tones.resetButton()->isVisibleTo(&tones));
    EXPECT_EQ(blockText(segments[1]->toolTip()), "everyday writing (default here)");
    EXPECT_EQ(blockText(segments[2]->toolTip()), "client emails, documents: flags slang");

    // Segments run casual, neutral, formal, so index 2 stores "formal" under the application's id.
    segments[2]->click();
    EXPECT_EQ(settings.appTones().value("org.example.Notes"), "formal");
    EXPECT_EQ(tones.current(), Tone::formal);
    EXPECT_EQ(blockText(tones.shownCaption().text), "Default here is Neutral.");
    EXPECT_TRUE(tones.resetButton()->isVisibleTo(&tones));

    tones.resetButton()->click();
    // Reset removes the entry instead of storing "neutral". Checking contains() matters, because
    // current() would read neutral either way.
    EXPECT_FALSE(settings.appTones().contains("org.example.Notes"));
    EXPECT_EQ(tones.current(), Tone::neutral);
    EXPECT_FALSE(tones.resetButton()->isVisibleTo(&tones));

    // Formal is chosen first so that there is an entry for the neutral click to remove.
    segments[2]->click();
    segments[1]->click();  // the default's own segment removes the choice too
    EXPECT_FALSE(settings.appTones().contains("org.example.Notes"));
}

TEST_F(PanelBlocks, ToneSegmentsFollowTheApplicationsDefault) {
    // The rest of the test rests on this table entry, so it stops here if slack's default is no
    // longer casual.
    ASSERT_EQ(KnownApps::defaultTones().value("slack"), Tone::casual);
    ToneSegments tones(settings, "slack");
    EXPECT_EQ(tones.current(), Tone::casual);
    EXPECT_EQ(blockText(tones.shownCaption().text), "Casual is the default here.");
    EXPECT_EQ(blockText(tones.segments()[0]->toolTip()), "chat: slang, contractions and lowercase are fine (default here)");
    // A change made elsewhere shows too.
    settings.setTone(Tone::formal, "slack");
    // The selector picks up the new value with no call from the test and without an event loop
    // running.
    EXPECT_EQ(tones.current(), Tone::formal);
    // The formal tone stored for slack stays with slack. The new application has no entry, so the
    // selector falls back to neutral.
    tones.setApp("org.example.Notes");
    EXPECT_EQ(tones.current(), Tone::neutral);
}

// A click calls the toggle callback and leaves the state alone; setOn() is what changes it. The
// owner of the state therefore has to answer the callback with setOn(), or the switch keeps
// showing the old value.
TEST_F(PanelBlocks, SwitchOnlyAsksAndShowsWhatItIsGiven) {
    StickerSwitch toggle(true, "Check in Notes");
    int asked = 0;
    toggle.toggle = [&] { ++asked; };
    EXPECT_EQ(blockText(toggle.toolTip()), "Check in Notes");
    EXPECT_EQ(blockText(toggle.accessibleName()), "Check in Notes");
    EXPECT_EQ(blockText(toggle.accessibleDescription()), "on");
    toggle.click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(toggle.isOn());
    // An ordinary checkable Qt button flips its checked state on click. This one must not, or it
    // would show a change that nobody has accepted.
    EXPECT_TRUE(toggle.isChecked());
    toggle.setOn(false);
    EXPECT_EQ(blockText(toggle.accessibleDescription()), "off");
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(StickerSwitch::knobCentre(true), 27);
    EXPECT_EQ(StickerSwitch::knobCentre(false), 11);
}

TEST_F(PanelBlocks, IconButtonNamesItsHelp) {
    IconCircleButton button("settings", "Settings", Theme::lilac.pastel);
    EXPECT_EQ(blockText(button.toolTip()), "Settings");
    EXPECT_EQ(blockText(button.accessibleName()), "Settings");
    // The spy records only signals emitted after it is created, so it has to come before the
    // click.
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.click();
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PanelBlocks, TileTitleShrinksToEightyFivePercentThenIsCut) {
    const QFontMetricsF m(Theme::roundedFont(13, Theme::Weight::heavy));
    const qreal full = m.horizontalAdvance("Explain");
    // Spare room never enlarges the title. Below full width the size follows the room: 90% gives
    // 11.7. At 50% it stops at the floor, 13 * 0.85 = 11.05, not 6.5.
    EXPECT_EQ(QuickAction::titleSize("Explain", full + 1), 13);
    EXPECT_NEAR(QuickAction::titleSize("Explain", full * 0.9), 13 * 0.9, 1e-9);
    EXPECT_NEAR(QuickAction::titleSize("Explain", full * 0.5), 13 * 0.85, 1e-9);

    QuickAction tile("Check", "text-scan-2", Theme::mint);
    const int bare = tile.sizeHint().width();
    tile.setKeys(QString("Ctrl+Alt+G"));
    EXPECT_GT(tile.sizeHint().width(), bare);
    // Clearing the keys must give back the original width, so no room stays reserved for a cap
    // that is gone.
    tile.setKeys(std::nullopt);
    EXPECT_EQ(tile.sizeHint().width(), bare);
}

TEST_F(PanelBlocks, TileKeyCapSitsTrailingAndNeverOverTheChip) {
    QuickAction tile("Check", "text-scan-2", Theme::mint);
    EXPECT_EQ(tile.keyCapFrame(QRectF(0, 0, 200, 60)), std::nullopt);
    tile.setKeys(QString("Ctrl+Alt+Shift+G"));
    const QSizeF cap = KeyCap::size("Ctrl+Alt+Shift+G");
    struct Case {
        qreal width;
        bool fits;  // chip, 4 points and the cap within the 7-point paddings
    };
    // Left padding, chip, gap, cap and right padding. At exactly this width the cap starts at 31,
    // 4 points after a chip that ends at 27, and still ends 7 short of the edge.
    const qreal needed = 7 + 20 + 4 + cap.width() + 7;
    for (const Case c : {Case{needed + 40, true}, Case{needed, true}, Case{needed - 10, false}, Case{40, false}}) {
        SCOPED_TRACE(c.width);
        const QRectF rect(0, 0, c.width, 60);
        const QRectF chip = tile.chipFrame(rect);
        const QRectF keys = *tile.keyCapFrame(rect);
        EXPECT_EQ(keys.size(), cap) << "the cap keeps its size";
        // This holds for the narrow widths too: the cap keeps its size and its distance from the
        // chip, and gives up the right padding instead. At needed - 10 a cap starting at 31 ends 3
        // points beyond the tile.
        EXPECT_GE(keys.left(), chip.right() + 4 - 1e-9);
        if (c.fits) {
            EXPECT_DOUBLE_EQ(keys.right(), c.width - 7);
        }
    }
}

TEST_F(PanelBlocks, ElidingLabelEndsInAnEllipsisWhenShort) {
    ElidingLabel label(nullptr);
    label.setFont(Theme::roundedFont(11, Theme::Weight::bold));
    label.setText("Spelling and grammar only");
    const int full = label.fontMetrics().horizontalAdvance(label.text());
    EXPECT_EQ(label.minimumSizeHint().width(), 0) << "a layout may give it less room than its text";
    struct Case {
        int width;
        bool whole;
    };
    for (const Case c : {Case{full + 10, true}, Case{full + 1, true}, Case{full - 15, false}, Case{full / 2, false}}) {
        SCOPED_TRACE(c.width);
        label.resize(c.width, 20);
        const QString shown = label.shownText();
        // Cutting affects only what is shown; text() keeps the whole string, so widening the label
        // can bring it back.
        EXPECT_EQ(label.text(), "Spelling and grammar only");
        // Measured on the shown string, so the ellipsis itself has to fit in the width as well.
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), c.width);
        if (c.whole)
            EXPECT_EQ(blockText(shown), "Spelling and grammar only");
        else
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << blockText(shown);
    }
}

TEST(FlowLayoutLines, ItemsWrapAndCentreInTheirLine) {
    struct Case {
        const char* name;
        QList<QSize> sizes;
        int width;
        QList<QRect> frames;
    };
    // The spacing of 6 applies between items and between lines. With width 120, 50 + 6 + 40 = 96
    // fits, but another 6 + 60 makes 162, so the third item moves to y = 20 + 6 = 26. Two items of
    // 57 make exactly 120 and stay together. A 10-high item in a 30-high line is placed at (30 -
    // 10) / 2 = 10.
    const Case cases[] = {
        {"one line", {{50, 20}, {40, 20}}, 200, {{0, 0, 50, 20}, {56, 0, 40, 20}}},
        {"the third starts a new line", {{50, 20}, {40, 20}, {60, 20}}, 120,
         {{0, 0, 50, 20}, {56, 0, 40, 20}, {0, 26, 60, 20}}},
        {"fits exactly", {{57, 20}, {57, 20}}, 120, {{0, 0, 57, 20}, {63, 0, 57, 20}}},
        {"centred in a taller line", {{50, 30}, {40, 10}}, 200, {{0, 0, 50, 30}, {56, 10, 40, 10}}},
        {"wider than the width is given the width", {{300, 20}, {40, 20}}, 120,
         {{0, 0, 120, 20}, {0, 26, 40, 20}}},
        {"nothing", {}, 120, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlowLayout::arrange(c.sizes, c.width, 6), c.frames);
    }
}
