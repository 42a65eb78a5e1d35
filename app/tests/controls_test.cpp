// The shared controls: the sticker button's look in every state, the pill shape, the progress
// bar, and hover and press handling with and without reduce-motion.
#include "platform/fake/FakeAppearance.h"
#include "support/EngineHarness.h"
#include "ui/Controls.h"
#include "widgets/AppChip.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

using namespace quillmore;
using quillmore::testing::waitUntil;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    // Theme keeps a pointer to the appearance for the whole process, not per widget, so it is set
    // before a test builds its first control.
    void SetUp() override { Theme::setAppearance(&appearance); }
    // The fake dies with the fixture. Clearing the pointer first keeps Theme from holding the
    // address of a destroyed object in the next test.
    void TearDown() override { Theme::setAppearance(nullptr); }
    FakeAppearance appearance;
};

// Hover is simulated by sending the event straight to the widget, so no window has to be shown and
// the real pointer plays no part. sendEvent delivers before it returns and does not take
// ownership, which is why the event can live on the stack.
void enter(QWidget* widget) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent event(centre, centre, centre);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

class Plate : public PressableButton {
public:
    // The two numbers are the scale when pressed and the lift when hovered, as the later tests
    // read them back: shownScale() ends at 0.9 and shownLift() at 3.
    Plate() : PressableButton({0.9, 3}) { resize(80, 40); }

protected:
    // Nothing is drawn, because the tests read the button's state and not its pixels.
    void paintContent(QPainter&, const QRectF&) override {}
};

}  // namespace

TEST_F(ControlsTest, StickerLookInEachState) {
    // An infinite radius limit leaves the corners bound by the button's size alone, which gives a
    // capsule. The wrapping cases use a finite limit of half the minimum height, 40 / 2 = 20 or 32
    // / 2 = 16, so a label of several lines does not round the corners further.
    const auto inf = std::numeric_limits<qreal>::infinity();
    struct Case {
        const char* name;
        StickerButtonStyle style;
        bool pressed, enabled, hovering, reduce;
        StickerLook expected;
    };
    // The rows show which state wins. Pressed beats hovered: the primary face goes from -1 to 3,
    // its full depth, so it covers its own edge. Without depth a press brings the face back to 0.
    // Reduce-motion takes away the shrink to 0.97 but leaves the offset.
    const Case cases[] = {
        {"primary at rest", {.primary = true}, false, true, false, false,
         {15, Theme::Weight::heavy, Theme::onButter, 20, 0, 40, inf, 3, 0, Theme::butter, 1, 1}},
        {"primary with a fill", {.primary = true, .fill = Theme::mint.pastel}, false, true, false, false,
         {15, Theme::Weight::heavy, Theme::ink, 20, 0, 40, inf, 3, 0, Theme::mint.pastel, 1, 1}},
        {"primary hovered", {.primary = true}, false, true, true, false,
         {15, Theme::Weight::heavy, Theme::onButter, 20, 0, 40, inf, 3, -1, Theme::butter, 1, 1}},
        {"primary pressed", {.primary = true}, true, true, true, false,
         {15, Theme::Weight::heavy, Theme::onButter, 20, 0, 40, inf, 3, 3, Theme::butter, 0.97, 1}},
        {"compact hovered", {.compact = true}, false, true, true, false,
         {13, Theme::Weight::bold, Theme::ink, 14, 0, 32, inf, 0, -2, Theme::paper, 1, 1}},
        {"compact pressed", {.compact = true}, true, true, true, false,
         {13, Theme::Weight::bold, Theme::ink, 14, 0, 32, inf, 0, 0, Theme::card, 0.97, 1}},
        {"disabled does not react to hover", {}, false, false, true, false,
         {15, Theme::Weight::bold, Theme::ink, 20, 0, 40, inf, 0, 0, Theme::card, 1, 0.45}},
        {"wrapping compact", {.compact = true, .wraps = true}, false, true, false, false,
         {13, Theme::Weight::bold, Theme::ink, 14, 7, 32, 16, 0, 0, Theme::card, 1, 1}},
        {"wrapping", {.wraps = true}, false, true, false, false,
         {15, Theme::Weight::bold, Theme::ink, 20, 7, 40, 20, 0, 0, Theme::card, 1, 1}},
        {"pressed with reduce-motion keeps its size", {.primary = true}, true, true, false, true,
         {15, Theme::Weight::heavy, Theme::onButter, 20, 0, 40, inf, 3, 3, Theme::butter, 1, 1}},
    };
    for (const Case& c : cases) {
        const StickerLook l = StickerLook::of(c.style, c.pressed, c.enabled, c.hovering, c.reduce);
        const StickerLook& e = c.expected;
        EXPECT_EQ(l.fontSize, e.fontSize) << c.name;
        EXPECT_EQ(l.fontWeight, e.fontWeight) << c.name;
        EXPECT_EQ(l.labelColor, e.labelColor) << c.name;
        EXPECT_EQ(l.horizontalPadding, e.horizontalPadding) << c.name;
        EXPECT_EQ(l.verticalPadding, e.verticalPadding) << c.name;
        EXPECT_EQ(l.minHeight, e.minHeight) << c.name;
        // Plain equality works for the infinite limit, since infinity equals itself.
        EXPECT_EQ(l.maxRadius, e.maxRadius) << c.name;
        EXPECT_EQ(l.depth, e.depth) << c.name;
        EXPECT_EQ(l.faceOffset, e.faceOffset) << c.name;
        EXPECT_EQ(l.faceColor, e.faceColor) << c.name;
        EXPECT_DOUBLE_EQ(l.scale, e.scale) << c.name;
        EXPECT_DOUBLE_EQ(l.opacity, e.opacity) << c.name;
    }
}

