// The theme's colour tables, hues, kind symbols and labels, typeface and icons.
#include "platform/fake/FakeAppearance.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

using namespace quillmore;

// Checks Theme's static look-ups against literal tables: colours by scheme, hues, symbols and
// labels by kind, the typeface and the icons. Theme keeps one appearance for the whole process,
// set through setAppearance, and current() and the repaint of windows depend on it. Tests that
// install a FakeAppearance from their own stack therefore take it out with nullptr at the end,
// before the object is gone. Look-ups by kind or category need no set-up.
TEST(Theme, ColoursTakeTheDarkValueOnlyForTheDarkScheme) {
    EXPECT_EQ(Theme::ink.resolve(ColorScheme::dark), QColor(0xED, 0xEA, 0xFF));
    EXPECT_EQ(Theme::ink.resolve(ColorScheme::light), QColor(0x2E, 0x2A, 0x47));
    // Without a preference the light value is taken, so dark has to be asked for explicitly.
    EXPECT_EQ(Theme::ink.resolve(ColorScheme::noPreference), QColor(0x2E, 0x2A, 0x47));
    // The ink on butter is the same in both schemes, since butter stays a light yellow in both.
    EXPECT_EQ(Theme::onButter.resolve(ColorScheme::dark), QColor(46, 42, 71));
    EXPECT_EQ(Theme::onButter.resolve(ColorScheme::light), QColor(46, 42, 71));
    EXPECT_EQ(Theme::paper.resolve(ColorScheme::light).alpha(), 255);

    FakeAppearance appearance;
    Theme::setAppearance(&appearance);
    EXPECT_EQ(Theme::butter.current(), QColor(0xFF, 0xE0, 0x7A));
    // Only the field changes and onChange is not called: current() has to ask the appearance at
    // each call and not keep an earlier answer.
    appearance.scheme = ColorScheme::dark;
    EXPECT_EQ(Theme::butter.current(), QColor(0xFF, 0xD5, 0x4F));
    // With no appearance installed, current() falls back to the light value.
    Theme::setAppearance(nullptr);
    EXPECT_EQ(Theme::butter.current(), QColor(0xFF, 0xE0, 0x7A));
}

TEST(Theme, NamedColourTable) {
    const std::tuple<const char*, DynamicColor, QRgb, QRgb> rows[] = {
        {"paper", Theme::paper, 0xDDF3EC, 0x17151F},     {"card", Theme::card, 0xFFFFFF, 0x252236},
        {"inkSoft", Theme::inkSoft, 0x5B5778, 0xB4B0D2}, {"lift", Theme::lift, 0x2E2A47, 0x05040C},
        {"link", Theme::link, 0x6A4FC2, 0xC2AEFF},       {"hairline", Theme::hairline, 0xE6E2F2, 0x3A3654},
        {"mint pastel", Theme::mint.pastel, 0xCFF3E6, 0x18443A},
        {"pink strong", Theme::pink.strong, 0xE2486F, 0xFF7A9A},
    };
    // The rows hold six digits without alpha. QColor::fromRgb ignores that byte and makes the
    // colour opaque, so 0xDDF3EC is compared as (221, 243, 236) with alpha 255.
    for (const auto& [name, color, light, dark] : rows) {
        EXPECT_EQ(color.resolve(ColorScheme::light), QColor::fromRgb(light)) << name;
        EXPECT_EQ(color.resolve(ColorScheme::dark), QColor::fromRgb(dark)) << name;
    }
}

// Kinds match exactly, by case too: "Spelling" and the empty kind both give amber, while
// "spelling" gives pink.
TEST(Theme, HuesOfKindsAndCategories) {
    const std::pair<const char*, Hue> kinds[] = {
        {"spelling", Theme::pink}, {"grammar", Theme::pink}, {"style", Theme::blue},
        {"logic", Theme::lilac},   {"Spelling", Theme::amber}, {"", Theme::amber},
    };
    for (auto [kind, hue] : kinds) EXPECT_EQ(Theme::hueForKind(kind), hue) << kind;

    // Categories have a mapping of their own: "grammar" is pink as a kind but amber as a category,
    // and an empty category is pink where an empty kind is amber.
    const std::pair<const char*, Hue> categories[] = {
        {"agreement", Theme::pink},   {"preposition", Theme::blue}, {"long_sentence", Theme::lilac},
        {"article", Theme::amber},    {"verb_tense", Theme::amber},
        {"grammar", Theme::amber},    {"punctuation", Theme::pink}, {"capitalization", Theme::pink},
        {"redundancy", Theme::mint},  {"other", Theme::blue},       {"", Theme::pink},
    };
    for (auto [category, hue] : categories) EXPECT_EQ(Theme::hueForCategory(category), hue) << category;
}

