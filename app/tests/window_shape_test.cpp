// The floating windows without a compositing manager: each is shaped to the pixels it draws (the
// underline overlay to its strokes, a card to its rounded body without its shadow), at device
// scale 1 and 2, and re-shaped when a manager comes or goes.
#include "cards/CardList.h"
#include "cards/ExplainStore.h"
#include "cards/SuggestionCardController.h"
#include "checking/OverlayController.h"
#include "fields/AX.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeCompositing.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "support/CheckingFakes.h"
#include "support/EngineHarness.h"
#include "ui/WindowShape.h"
#include "widgets/CardPanel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace quillmore {
namespace {

using testing::waitUntil;

// Compares the mask a shown window carries with the pixels the same window draws into an image,
// with compositing switched by a fake. The fixture installs the theme and compositing sources
// before a test shows anything, and the checks then wait through the event loop for the mask to
// match. The overlay gets its text from a fake field with fixed character sizes, so the places of
// its strokes follow from the places of the words. An issue is located by searching for its words,
// which therefore have to occur in the text: a word not found would start at -1.
Issue issue(const QString& text, const QString& words, const QString& kind) {
    Issue i;
    i.start = text.indexOf(words);
    i.end = i.start + words.size();
    i.original = words;
    i.suggestions = {"x"};
    i.kind = kind;
    i.category = kind;
    return i;
}

// Whether every logical pixel of `region` is drawn at least half opaque in `image`, and every
// such pixel of the image (all of its device pixels) lies in the region.
::testing::AssertionResult isDrawnPixels(const QRegion& region, const QImage& image) {
    const int ratio = qRound(image.devicePixelRatio());
    for (int y = 0; y < image.height() / ratio; ++y)
        for (int x = 0; x < image.width() / ratio; ++x) {
            // A mask takes or leaves whole logical pixels. At ratio 2 the logical pixel 3,5 covers
            // device columns 6 and 7 in rows 10 and 11, and one of the four below kDrawnAlpha
            // keeps it out of the shape.
            bool whole = true;
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    whole = whole && qAlpha(image.pixel(x * ratio + dx, y * ratio + dy)) >= WindowShape::kDrawnAlpha;
            // The inequality catches both errors: a drawn pixel the region misses, and a region
            // pixel that is not drawn.
            if (whole != region.contains(QPoint(x, y)))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << (whole ? " drawn, not" : " in the shape, not drawn");
        }
    return ::testing::AssertionSuccess();
}

class WindowShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        appearance.reduce = true;  // cards show at once, without their pop
        Theme::setAppearance(&appearance);
        WindowShape::setCompositing(&compositing);
        // field() adds its fields to this application, so it has to exist before a test calls it.
        app = service.addApplication(700, ":1.700");
    }
    void TearDown() override {
        // Both sources are members of this fixture and are destroyed after TearDown, so the
        // pointers to them are cleared first.
        WindowShape::setCompositing(nullptr);
        Theme::setAppearance(nullptr);
    }

    // A field from 100,100 (top left), 400 by 200: characters 8 wide, lines 16 high, text from 104,104.
    AccessibleElement field(const QString& text) {
        FakeField f;
        f.text = text;
        f.frame = QRectF(100, 100, 400, 200);
        return service.addField(app, f);
    }
    // The placed issues' rectangles in the overlay window's own coordinates (y down).
    QList<QRectF> placedInWindow() {
        QList<QRectF> rects;
        const QWidget* window = overlay.window();
        for (const PlacedIssue& p : overlay.placed())
            for (const QRectF& up : p.rects) {
                // Placed rectangles have y growing upwards. With the height of 800 given to ax, a
                // word 16 high whose lower edge is at 680 has its top at 800 - 696 = 104 when y
                // grows downwards.
                const QRectF screen = ax.fromCocoa(up);
                rects << screen.translated(-window->x(), -window->y());
            }
        return rects;
    }
    // Draws the window anew at each try, so the mask is compared with what the window draws now
    // and not with an earlier state. The drawing is at scale 1 because a widget's mask is in
    // logical pixels.
    bool settled(QWidget& window) {
        return waitUntil([&] { return window.mask() == WindowShape::drawnRegion(WindowShape::drawn(window, 1)); });
    }

    FakeAppearance appearance;
    // Tests start without a compositing manager, the state in which windows have to be shaped.
    FakeCompositing compositing{false};
    // Order matters from here on: the service takes the time, ax takes the service, and the
    // overlay takes ax and the badge. Members are built in this order and destroyed in reverse, so
    // each one outlives those that refer to it.
    ManualTime time;
    FakeAccessibility service{&time};
    AX ax{service, time, [] { return 800.0; }};
    testing::FakeBadge badge;
    OverlayController overlay{ax, time, time, badge};
    AccessibleElement app;
};