TEST_F(ControlsTest, PillShapeRadiusAndInset) {
    const PillShape capped{20};
    // The radius is half the shorter side, held between 0 and the limit: 30 / 2 = 15 stays under
    // 20, while 60 / 2 = 30 on the next line is cut to 20.
    EXPECT_DOUBLE_EQ(capped.radius(QRectF(0, 0, 100, 30)), 15);
    EXPECT_DOUBLE_EQ(capped.radius(QRectF(0, 0, 100, 60)), 20);
    EXPECT_DOUBLE_EQ(PillShape{}.radius(QRectF(0, 0, 100, 60)), 30) << "unbounded is a capsule";
    EXPECT_DOUBLE_EQ(PillShape{-4}.radius(QRectF(0, 0, 10, 10)), 0);
    const PillShape inset = capped.insetBy(1);
    // The inset is applied when the path is made, one unit off each side, so 100 by 60 becomes 98
    // by 58 at (1, 1). The limit itself stays 20.
    EXPECT_EQ(inset.maxRadius, 20);
    EXPECT_EQ(inset.path(QRectF(0, 0, 100, 60)).boundingRect(), QRectF(1, 1, 98, 58));
}

TEST_F(ControlsTest, ProgressFillIsClamped) {
    // The fraction is clamped to 0..1 before it is scaled, so 1.4 fills the 200 and no more, and
    // -0.2 gives an empty bar instead of a negative width.
    EXPECT_DOUBLE_EQ(StickerProgress::fillWidth(1.4, 200), 200);
    EXPECT_DOUBLE_EQ(StickerProgress::fillWidth(-0.2, 200), 0);
    EXPECT_DOUBLE_EQ(StickerProgress::fillWidth(0.25, 200), 50);
    StickerProgress bar(0.5, Theme::mint.strong);
    EXPECT_EQ(bar.sizeHint().height(), 14);
}

TEST_F(ControlsTest, ProgressMovesToANewValueUnlessMotionIsReduced) {
    StickerProgress bar(0.2, Theme::lilac.strong);
    EXPECT_EQ(bar.shownValue(), 0.2) << "the first value is drawn at once";
    bar.setValue(0.6);
    // value() is the target and changes at once, while shownValue() is what is painted and follows
    // it. No events run between setValue() and the next check, so the animation cannot have
    // finished yet.
    EXPECT_EQ(bar.value(), 0.6);
    EXPECT_LT(bar.shownValue(), 0.6) << "on its way";
    // A value strictly between the two ends has to be seen, so a bar that jumped from 0.2 to 0.6
    // would fail here even though it ends in the right place.
    ASSERT_TRUE(waitUntil([&] { return bar.shownValue() > 0.2 && bar.shownValue() < 0.6; })) << "through the middle";
    ASSERT_TRUE(waitUntil([&] { return bar.shownValue() == 0.6; }));
    // The bar already exists when the setting flips, so reduce-motion has to be read on each
    // change of value and not kept from construction.
    appearance.reduce = true;
    bar.setValue(0.95);
    EXPECT_EQ(bar.shownValue(), 0.95) << "a jump under reduce-motion";
}

