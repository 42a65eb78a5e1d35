// Palette lookups, the typeface loaded from the app's resources, and symbol icons recoloured
// from their SVG outlines.
#include "preferences/Theme.h"

#include "preferences/Settings.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>
#include <QtMath>

#include <iterator>
#include <vector>

// The icons and fonts are compiled into this static library; its resources are registered here,
// at first use, since nothing else refers to them.
static void registerResources() { Q_INIT_RESOURCE(quillmore_resources); }

namespace quillmore {

QColor DynamicColor::resolve(ColorScheme scheme) const {
    // The palette values are 0xRRGGBB with a zero alpha byte. fromRgb ignores that byte and gives
    // an opaque colour, where fromRgba would give a fully transparent one.
    return QColor::fromRgb(scheme == ColorScheme::dark ? dark : light);
}

// Looks the scheme up on every call. Keep the DynamicColor and call this while painting; a stored
// QColor would stay in the old scheme after a change.
QColor DynamicColor::current() const { return resolve(Theme::colorScheme()); }

namespace Theme {
namespace {

// The one appearance shared by everything in this namespace. The pointer is not owned, so the
// object must stay alive while it is set; it is null until setAppearance is called, and readers
// must handle that.
Appearance*& appearanceSlot() {
    static Appearance* appearance = nullptr;
    return appearance;
}

struct Watcher {
    // Turns null by itself when the context is destroyed, so a redraw that uses the context is not
    // run after its death. The entry itself stays in the list until the next change of the
    // appearance.
    QPointer<QObject> context;
    std::function<void()> redraw;
};

std::vector<Watcher>& watchers() {
    static std::vector<Watcher> list;
    return list;
}

void ensureResources() {
    // A function-local static runs its initialiser once, so the registration happens on the first
    // call and later calls cost next to nothing.
    static const bool registered = (registerResources(), true);
    (void)registered;
}

QString symbolFile(const QString& name) {
    // Every path to an icon is built here, so registering at this point is enough for both
    // hasSymbol and symbol. A name may hold a folder: "filled/star" becomes
    // ":/icons/filled/star.svg".
    ensureResources();
    return ":/icons/" + name + ".svg";
}

// Loads the fonts on the first call and keeps the family name from then on. That first call needs
// the application object to exist, as the font database does.
const QString& fontFamily() {
    static const QString family = [] {
        ensureResources();
        QString name = "Quicksand";
        for (const char* file : {":/fonts/Quicksand-Regular.ttf", ":/fonts/Quicksand-Medium.ttf",
                                 ":/fonts/Quicksand-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(file);
            // All three files are registered, but the family name is taken from the bold one. If
            // that file does not load, the name set above stays, and Qt substitutes another font
            // when no such family is found.
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty() && QString(file).endsWith("Bold.ttf"))
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name;
    }();
    return family;
}

// The symbol and label of each finding kind; any other kind shows the last row's.
struct KindLook {
    const char* kind;
    const char* symbol;
    const char* label;
};

constexpr KindLook kKindLooks[] = {
    {"spelling", "abc", "Spelling"},
    {"grammar", "text-grammar", "Grammar"},
    {"style", "wand", "Word choice"},
    {"logic", "message-question", "Logic"},
    {"", "bulb", "Suggestion"},
};

const KindLook& lookOfKind(const QString& kind) {
    for (const KindLook& look : kKindLooks) {
        if (kind == look.kind) return look;
    }
    // Falls back by position, so the row for other kinds must stay last when a kind is added.
    return kKindLooks[std::size(kKindLooks) - 1];
}

}  // namespace

Hue hueForKind(const QString& kind) {
    if (kind == "spelling" || kind == "grammar") return pink;
    if (kind == "style") return blue;
    if (kind == "logic") return lilac;
    return amber;
}

Hue hueForCategory(const QString& category) {
    static const QHash<QString, Hue> named{
        {"spelling", pink},     {"agreement", pink},     {"verb_form", pink},
        {"preposition", blue},  {"word_choice", blue},   {"style", blue},
        {"logic", lilac},       {"word_order", lilac},   {"clarity", lilac},
        {"connector", lilac},   {"tense_drift", lilac},  {"vague_pronoun", lilac},
        {"contradiction", lilac}, {"long_sentence", lilac},
        {"article", amber},     {"verb_tense", amber},
    };
    // The table wins over the computed hue, so adding a category to it can change the colour that
    // category had before.
    if (auto it = named.find(category); it != named.end()) return *it;
    static const Hue cycle[] = {pink, blue, lilac, amber, mint};
    quint64 sum = 0;
    for (char32_t c : category.toUcs4()) sum += c;
    // The sum picks an index from 0 to 4. "abc" gives 97 + 98 + 99 = 294, and 294 % 5 = 4, which
    // is mint. Reordering the array recolours every category that is not in the table, and the
    // divisor must match the array's length.
    return cycle[sum % 5];
}

QString symbolForKind(const QString& kind) { return lookOfKind(kind).symbol; }

QString labelForKind(const QString& kind) { return lookOfKind(kind).label; }

bool glassSurfaces(const Settings& settings) { return settings.glassSurfaces(); }
bool glassSurfaces() { return glassSurfaces(Settings::shared()); }

void setAppearance(Appearance* appearance) {
    appearanceSlot() = appearance;
    // Colours are chosen as they are drawn: a change of appearance only has to draw everything again.
    if (appearance)
        appearance->onChange = [] {
            // update() only schedules a paint; the new colours are read when the widgets paint and
            // call current().
            for (QWidget* window : QApplication::topLevelWidgets()) window->update();
            auto& watching = watchers();
            // Entries whose context has died are dropped here, which keeps the list from growing
            // with each short-lived watcher.
            std::erase_if(watching, [](const Watcher& w) { return !w.context; });
            // Iterates over a copy, because a redraw may call watchAppearance and make the vector
            // reallocate. The context is tested again inside the loop, since an earlier redraw may
            // have destroyed a later one's context.
            for (const Watcher& w : std::vector<Watcher>(watching))
                if (w.context) w.redraw();
        };
}

void watchAppearance(QObject* context, std::function<void()> redraw) {
    watchers().push_back({context, std::move(redraw)});
}

ColorScheme colorScheme() {
    Appearance* appearance = appearanceSlot();
    return appearance ? appearance->colorScheme() : ColorScheme::light;
}

ColorScheme desktopColorScheme() {
    Appearance* appearance = appearanceSlot();
    // Without an appearance the answer is noPreference, not light as in colorScheme(), so a caller
    // can tell an unknown desktop scheme from a light one.
    return appearance ? appearance->desktopColorScheme() : ColorScheme::noPreference;
}

bool reduceMotion() {
    Appearance* appearance = appearanceSlot();
    return appearance && appearance->reduceMotion();
}

QFont roundedFont(qreal size, Weight weight) {
    QFont font(fontFamily());
    // The size is rounded to whole pixels, so 12.4 gives 12 and 12.5 gives 13. It must round to at
    // least 1, since Qt rejects a pixel size of zero or less.
    font.setPixelSize(qRound(size));
    switch (weight) {
        case Weight::regular: font.setWeight(QFont::Normal); break;
        case Weight::medium: font.setWeight(QFont::Medium); break;
        case Weight::semibold:
        case Weight::bold:
        case Weight::heavy: font.setWeight(QFont::Bold); break;
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void useRoundedFontForStandardControls() { QGuiApplication::setFont(roundedFont(13, Weight::regular)); }

bool hasSymbol(const QString& name) { return QFile::exists(symbolFile(name)); }

QPixmap symbol(const QString& name, const QColor& color, qreal size, bool bold, qreal devicePixelRatio) {
    // Drawn on every paint of every chip and button: the parsed and rendered icon is kept.
    const QString key = QString("symbol:%1:%2:%3:%4:%5").arg(name, color.name(QColor::HexArgb)).arg(size).arg(bold).arg(
        devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QFile file(symbolFile(name));
    // A missing icon gives a null pixmap and is not cached, so the file is looked for again on the
    // next call.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // The colour is put into the SVG text before parsing. The stroke replacement below matches the
    // exact text, so an outline with another width keeps it even when bold.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    if (bold) svg.replace("stroke-width=\"2\"", "stroke-width=\"2.5\"");
    QSvgRenderer renderer(svg);
    // Sized in device pixels and rounded up, so a fractional scale does not cut the edge: 13 at a
    // ratio of 1.5 is 19.5, which makes 20 pixels.
    pixmap = QPixmap(QSize(qCeil(size * devicePixelRatio), qCeil(size * devicePixelRatio)));
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed, cached and returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // Set only after drawing, so that the renderer above fills the whole pixmap in device pixels.
    // From here on the pixmap reports its size in logical units.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace Theme
}  // namespace quillmore