// The last two rows are the fallback: an empty kind, or a known one in another case, gets the bulb
// and "Suggestion". A label need not repeat its kind, as "style" reads "Word choice".
TEST(Theme, SymbolsAndLabelsOfKinds) {
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"spelling", "abc", "Spelling"},   {"grammar", "text-grammar", "Grammar"},
        {"style", "wand", "Word choice"},  {"logic", "message-question", "Logic"},
        {"", "bulb", "Suggestion"},        {"Style", "bulb", "Suggestion"},
    };
    for (const auto& [kind, symbol, label] : rows) {
        EXPECT_EQ(Theme::symbolForKind(kind), symbol) << kind;
        EXPECT_EQ(Theme::labelForKind(kind), label) << kind;
    }
}

TEST(Theme, EveryKindSymbolHasAnIconDrawnInTheAskedColour) {
    // "other" is no known kind and brings in the fallback symbol, which needs an icon as much as
    // the rest.
    for (const char* kind : {"spelling", "grammar", "style", "logic", "other"}) {
        const QString name = Theme::symbolForKind(kind);
        ASSERT_TRUE(Theme::hasSymbol(name)) << name.toStdString();
        const QImage image = Theme::symbol(name, QColor(255, 0, 0), 24, true).toImage();
        ASSERT_FALSE(image.isNull());
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x) {
                const QColor c = image.pixelColor(x, y);
                // One nearly opaque, nearly pure red pixel is enough. The margins allow for
                // smoothed edges, while an icon left black fails on red and a white one on green.
                red = c.alpha() > 200 && c.red() > 200 && c.green() < 60;
            }
        EXPECT_TRUE(red) << name.toStdString();
    }
    EXPECT_FALSE(Theme::hasSymbol("no.such.symbol"));
    // An unknown name gives a null pixmap, which callers can test for.
    EXPECT_TRUE(Theme::symbol("no.such.symbol", Qt::black, 24).isNull());
}

TEST(Theme, TheRoundedTypefaceIsLoaded) {
    const QFont font = Theme::roundedFont(15, Theme::Weight::heavy);
    // QFontInfo reports the family really used after font matching. QFont itself would repeat the
    // requested name even if the typeface had not been loaded.
    EXPECT_EQ(QFontInfo(font).family(), "Quicksand");
    EXPECT_EQ(font.pixelSize(), 15);
}

TEST(Theme, GlassSurfacesUnlessStoredFalse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    // No file exists yet, so this is the default for a missing setting.
    EXPECT_TRUE(Theme::glassSurfaces(Settings(path)));
    // Only the JSON value false turns the surfaces off: the number 0 is not a boolean and leaves
    // them on.
    const std::pair<const char*, bool> stored[] = {{R"({"glassSurfaces":false})", false},
                                                   {R"({"glassSurfaces":true})", true},
                                                   {R"({"glassSurfaces":0})", true}};
    for (auto [json, expected] : stored) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        // Closing writes out the buffer before the new Settings reads the file.
        f.close();
        EXPECT_EQ(Theme::glassSurfaces(Settings(path)), expected) << json;
    }
}

namespace {

// Counts its paint events and draws nothing, so a rise in the count means Qt painted it again.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

TEST(Theme, AChangeOfAppearanceDrawsTheWindowsAgain) {
    FakeAppearance appearance;
    Theme::setAppearance(&appearance);
    QWidget window;
    auto* inside = new PaintCounter;
    // The window owns the counter. Counting in a child shows that the redraw reaches the widgets
    // inside a window and not just the window itself.
    inside->setParent(&window);
    inside->resize(40, 40);
    window.resize(80, 80);
    window.show();
    // The first paint has to be over before the count is taken, or it would pass for the redraw.
    ASSERT_TRUE(quillmore::testing::waitUntil([&] { return inside->paints > 0; }));
    const int before = inside->paints;
    appearance.scheme = ColorScheme::dark;
    ASSERT_TRUE(appearance.onChange);
    // The fake does not announce a change of its fields, so the test calls the hook that
    // setAppearance installed.
    appearance.onChange();
    // Paint events arrive through the event loop, hence the wait.
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return inside->paints > before; }));
    Theme::setAppearance(nullptr);
}