TEST_F(ControlsTest, StickerButtonReservesItsLiftAndDepth) {
    StickerButton primary("Fix it", {.primary = true});
    const QFontMetricsF metrics(Theme::roundedFont(15, Theme::Weight::heavy));
    EXPECT_EQ(primary.sizeHint().width(), std::ceil(metrics.horizontalAdvance("Fix it") + 40));
    // The height is 2 units of room for the hover lift, the face of 40, and the depth of 3 below
    // it, 45 in all. Without that room a lifted or deep face would not fit in the widget.
    EXPECT_EQ(primary.sizeHint().height(), 2 + 40 + 3);

    StickerButton wrapping("A long label that has to wrap onto more than one line of text", {.compact = true, .wraps = true});
    EXPECT_TRUE(wrapping.hasHeightForWidth());
    EXPECT_GT(wrapping.heightForWidth(140), wrapping.heightForWidth(2000));
    // At 4,000 units the label fits on one line, so the minimum height of 32 decides. A compact
    // button has no depth to add, which leaves 2 + 32 = 34.
    EXPECT_EQ(wrapping.heightForWidth(4000), 2 + 32);
}

TEST_F(ControlsTest, HoverAndPressFollowTheButtonState) {
    StickerButton button("Dismiss", {.compact = true});
    button.resize(button.sizeHint());
    enter(&button);
    EXPECT_TRUE(button.isHovering());
    // look() gives the target state and changes with the event itself. The offset on screen is
    // animated, so it has to be waited for.
    EXPECT_EQ(button.look().faceColor, Theme::paper);
    ASSERT_TRUE(waitUntil([&] { return button.shownFaceOffset() == -2; }));

    button.setDown(true);
    // setDown() changes the state without emitting pressed(), so the signal is sent by hand to
    // start the press animation, and released() likewise below.
    emit button.pressed();
    ASSERT_TRUE(waitUntil([&] { return std::abs(button.shownScale() - 0.97) < 1e-9; }));
    button.setDown(false);
    emit button.released();
    // The pointer has to leave before the wait: a released button that is still hovered would
    // settle at -2, not at 0.
    leave(&button);
    ASSERT_TRUE(waitUntil([&] { return button.shownFaceOffset() == 0 && button.shownScale() == 1; }));
    EXPECT_FALSE(button.isHovering());

    button.setEnabled(false);
    enter(&button);
    EXPECT_EQ(button.look().faceOffset, 0) << "a disabled button does not lift";
    EXPECT_EQ(button.look().faceColor, Theme::card);
}

TEST_F(ControlsTest, ReduceMotionMakesChangesImmediateAndKeepsTheSize) {
    appearance.reduce = true;
    StickerButton button("Fix it", {.primary = true});
    button.resize(button.sizeHint());
    enter(&button);
    // Read directly after the event, with no event loop in between, so an animated change would
    // still show its old value here.
    EXPECT_EQ(button.shownFaceOffset(), -1) << "no animation";
    button.setDown(true);
    emit button.pressed();
    EXPECT_EQ(button.shownFaceOffset(), 3);
    EXPECT_EQ(button.shownScale(), 1);

    LinkAction link("Explain more");
    link.resize(link.sizeHint());
    EXPECT_EQ(link.underline(), 0);
    enter(&link);
    EXPECT_EQ(link.underline(), 1);
    leave(&link);
    EXPECT_EQ(link.underline(), 0);

    Plate plate;
    enter(&plate);
    // A sticker button still moves its face under reduce-motion, as seen above, but a pressable
    // button gives up its lift altogether.
    EXPECT_FALSE(plate.isRaised()) << "no lift with reduce-motion";
    EXPECT_EQ(plate.shownLift(), 0);
}

