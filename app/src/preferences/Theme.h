// The app's palette and type: named colours with a light and a dark value, chosen by the
// appearance each time they are drawn; five hues colouring issue kinds and categories; the
// symbol and label of each kind; the rounded typeface; and the app's icons in any colour.
#pragma once

#include "platform/Appearance.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <functional>

class QObject;

namespace quillmore {

class Settings;

// A colour with one 0xRRGGBB value for the light appearance and one for the dark.
struct DynamicColor {
    QRgb light;
    QRgb dark;
    // The dark value only for the dark scheme; light (and no preference) take the light value.
    QColor resolve(ColorScheme scheme) const;
    // Resolved with the app's appearance now.
    QColor current() const;
    bool operator==(const DynamicColor&) const = default;
};

// A strong and a pastel colour that belong together.
struct Hue {
    DynamicColor strong;
    DynamicColor pastel;
    bool operator==(const Hue&) const = default;
};

namespace Theme {

inline constexpr DynamicColor paper{0xDDF3EC, 0x17151F};     // window backgrounds, hovered buttons
inline constexpr DynamicColor card{0xFFFFFF, 0x252236};      // button faces, progress tracks
inline constexpr DynamicColor ink{0x2E2A47, 0xEDEAFF};       // text, symbols, outlines
inline constexpr DynamicColor inkSoft{0x5B5778, 0xB4B0D2};   // secondary text
inline constexpr DynamicColor lift{0x2E2A47, 0x05040C};      // the offset shadow under raised buttons
inline constexpr DynamicColor link{0x6A4FC2, 0xC2AEFF};      // link-like actions
inline constexpr DynamicColor hairline{0xE6E2F2, 0x3A3654};  // thin separators
inline constexpr DynamicColor butter{0xFFE07A, 0xFFD54F};    // the accent fill
inline constexpr DynamicColor onButter{0x2E2A47, 0x2E2A47};  // text on the accent, fixed

inline constexpr Hue pink{{0xE2486F, 0xFF7A9A}, {0xFFD6DE, 0x4D2433}};
inline constexpr Hue blue{{0x3F86E0, 0x7FB2FF}, {0xD6E8FF, 0x1F3352}};
inline constexpr Hue lilac{{0x8A63E8, 0xB39BFF}, {0xECE2FF, 0x352A5A}};
inline constexpr Hue amber{{0xE39A25, 0xFFC25C}, {0xFFF0C9, 0x4A3A14}};
inline constexpr Hue mint{{0x1FAF86, 0x5FE0B8}, {0xCFF3E6, 0x18443A}};

Hue hueForKind(const QString& kind);
// Fixed for the named categories; any other category gets a hue from the sum of its code points,
// the same on every run.
Hue hueForCategory(const QString& category);
QString symbolForKind(const QString& kind);
QString labelForKind(const QString& kind);

// Whether translucent surfaces are wanted ("glassSurfaces", true unless stored false).
bool glassSurfaces();
bool glassSurfaces(const Settings& settings);

// The appearance colours and motion follow; none draws light with full motion. A change of the
// appearance draws the app's windows again, and runs every redraw watching it.
void setAppearance(Appearance* appearance);
// Runs `redraw` after each change of the appearance, for as long as `context` exists: for what
// is drawn outside the app's windows (the tray icon).
void watchAppearance(QObject* context, std::function<void()> redraw);
ColorScheme colorScheme();
// The desktop's own scheme (its panels'), noPreference when it does not say.
ColorScheme desktopColorScheme();
bool reduceMotion();

// The typeface has no semibold or heavy cut: both are drawn with its bold.
enum class Weight { regular, medium, semibold, bold, heavy };
// The app's rounded typeface at `size` points.
QFont roundedFont(qreal size, Weight weight);
// Makes the rounded typeface at 13 points the font of the standard controls (check boxes, time
// pickers, plain labels, tool tips), so they match the app's own views.
void useRoundedFontForStandardControls();

// The icon of the app's icon set (Tabler's name, "filled/<name>" for a filled one) drawn `size`
// points square, in `color`; a null pixmap for a name app/resources/icons.txt does not list.
QPixmap symbol(const QString& name, const QColor& color, qreal size, bool bold = false,
               qreal devicePixelRatio = 1.0);
bool hasSymbol(const QString& name);

}  // namespace Theme
}  // namespace quillmore
