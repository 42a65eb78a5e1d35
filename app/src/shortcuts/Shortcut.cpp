// The tables of key names, the validation of a global shortcut and its labels.
#include "shortcuts/Shortcut.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quillmore {
namespace {

// Names, checks and stores key combinations with the help of fixed tables indexed by key position
// code. A key's name is sought in the layout-independent tables first, then in the user's layout,
// then in the US table. The label for PC keyboards starts from that name and swaps symbols for
// words. Validation looks at the key before the modifiers, and reading the stored form checks only
// its shape, leaving validation to the caller.
struct KeyName {
    quint32 keyCode;
    const char* name;
};

// These names win over the layout, which may print nothing visible for such keys.
const KeyName kNamedKeys[] = {
    {49, "Space"}, {36, "\u21A9"}, {76, "\u2324"}, {48, "\u21E5"}, {51, "\u232B"}, {117, "\u2326"},
    {53, "\u238B"}, {123, "\u2190"}, {124, "\u2192"}, {126, "\u2191"}, {125, "\u2193"}, {115, "\u2196"},
    {119, "\u2198"}, {116, "\u21DE"}, {121, "\u21DF"}, {114, "Help"},
};

// The named keys' symbols, by the name a PC keyboard gives them.
const struct {
    // Must be spelled exactly as in kNamedKeys, because shownLabel finds the row by comparing
    // text. Space and Help have no row and pass through as they are.
    const char* symbol;
    const char* shown;
} kShownKeys[] = {
    {"\u21A9", "Return"}, {"\u2324", "Enter"}, {"\u21E5", "Tab"},   {"\u232B", "Backspace"}, {"\u2326", "Del"},
    {"\u238B", "Esc"},    {"\u2190", "Left"},  {"\u2192", "Right"}, {"\u2191", "Up"},        {"\u2193", "Down"},
    {"\u2196", "Home"},   {"\u2198", "End"},   {"\u21DE", "PgUp"},  {"\u21DF", "PgDown"},
};

// F1 to F20 in order.
const quint32 kFunctionKeys[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

// The keys of a US keyboard by their position codes.
const KeyName kUSKeys[] = {
    {0, "A"},   {11, "B"},  {8, "C"},   {2, "D"},   {14, "E"},  {3, "F"},   {5, "G"},   {4, "H"},
    {34, "I"},  {38, "J"},  {40, "K"},  {37, "L"},  {46, "M"},  {45, "N"},  {31, "O"},  {35, "P"},
    {12, "Q"},  {15, "R"},  {1, "S"},   {17, "T"},  {32, "U"},  {9, "V"},   {13, "W"},  {7, "X"},
    {16, "Y"},  {6, "Z"},   {29, "0"},  {18, "1"},  {19, "2"},  {20, "3"},  {21, "4"},  {23, "5"},
    {22, "6"},  {26, "7"},  {28, "8"},  {25, "9"},  {27, "-"},  {24, "="},  {33, "["},  {30, "]"},
    {41, ";"},  {39, "'"},  {43, ","},  {47, "."},  {44, "/"},  {42, "\\"}, {50, "`"},
};

// The modifier keys themselves (command, shift, caps lock, option, control, function; left and right).
const quint32 kModifierKeys[] = {54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

const char* find(const KeyName* begin, const KeyName* end, quint32 keyCode) {
    const auto* row = std::find_if(begin, end, [keyCode](const KeyName& k) { return k.keyCode == keyCode; });
    return row == end ? nullptr : row->name;
}

// False as well when no application object exists, in which case the layout is not consulted.
bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

std::optional<quint32> unsigned32(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The range is checked before the cast, since converting a double outside it is undefined. A
    // fraction such as 5.5 is refused, not rounded, and a value that is not a number fails the
    // last comparison.
    if (d < 0 || d > 4294967295.0 || std::floor(d) != d) return std::nullopt;
    return static_cast<quint32>(d);
}

}  // namespace

bool Shortcut::isFunctionKey(quint32 keyCode) {
    return std::find(std::begin(kFunctionKeys), std::end(kFunctionKeys), keyCode) != std::end(kFunctionKeys);
}

std::optional<Shortcut::Problem> Shortcut::problem() const {
    // Comes first, so a modifier key is refused whatever bits accompany it.
    if (std::find(std::begin(kModifierKeys), std::end(kModifierKeys), keyCode) != std::end(kModifierKeys))
        return Problem::modifierOnly;
    // A function key types no text, so it needs no modifier and any modifiers are accepted with
    // it.
    if (isFunctionKey(keyCode)) return std::nullopt;
    // Command alone would take the applications' own shortcuts, shift alone is typing.
    if (modifiers & kCommand)
        return (modifiers & (kControl | kOption | kShift)) ? std::nullopt : std::optional(Problem::needsModifier);
    // Shift with G has only 0x200 set, which misses both bits, so it is refused; adding control
    // makes it pass.
    return (modifiers & (kControl | kOption)) ? std::nullopt : std::optional(Problem::needsModifier);
}

QJsonValue Shortcut::toJson() const {
    // The casts pick the 64-bit integer constructor, as QJsonValue has none for unsigned 32-bit
    // values. Control and option with G become key code 5 and modifiers 6144, that is 0x1000 +
    // 0x800.
    return QJsonObject{{"keyCode", static_cast<qint64>(keyCode)}, {"modifiers", static_cast<qint64>(modifiers)}};
}

// Accepts combinations that problem() refuses and unknown modifier bits; HotkeyStore::load checks
// both afterwards.
std::optional<Shortcut> Shortcut::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto key = unsigned32(object.value("keyCode"));
    const auto modifiers = unsigned32(object.value("modifiers"));
    if (!key || !modifiers) return std::nullopt;
    return Shortcut{*key, *modifiers};
}

QString Shortcut::modifierSymbols(quint32 modifiers) {
    QString out;
    if (modifiers & kControl) out += QChar(0x2303);
    if (modifiers & kOption) out += QChar(0x2325);
    if (modifiers & kShift) out += QChar(0x21E7);
    if (modifiers & kCommand) out += QChar(0x2318);
    return out;
}

QString Shortcut::shownLabel(quint32 modifiers, const QString& keyName) {
    QString out;
    if (modifiers & kControl) out += "Ctrl+";
    if (modifiers & kOption) out += "Alt+";
    if (modifiers & kShift) out += "Shift+";
    if (modifiers & kCommand) out += "Super+";
    // Expects the name as keyName gives it. A name without a row, such as G or F5, is appended
    // unchanged.
    for (const auto& key : kShownKeys)
        if (keyName == QString::fromUtf8(key.symbol)) return out + key.shown;
    return out + keyName;
}

QString Shortcut::keyName(quint32 keyCode, const LayoutLookup& layout) {
    if (const char* name = find(std::begin(kNamedKeys), std::end(kNamedKeys), keyCode)) return QString::fromUtf8(name);
    // The position in the table is the number: code 99 stands at index 2 and gives F3, so the
    // order of the rows matters.
    for (int i = 0; i < int(std::size(kFunctionKeys)); ++i)
        if (kFunctionKeys[i] == keyCode) return QString("F%1").arg(i + 1);
    // The layout is the desktop's state, read on the main thread only.
    if (layout && onMainThread())
        if (const auto printed = layout(keyCode)) {
            const QString trimmed = printed->trimmed();
            // A key the layout prints as blank falls through to the US name, so a label never ends
            // in nothing. If the layout prints "a" for code 12, the result is "A" and not the US
            // table's "Q".
            if (!trimmed.isEmpty()) return trimmed.toUpper();
        }
    if (const char* name = find(std::begin(kUSKeys), std::end(kUSKeys), keyCode)) return QString::fromUtf8(name);
    // Keeps a key outside every table distinguishable, for example "Key 200".
    return QString("Key %1").arg(keyCode);
}

}  // namespace quillmore