TEST_F(WindowShapeTest, TheOverlayIsShapedToItsStrokesAlone) {
    const QString text = "I recieve teh letter, and then I wil reply to it soon.";
    const AccessibleElement e = field(text);
    overlay.show({issue(text, "recieve", "spelling"), issue(text, "teh", "spelling"), issue(text, "wil", "grammar"),
                  issue(text, "and then", "logic")},
                 e, text);
    // Without this the loop over the placed words could run zero times and find nothing missing.
    ASSERT_EQ(overlay.placed().size(), 4);
    QWidget& window = *overlay.window();
    ASSERT_TRUE(settled(window)) << "the shown window has the shape of what it draws";

    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage image = WindowShape::drawn(window, scale);
        const QRegion shape = WindowShape::drawnRegion(image);
        EXPECT_TRUE(isDrawnPixels(shape, image));
        // Under each word a band of dots or dashes, and nothing over the words or between them.
        QRegion bands;
        for (const QRectF& word : placedInWindow()) {
            // A word 24 wide whose lower edge is at y 120 gets a band 26 wide from y 118 to 123:
            // it starts 2 pixels inside the word's rectangle and ends 3 below it. toAlignedRect()
            // rounds outwards, so a stroke at a fractional place is not cut off.
            const QRect band = QRectF(word.left() - 1, word.bottom() - 2, word.width() + 2, 5).toAlignedRect();
            EXPECT_GE((shape & band).rectCount(), 1) << "no stroke under the word at " << word.x();
            bands |= band;
        }
        EXPECT_TRUE((shape - bands).isEmpty()) << "drawn outside the underline bands";
    }
}

TEST_F(WindowShapeTest, AWindowThatDrawsNothingShowsNothing) {
    overlay.show({}, field("Nothing wrong here."), "Nothing wrong here.");
    EXPECT_TRUE(WindowShape::drawnRegion(WindowShape::drawn(*overlay.window(), 1)).isEmpty()) << "an empty list";

    // An empty mask would show the whole window; its shape lies outside it instead.
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(200, 100);
    // Set up before show(), so the window is already followed when it first appears.
    WindowShape::follow(window);
    window.show();
    // An unshaped window reports an empty mask as well. A mask that is not empty, yet misses the
    // window's rectangle, is what tells a window showing nothing from one not shaped at all.
    ASSERT_TRUE(waitUntil([&] { return !window.mask().isEmpty(); }));
    EXPECT_TRUE(window.mask().intersected(window.rect()).isEmpty());
}

TEST_F(WindowShapeTest, ACardIsShapedToItsRoundedBodyWithAHairlineInPlaceOfItsShadow) {
    // The objects from here to the controller are declared before it because it is handed them,
    // and so they are destroyed after it.
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ExplainStore explain;
    FakeInputMonitor input;
    OpenCard openCard;
    const QRectF screen(0, 0, 1280, 800);
    SuggestionCardController card({settings, time, input, explain,
                                   [screen] { return QList<SuggestionCardController::Screen>{{screen, screen}}; },
                                   [] { return 800.0; }, openCard});
    const QString text = "I recieve teh letter.";
    card.show({issue(text, "recieve", "spelling"), issue(text, "teh", "spelling")}, QRectF(300, 500, 60, 16));
    QWidget& panel = card.panel();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(settled(panel));

    const int w = panel.width();
    const int h = panel.height();
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage image = WindowShape::drawn(panel, scale);
        const QRegion shape = WindowShape::drawnRegion(image);
        EXPECT_TRUE(isDrawnPixels(shape, image));
        struct Point {
            const char* name;
            QPoint at;
            bool inside;
        };
        // The lowest kPlate rows of the panel belong to the shadow, so the body's bottom corner is
        // at h - 1 - kPlate, while h - 2 lies within those rows.
        const Point points[] = {
            {"the middle", {w / 2, h / 2}, true},
            {"the top edge's middle", {w / 2, 0}, true},
            {"the left edge's middle", {0, h / 2}, true},
            {"the top left corner", {0, 0}, false},
            {"inside the top left rounding", {3, 3}, false},
            {"the bottom right corner", {w - 1, h - 1 - CardList::kPlate}, false},
            {"where the shadow was", {w / 2, h - 2}, false},
        };
        for (const Point& p : points) EXPECT_EQ(shape.contains(p.at), p.inside) << p.name;
        // The image is in device pixels, so the middle column is multiplied by the scale; row 0 is
        // the top row at either scale.
        EXPECT_EQ(image.pixelColor(w / 2 * scale, 0).rgb(), Theme::hairline.current().rgb())
            << "a one-pixel border in the separator colour";
    }

    compositing.set(true);
    ASSERT_TRUE(waitUntil([&] { return panel.mask().isEmpty(); })) << "translucent again, unshaped";
    const QImage composited = WindowShape::drawn(panel, 1);
    // The same point, h - 2, that had to lie outside the shape above now has to carry the shadow's
    // colour.
    EXPECT_EQ(composited.pixelColor(w / 2, h - 2).rgb(), Theme::lift.current().rgb()) << "the shadow is back";
}

TEST_F(WindowShapeTest, AManagerComingOrGoingReshapesTheShownWindows) {
    compositing.set(true);
    const QString text = "I recieve teh letter.";
    overlay.show({issue(text, "recieve", "spelling"), issue(text, "teh", "spelling")}, field(text), text);
    QWidget& window = *overlay.window();
    ASSERT_TRUE(window.isVisible());
    // Lets pending events run before the mask is read. Waiting for an empty mask would prove
    // nothing here, since a window that has not been shaped yet has one too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.mask().isEmpty()) << "with a compositing manager, transparent as drawn";

    compositing.set(false);
    ASSERT_TRUE(waitUntil([&] { return !window.mask().isEmpty(); })) << "the manager went";
    EXPECT_TRUE(settled(window));

    compositing.set(true);
    EXPECT_TRUE(waitUntil([&] { return window.mask().isEmpty(); })) << "the manager came back";
}

}  // namespace
}  // namespace quillmore