TEST_F(ControlsTest, LinkUnderlineAndPressableLiftAnimate) {
    LinkAction link("Explain more");
    link.resize(link.sizeHint());
    enter(&link);
    EXPECT_LT(link.underline(), 1);
    ASSERT_TRUE(waitUntil([&] { return link.underline() == 1; }));

    Plate plate;
    enter(&plate);
    // isRaised() is the state the button is heading for and is true at once; shownLift() takes
    // time to reach 3.
    EXPECT_TRUE(plate.isRaised());
    ASSERT_TRUE(waitUntil([&] { return plate.shownLift() == 3; }));
    plate.setDown(true);
    emit plate.pressed();
    // The pointer is still over the plate, so being pressed overrides being hovered. Lift and
    // scale then have to reach their ends together in the wait below.
    EXPECT_FALSE(plate.isRaised());
    ASSERT_TRUE(waitUntil([&] { return std::abs(plate.shownScale() - 0.9) < 1e-9 && plate.shownLift() == 0; }));
}

TEST_F(ControlsTest, ChipsAndTagsSizeToTheirContent) {
    IconChip chip(Theme::symbolForKind("logic"), Theme::lilac.pastel, 34);
    EXPECT_EQ(chip.sizeHint(), QSize(34, 34));
    Tag tag("GRAMMAR", Theme::pink.pastel, Theme::ink);
    const QFontMetricsF metrics(Theme::roundedFont(11, Theme::Weight::heavy));
    // The width is the label's advance in the tag font plus 18 units of padding, rounded to the
    // nearest unit.
    EXPECT_EQ(tag.sizeHint().width(), qRound(metrics.horizontalAdvance("GRAMMAR") + 18));
}

// Tags are drawn once into a picture that later drawings copy: a copy is only ever of the same
// words, colours and place within a pixel.
TEST_F(ControlsTest, ATagCopiesOnlyThePictureOfItsOwnWordsColoursAndPlace) {
    const auto drawn = [](const QString& text, QColor fill, QPointF at) {
        QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // With antialiasing a tag placed at half a pixel gets partly covered edge rows, which the
        // comparison of places below relies on.
        painter.setRenderHint(QPainter::Antialiasing);
        Tag::paint(painter, QRectF(at, Tag::naturalSize(text)), text, fill, Qt::black);
        return image;
    };
    const QColor pink(0xFF7A9A), mint(0x5FE0B8);
    // The words contain "%1" and "%2", which QString::arg() would treat as places to fill in. They
    // have to count as plain text both when drawn and when a stored picture is looked up.
    const QImage first = drawn("P%1 10%", pink, {4, 4});
    EXPECT_EQ(drawn("P%1 10%", pink, {4, 4}), first) << "drawn again from its picture";
    EXPECT_NE(drawn("P%2 10%", pink, {4, 4}), first) << "other words";
    const QImage other = drawn("P%1 10%", mint, {4, 4});
    // The pixel is four units in from the tag's left edge at half its height, in the padding
    // before the words, so it shows the bare fill.
    EXPECT_EQ(other.pixelColor(8, 4 + int(Tag::naturalSize("P%1 10%").height() / 2)), mint) << "other colours";
    // Half a pixel lower: the same tag as drawn there, not the picture of the whole pixel.
    const QImage half = drawn("P%1 10%", pink, {4, 4.5});
    EXPECT_NE(half, first);
    EXPECT_EQ(half.pixelColor(8, 4), first.pixelColor(8, 4)) << "the page above the tag";
    // Pixel row 4 spans 4 to 5. A tag at 4 covers it fully at x = 30, one at 4.5 only by half, so
    // the colour is mixed with the white page. At x = 8 the rounded corner leaves the row white in
    // both.
    EXPECT_NE(half.pixelColor(30, 4), first.pixelColor(30, 4)) << "the tag's top edge half covers its row";
}

TEST_F(ControlsTest, AppChipIsAnOutlinedButterSquareThatScreenReadersSkip) {
    AppChip chip(44);
    EXPECT_EQ(chip.size(), QSize(44, 44));
    QImage image(chip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the widget's window background. With render()'s default flags
    // that background would fill the corners, and the transparency check below would mean nothing.
    chip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corners";
    // x = 22 is the middle of the top edge, away from the rounded corners. Row 0 lies in the
    // border and row 4 already past it.
    EXPECT_EQ(image.pixelColor(22, 0).rgb(), Theme::ink.current().rgb()) << "the border at the edge";
    EXPECT_EQ(image.pixelColor(22, 4).rgb(), Theme::butter.current().rgb()) << "the face inside it";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_NE(accessible, nullptr);
    // The invisible state is how the chip tells assistive tools to pass it over. The interface
    // belongs to Qt, so it is not deleted here.
    EXPECT_TRUE(accessible->state().invisible);
}
