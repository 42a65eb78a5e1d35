// libatspi calls, their errors and timeouts, offsets in characters, and events queued to the
// event loop. libatspi comes first: its GLib headers must not meet Qt's keywords.
#include <atspi/atspi.h>

#include "platform/linux/AtspiAccessibility.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace quillmore {
namespace {

// What one walk for the focused object may visit, and how often a fruitless walk is tried again.
constexpr int kWalkLimit = 3000;
constexpr int kWalkDepth = 25;
constexpr int kMaxChildren = 2000;
// Of an object that manages its children, those asked whether they have the focus.
constexpr int kManagedChildren = 200;
constexpr qint64 kWalkRetryMs = 1000;
// Objects kept for the handles given out; beyond this the oldest handles are forgotten.
constexpr int kMaxObjects = 20000;

QString keyOf(const AccessibleElement& e) { return e.bus + '\n' + e.path; }

std::optional<AccessibleElement> handleOf(AtspiAccessible* object) {
    if (!object || !object->parent.app || !object->parent.app->bus_name || !object->parent.path) return std::nullopt;
    return AccessibleElement{QString::fromUtf8(object->parent.app->bus_name), QString::fromUtf8(object->parent.path)};
}

// Takes the string the service returned: a failed call returns an empty string of its own too.
QString fromUtf8(gchar* text) {
    QString out = QString::fromUtf8(text ? text : "");
    g_free(text);
    return out;
}

// The session's accessibility switches, properties of org.a11y.Status on the session bus. The bus
// launcher's calls wait 5 s at least, and longer where the service was given a longer timeout. The
// launcher answers at once when it runs; a loaded machine (a login, above all) stops it for
// seconds, and a question left unanswered reads as "off": the app then opened the first-run setup
// on its permission step although the service was on.
constexpr std::chrono::milliseconds kSwitchAnswer{5000};

QDBusMessage busCall(const QString& interface, const QString& method, const QVariantList& arguments,
                     std::chrono::milliseconds timeout) {
    QDBusMessage message = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", interface, method);
    message.setArguments(arguments);
    const auto wait = std::max(timeout, kSwitchAnswer);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, static_cast<int>(wait.count()));
}

bool readStatus(const char* name, std::chrono::milliseconds timeout) {
    const QDBusReply<QDBusVariant> reply =
        busCall("org.freedesktop.DBus.Properties", "Get", {"org.a11y.Status", QString(name)}, timeout);
    return reply.isValid() && reply.value().variant().toBool();
}

void writeStatus(const char* name, std::chrono::milliseconds timeout) {
    busCall("org.freedesktop.DBus.Properties", "Set",
            {"org.a11y.Status", QString(name), QVariant::fromValue(QDBusVariant(true))}, timeout);
}

}  // namespace

struct AtspiAccessibility::State {
    bool ready = false;
    QHash<QString, AtspiAccessible*> objects;  // by handle key, one reference each
    QList<QString> order;                      // keys, oldest first
    QHash<QString, QString> texts;             // the last text read of an object, for offsets
    QHash<QString, bool> countsUnits;          // by bus: the application counts in UTF-16 units
    QHash<QString, AccessibleElement> focused;  // by bus: the last object that took the focus
    QHash<QString, qint64> lastWalk;           // by bus: when a walk last found nothing
    QElapsedTimer clock;
    AtspiEventListener* listener = nullptr;
    std::optional<QString> observedBus;
    std::function<void(AccessibilityEvent, const AccessibleElement&)> handler;

    ~State() {
        if (listener) {
            atspi_event_listener_deregister(listener, "object:", nullptr);
            g_object_unref(listener);
        }
        for (AtspiAccessible* object : objects) g_object_unref(object);
    }

    AtspiAccessible* find(const AccessibleElement& e) const { return objects.value(keyOf(e)); }

    // Keeps the object for its handle; takes over the caller's reference.
    std::optional<AccessibleElement> keep(AtspiAccessible* object) {
        const auto handle = handleOf(object);
        if (!handle) {
            if (object) g_object_unref(object);
            return std::nullopt;
        }
        const QString key = keyOf(*handle);
        // libatspi hands out the one proxy of an object again, with a reference more each time:
        // the one kept already holds it, so the caller's goes.
        if (objects.contains(key)) {
            g_object_unref(object);
            return handle;
        }
        objects.insert(key, object);
        order << key;
        if (objects.size() > kMaxObjects) {
            const QString oldest = order.takeFirst();
            if (AtspiAccessible* gone = objects.take(oldest)) g_object_unref(gone);
            texts.remove(oldest);
        }
        return handle;
    }
};

AtspiAccessibility::AtspiAccessibility(QObject* parent) : QObject(parent), d_(std::make_unique<State>()) {
    d_->ready = atspi_init() >= 0;
    d_->clock.start();
}

AtspiAccessibility::~AtspiAccessibility() = default;

bool AtspiAccessibility::isEnabled() {
    const QDBusReply<QString> address = busCall("org.a11y.Bus", "GetAddress", {}, timeout_);
    return address.isValid() && !address.value().isEmpty() && readStatus("IsEnabled", timeout_);
}

bool AtspiAccessibility::enable() {
    if (readStatus("IsEnabled", timeout_)) return true;
    writeStatus("IsEnabled", timeout_);
    return readStatus("IsEnabled", timeout_);
}

void AtspiAccessibility::enableScreenReaderSupport() {
    if (!readStatus("ScreenReaderEnabled", timeout_)) writeStatus("ScreenReaderEnabled", timeout_);
}

void AtspiAccessibility::setTimeout(std::chrono::milliseconds timeout) {
    timeout_ = timeout;
    atspi_set_timeout(static_cast<gint>(timeout.count()), static_cast<gint>(timeout.count()));
}

namespace {

// Runs one call; an error becomes false, and an error that took the whole timeout is counted.
template <typename Call>
bool attempt(Call&& call, std::chrono::milliseconds timeout, quint64& timeouts) {
    QElapsedTimer timer;
    timer.start();
    GError* error = nullptr;
    call(&error);
    if (!error) return true;
    if (timer.elapsed() >= timeout.count() * 9 / 10) ++timeouts;
    g_error_free(error);
    return false;
}

// The state set comes without an error; a read that took the whole timeout is counted as one.
bool hasState(AtspiAccessible* object, AtspiStateType state, std::chrono::milliseconds timeout, quint64& timeouts) {
    QElapsedTimer timer;
    timer.start();
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (timer.elapsed() >= timeout.count() * 9 / 10) ++timeouts;
    if (!states) return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

// The states a walk for the focus reads of each object, from one state set.
struct WalkStates {
    bool focused = false;
    bool showing = false;
    bool manages = false;
};

WalkStates walkStates(AtspiAccessible* object, std::chrono::milliseconds timeout, quint64& timeouts) {
    QElapsedTimer timer;
    timer.start();
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (timer.elapsed() >= timeout.count() * 9 / 10) ++timeouts;
    if (!states) return {};
    const WalkStates out{static_cast<bool>(atspi_state_set_contains(states, ATSPI_STATE_FOCUSED)),
                         static_cast<bool>(atspi_state_set_contains(states, ATSPI_STATE_SHOWING)),
                         static_cast<bool>(atspi_state_set_contains(states, ATSPI_STATE_MANAGES_DESCENDANTS))};
    g_object_unref(states);
    return out;
}

}  // namespace

qint64 AtspiAccessibility::toCharacters(const QString& text, qint64 units) {
    if (units <= 0) return units;
    qint64 characters = 0;
    qint64 i = 0;
    for (; i < units && i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (i + 1 == units) return characters + 1;  // inside a pair: the whole character
            ++i;
        }
        ++characters;
    }
    return characters + (units - i);
}

qint64 AtspiAccessibility::toUnits(const QString& text, qint64 characters) {
    if (characters <= 0) return characters;
    qint64 units = 0;
    qint64 seen = 0;
    while (seen < characters && units < text.size()) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
        ++seen;
    }
    return units + (characters - seen);
}

std::optional<AccessibleElement> AtspiAccessibility::application(qint64 pid) {
    if (!d_->ready || pid <= 0) return std::nullopt;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop) return std::nullopt;
    std::optional<AccessibleElement> found;
    gint count = 0;
    attempt([&](GError** e) { count = atspi_accessible_get_child_count(desktop, e); }, timeout_, timeouts_);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* app = nullptr;
        attempt([&](GError** e) { app = atspi_accessible_get_child_at_index(desktop, i, e); }, timeout_, timeouts_);
        if (!app) continue;
        guint processID = 0;
        attempt([&](GError** e) { processID = atspi_accessible_get_process_id(app, e); }, timeout_, timeouts_);
        if (static_cast<qint64>(processID) == pid)
            found = d_->keep(app);
        else
            g_object_unref(app);
    }
    g_object_unref(desktop);
    return found;
}

std::optional<AccessibleElement> AtspiAccessibility::focusedElement(const AccessibleElement& application) {
    AtspiAccessible* app = d_->find(application);
    if (!app) return std::nullopt;
    if (const auto last = d_->focused.find(application.bus); last != d_->focused.end()) {
        AtspiAccessible* object = d_->find(*last);
        if (object && hasState(object, ATSPI_STATE_FOCUSED, timeout_, timeouts_)) return *last;
    }
    const qint64 now = d_->clock.elapsed();
    if (const auto walked = d_->lastWalk.find(application.bus);
        walked != d_->lastWalk.end() && now - *walked < kWalkRetryMs)
        return focusedWindow(application);

    // A depth-first walk of the active window for the object that has the focus.
    const auto window = focusedWindow(application);
    if (!window) return std::nullopt;
    int visited = 0;
    std::function<std::optional<AccessibleElement>(const AccessibleElement&, int)> walk =
        [&](const AccessibleElement& at, int depth) -> std::optional<AccessibleElement> {
        if (++visited > kWalkLimit || depth > kWalkDepth) return std::nullopt;
        AtspiAccessible* object = d_->find(at);
        if (!object) return std::nullopt;
        const WalkStates states = walkStates(object, timeout_, timeouts_);
        // What is not on show (a closed menu, a hidden page) holds no focused field: an office
        // suite's menus alone are more objects than a walk may visit.
        if (depth > 0 && !states.showing && !states.focused) return std::nullopt;
        // A focused object may hold the focused field (an office suite's page and its paragraph
        // both say they have the focus): the innermost is the one, unless only the outer holds
        // text (a Qt text area's viewport says it has the focus too).
        const auto found = [&](std::optional<AccessibleElement> inside) -> std::optional<AccessibleElement> {
            if (depth == 0 || !states.focused) return inside;
            if (inside && (holdsText(*inside) || !holdsText(at))) return inside;
            return at;
        };
        // Lists, tables and office documents manage their children: those asked are not walked
        // into (an office document's paragraphs are its children).
        if (states.manages) {
            for (const AccessibleElement& child : childrenUpTo(at, kManagedChildren).value_or(QList<AccessibleElement>())) {
                if (++visited > kWalkLimit) return found(std::nullopt);
                if (AtspiAccessible* c = d_->find(child); c && walkStates(c, timeout_, timeouts_).focused)
                    return found(child);
            }
            return found(std::nullopt);
        }
        for (const AccessibleElement& child : children(at).value_or(QList<AccessibleElement>()))
            if (auto hit = walk(child, depth + 1)) return found(hit);
        return found(std::nullopt);
    };
    if (auto hit = walk(*window, 0)) {
        d_->focused.insert(application.bus, *hit);
        d_->lastWalk.remove(application.bus);
        return hit;
    }
    d_->lastWalk.insert(application.bus, now);
    // Nothing inside has the focus: the window itself has it.
    return window;
}

std::optional<AccessibleElement> AtspiAccessibility::focusedWindow(const AccessibleElement& application) {
    const auto windows = children(application);
    if (!windows) return std::nullopt;
    for (const AccessibleElement& window : *windows)
        if (AtspiAccessible* object = d_->find(window); object && hasState(object, ATSPI_STATE_ACTIVE, timeout_, timeouts_)) return window;
    return std::nullopt;
}

std::optional<AccessibleElement> AtspiAccessibility::window(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    g_object_ref(object);
    // The window is the ancestor whose parent is the application, or a frame where the ancestors
    // end without it (Writer's frames name no parent).
    for (int depth = 0; depth < kWalkDepth * 2; ++depth) {
        AtspiAccessible* parent = nullptr;
        const bool answered =
            attempt([&](GError** e) { parent = atspi_accessible_get_parent(object, e); }, timeout_, timeouts_);
        if (!parent && answered && depth > 0) {
            AtspiRole role = ATSPI_ROLE_INVALID;
            attempt([&](GError** e) { role = atspi_accessible_get_role(object, e); }, timeout_, timeouts_);
            if (role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_DIALOG)
                return d_->keep(object);
        }
        if (!parent) break;
        AtspiRole role = ATSPI_ROLE_INVALID;
        attempt([&](GError** e) { role = atspi_accessible_get_role(parent, e); }, timeout_, timeouts_);
        if (role == ATSPI_ROLE_APPLICATION) {
            g_object_unref(parent);
            return d_->keep(object);
        }
        g_object_unref(object);
        object = parent;
    }
    g_object_unref(object);
    return std::nullopt;
}

std::optional<QList<AccessibleElement>> AtspiAccessibility::children(const AccessibleElement& element) {
    return childrenUpTo(element, kMaxChildren);
}

std::optional<QList<AccessibleElement>> AtspiAccessibility::childrenUpTo(const AccessibleElement& element, int limit) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    gint count = 0;
    if (!attempt([&](GError** e) { count = atspi_accessible_get_child_count(object, e); }, timeout_, timeouts_))
        return std::nullopt;
    QList<AccessibleElement> out;
    for (gint i = 0; i < std::min(count, limit); ++i) {
        AtspiAccessible* child = nullptr;
        if (!attempt([&](GError** e) { child = atspi_accessible_get_child_at_index(object, i, e); }, timeout_,
                     timeouts_))
            return std::nullopt;
        if (auto handle = d_->keep(child)) out << *handle;
    }
    return out;
}

std::optional<AccessibleRole> AtspiAccessibility::role(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiRole role = ATSPI_ROLE_INVALID;
    if (!attempt([&](GError** e) { role = atspi_accessible_get_role(object, e); }, timeout_, timeouts_))
        return std::nullopt;
    switch (role) {
        case ATSPI_ROLE_PASSWORD_TEXT: return AccessibleRole::password;
        case ATSPI_ROLE_TEXT:
        case ATSPI_ROLE_ENTRY:
            return hasState(object, ATSPI_STATE_MULTI_LINE, timeout_, timeouts_) ? AccessibleRole::textArea : AccessibleRole::textField;
        case ATSPI_ROLE_COMBO_BOX: return AccessibleRole::comboBox;
        case ATSPI_ROLE_STATIC:
        case ATSPI_ROLE_LABEL: return AccessibleRole::staticText;
        case ATSPI_ROLE_FRAME:
        case ATSPI_ROLE_WINDOW:
        case ATSPI_ROLE_DIALOG: return AccessibleRole::window;
        case ATSPI_ROLE_INVALID: return std::nullopt;
        default: return AccessibleRole::other;
    }
}

std::optional<QString> AtspiAccessibility::roleName(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    gchar* name = nullptr;
    const bool read = attempt([&](GError** e) { name = atspi_accessible_get_role_name(object, e); }, timeout_, timeouts_);
    const QString out = fromUtf8(name);
    if (!read) return std::nullopt;
    return out;
}

bool AtspiAccessibility::holdsText(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return false;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return false;
    g_object_unref(text);
    return true;
}

std::optional<bool> AtspiAccessibility::isEditable(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
    if (!editable) return false;
    g_object_unref(editable);
    return hasState(object, ATSPI_STATE_EDITABLE, timeout_, timeouts_);
}

std::optional<QString> AtspiAccessibility::value(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return std::nullopt;
    gchar* content = nullptr;
    const bool read = attempt([&](GError** e) { content = atspi_text_get_text(text, 0, -1, e); }, timeout_, timeouts_);
    g_object_unref(text);
    const QString value = fromUtf8(content);
    if (!read) return std::nullopt;
    d_->texts.insert(keyOf(element), value);
    return value;
}

std::optional<QString> AtspiAccessibility::countedText(const AccessibleElement& element) {
    if (auto it = d_->texts.find(keyOf(element)); it != d_->texts.end()) return *it;
    return value(element);
}

std::optional<int> AtspiAccessibility::serviceOffset(const AccessibleElement& element, qint64 units) {
    const std::optional<bool> inUnits = countsUnits(element);
    if (!inUnits) return std::nullopt;
    if (*inUnits) return static_cast<int>(units);
    const std::optional<QString> current = countedText(element);
    if (!current) return std::nullopt;
    return static_cast<int>(toCharacters(*current, units));
}

std::optional<qint64> AtspiAccessibility::appOffset(const AccessibleElement& element, qint64 offset) {
    const std::optional<bool> inUnits = countsUnits(element);
    if (!inUnits) return std::nullopt;
    if (*inUnits) return offset;
    const std::optional<QString> current = countedText(element);
    if (!current) return std::nullopt;
    return toUnits(*current, offset);
}

std::optional<bool> AtspiAccessibility::countsUnits(const AccessibleElement& element) {
    if (auto it = d_->countsUnits.find(element.bus); it != d_->countsUnits.end()) return *it;
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiAccessible* root = nullptr;
    if (!attempt([&](GError** e) { root = atspi_accessible_get_application(object, e); }, timeout_, timeouts_) || !root)
        return std::nullopt;
    gchar* name = nullptr;
    const bool read =
        attempt([&](GError** e) { name = atspi_accessible_get_toolkit_name(root, e); }, timeout_, timeouts_);
    g_object_unref(root);
    const QString toolkit = fromUtf8(name);
    if (!read) return std::nullopt;
    // Qt's bridge gives positions in its own UTF-16 units; the others (ATK) in characters.
    const bool units = toolkit == "Qt";
    d_->countsUnits.insert(element.bus, units);
    return units;
}

std::optional<QString> AtspiAccessibility::text(const AccessibleElement& element, TextRange range) {
    AtspiAccessible* object = d_->find(element);
    if (!object || range.location < 0 || range.length < 0) return std::nullopt;
    const std::optional<gint> from = serviceOffset(element, range.location);
    const std::optional<gint> to = serviceOffset(element, range.end());
    if (!from || !to) return std::nullopt;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return std::nullopt;
    gint count = 0;
    gchar* content = nullptr;
    const bool read = attempt([&](GError** e) { count = atspi_text_get_character_count(text, e); }, timeout_,
                              timeouts_) &&
                      *to <= count &&
                      attempt([&](GError** e) { content = atspi_text_get_text(text, *from, *to, e); }, timeout_,
                              timeouts_);
    g_object_unref(text);
    const QString out = fromUtf8(content);
    if (!read) return std::nullopt;
    return out;
}

namespace {

// The first selection's ends (the caret twice without one) in the service's offsets, and how many
// selections there are; none when either cannot be read.
struct ServiceSelection {
    gint from = 0;
    gint to = 0;
    gint count = 0;
};
std::optional<ServiceSelection> readSelection(AtspiText* text, std::chrono::milliseconds timeout, quint64& timeouts) {
    ServiceSelection read;
    if (!attempt([&](GError** e) { read.count = atspi_text_get_n_selections(text, e); }, timeout, timeouts))
        return std::nullopt;
    if (read.count > 0) {
        AtspiRange* range = nullptr;
        const bool answered = attempt([&](GError** e) { range = atspi_text_get_selection(text, 0, e); }, timeout, timeouts);
        // A failed call still hands back a range of its own (when the application quits between
        // the two calls, say): it goes either way.
        if (range) {
            read.from = std::min(range->start_offset, range->end_offset);
            read.to = std::max(range->start_offset, range->end_offset);
            g_free(range);
        }
        if (!answered) return std::nullopt;
    } else if (!attempt([&](GError** e) { read.from = read.to = atspi_text_get_caret_offset(text, e); }, timeout,
                        timeouts)) {
        return std::nullopt;
    }
    if (read.from < 0) return std::nullopt;
    return read;
}

// A caret clears the selection the object has (`selections` of them); a range takes the first
// one's place, or is added.
bool writeSelection(AtspiText* text, gint selections, gint from, gint to, std::chrono::milliseconds timeout,
                    quint64& timeouts) {
    if (from == to) {
        if (selections > 0) attempt([&](GError** e) { atspi_text_remove_selection(text, 0, e); }, timeout, timeouts);
        return attempt([&](GError** e) { atspi_text_set_caret_offset(text, from, e); }, timeout, timeouts);
    }
    return attempt(
        [&](GError** e) {
            if (selections > 0)
                atspi_text_set_selection(text, 0, from, to, e);
            else
                atspi_text_add_selection(text, from, to, e);
        },
        timeout, timeouts);
}

}  // namespace

std::optional<TextRange> AtspiAccessibility::selectedRange(const AccessibleElement& element) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return std::nullopt;
    const std::optional<ServiceSelection> read = readSelection(text, timeout_, timeouts_);
    g_object_unref(text);
    if (!read) return std::nullopt;
    const std::optional<qint64> start = appOffset(element, read->from);
    const std::optional<qint64> end = appOffset(element, read->to);
    if (!start || !end) return std::nullopt;
    return TextRange{*start, *end - *start};
}

bool AtspiAccessibility::setSelectedRange(const AccessibleElement& element, TextRange range) {
    AtspiAccessible* object = d_->find(element);
    if (!object || range.location < 0 || range.length < 0) return false;
    const std::optional<gint> start = serviceOffset(element, range.location);
    const std::optional<gint> end = serviceOffset(element, range.end());
    if (!start || !end) return false;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return false;
    gint selections = 0;
    bool done = attempt([&](GError** e) { selections = atspi_text_get_n_selections(text, e); }, timeout_, timeouts_);
    if (done) done = writeSelection(text, selections, *start, *end, timeout_, timeouts_);
    g_object_unref(text);
    return done;
}

// Every offset is worked out first: the change then follows the look with no call between.
bool AtspiAccessibility::moveSelection(const AccessibleElement& element, TextRange from, TextRange range) {
    AtspiAccessible* object = d_->find(element);
    if (!object || from.location < 0 || from.length < 0 || range.location < 0 || range.length < 0) return false;
    const std::optional<gint> fromStart = serviceOffset(element, from.location);
    const std::optional<gint> fromEnd = serviceOffset(element, from.end());
    const std::optional<gint> start = serviceOffset(element, range.location);
    const std::optional<gint> end = serviceOffset(element, range.end());
    if (!fromStart || !fromEnd || !start || !end) return false;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return false;
    const std::optional<ServiceSelection> read = readSelection(text, timeout_, timeouts_);
    const bool done = read && read->from == *fromStart && read->to == *fromEnd &&
                      writeSelection(text, read->count, *start, *end, timeout_, timeouts_);
    g_object_unref(text);
    return done;
}

std::optional<QString> AtspiAccessibility::selectedText(const AccessibleElement& element) {
    const auto range = selectedRange(element);
    if (!range) return std::nullopt;
    if (range->length == 0) return QString();
    return text(element, *range);
}

bool AtspiAccessibility::replace(const AccessibleElement& element, TextRange range, const QString& replacement) {
    AtspiAccessible* object = d_->find(element);
    if (!object || range.location < 0 || range.length < 0) return false;
    const std::optional<gint> start = serviceOffset(element, range.location);
    const std::optional<gint> end = serviceOffset(element, range.end());
    const std::optional<bool> inUnits = countsUnits(element);
    if (!start || !end || !inUnits) return false;
    const gint from = *start;
    const gint to = *end;
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
    if (!editable) return false;
    const QByteArray utf8 = replacement.toUtf8();
    // Qt's bridge takes the length in its UTF-16 units, ATK in bytes. Given as -1, GTK's own
    // widgets take all of it, but LibreOffice's bridge asks for that length and throws.
    const gint length = static_cast<gint>(*inUnits ? replacement.size() : utf8.size());
    bool done = from == to ||
                attempt([&](GError** e) { atspi_editable_text_delete_text(editable, from, to, e); }, timeout_,
                        timeouts_);
    if (done && !replacement.isEmpty())
        done = attempt([&](GError** e) { atspi_editable_text_insert_text(editable, from, utf8.constData(), length, e); },
                       timeout_, timeouts_);
    g_object_unref(editable);
    d_->texts.remove(keyOf(element));
    return done;
}

std::optional<QRectF> AtspiAccessibility::frame(const AccessibleElement& element) {
    return extents(element, ATSPI_COORD_TYPE_SCREEN);
}

std::optional<QRectF> AtspiAccessibility::frameInWindow(const AccessibleElement& element) {
    return extents(element, ATSPI_COORD_TYPE_WINDOW);
}

std::optional<QRectF> AtspiAccessibility::extents(const AccessibleElement& element, int coordinates) {
    AtspiAccessible* object = d_->find(element);
    if (!object) return std::nullopt;
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    if (!component) return std::nullopt;
    AtspiRect* rect = nullptr;
    const bool read = attempt(
        [&](GError** e) { rect = atspi_component_get_extents(component, static_cast<AtspiCoordType>(coordinates), e); },
        timeout_, timeouts_);
    g_object_unref(component);
    if (!rect) return std::nullopt;
    const QRectF out(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    if (!read || out.width() < 0 || out.height() < 0) return std::nullopt;
    return out;
}

std::optional<AccessibleElement> AtspiAccessibility::elementAt(const AccessibleElement& within, const QPointF& point) {
    // ATK answers with the child at the point, Qt and Firefox with the innermost object: the
    // answer is asked again until it holds nothing more there.
    std::optional<AccessibleElement> found;
    AccessibleElement at = within;
    for (int depth = 0; depth < kWalkDepth; ++depth) {
        AtspiAccessible* object = d_->find(at);
        if (!object) break;
        AtspiComponent* component = atspi_accessible_get_component_iface(object);
        if (!component) break;
        AtspiAccessible* child = nullptr;
        const bool answered = attempt(
            [&](GError** e) {
                child = atspi_component_get_accessible_at_point(component, static_cast<gint>(std::floor(point.x())),
                                                                static_cast<gint>(std::floor(point.y())),
                                                                ATSPI_COORD_TYPE_SCREEN, e);
            },
            timeout_, timeouts_);
        g_object_unref(component);
        if (!answered) {
            if (child) g_object_unref(child);
            return std::nullopt;
        }
        const std::optional<AccessibleElement> inner = d_->keep(child);
        if (!inner || *inner == at) break;
        found = inner;
        at = *inner;
    }
    return found;
}

std::optional<QRectF> AtspiAccessibility::bounds(const AccessibleElement& element, TextRange range) {
    AtspiAccessible* object = d_->find(element);
    if (!object || range.location < 0 || range.length <= 0) return std::nullopt;
    const std::optional<gint> from = serviceOffset(element, range.location);
    const std::optional<gint> to = serviceOffset(element, range.end());
    const std::optional<bool> qt = countsUnits(element);  // only Qt's bridge counts in UTF-16 units
    if (!from || !to || !qt) return std::nullopt;
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return std::nullopt;
    const auto extents = [&](auto&& read) -> std::optional<QRectF> {
        AtspiRect* rect = nullptr;
        const bool answered = attempt([&](GError** e) { rect = read(e); }, timeout_, timeouts_);
        if (!rect) return std::nullopt;
        const QRectF out(rect->x, rect->y, rect->width, rect->height);
        g_free(rect);
        if (!answered) return std::nullopt;
        return out;
    };
    const auto spanning = [&](gint start, gint end) {
        return extents([&](GError** e) { return atspi_text_get_range_extents(text, start, end, ATSPI_COORD_TYPE_SCREEN, e); });
    };
    const auto character = [&](gint at) {
        return extents([&](GError** e) { return atspi_text_get_character_extents(text, at, ATSPI_COORD_TYPE_SCREEN, e); });
    };
    std::optional<QRectF> out;
    if (!*qt) {
        out = spanning(*from, *to);
    } else {
        // Qt's bridge counts the range's end as inside it, so its range reaches one character
        // too far: the range up to its last character, with the first and last characters' own
        // boxes. Its boxes also stand on the baseline, where the other toolkits' hold the line's
        // descent below it, about a fifth of their height: moved down by that, an underline at
        // their bottom clears the letters in every toolkit.
        const auto first = character(*from);
        const auto last = *to - 1 > *from ? character(*to - 1) : first;
        const auto inner = *to - 1 > *from ? spanning(*from, *to - 1) : std::nullopt;
        if (first && last) {
            out = first->united(*last);
            if (inner && inner->height() > 0) out = out->united(*inner);
            out->translate(0, std::round(first->height() * 0.22));
        }
    }
    g_object_unref(text);
    return out;
}

bool AtspiAccessibility::observe(const AccessibleElement& application,
                                 std::function<void(AccessibilityEvent, const AccessibleElement&)> handler) {
    if (!d_->ready) return false;
    if (!d_->listener) {
        QPointer<AtspiAccessibility> self(this);
        auto* box = new QPointer<AtspiAccessibility>(self);
        d_->listener = atspi_event_listener_new(
            [](AtspiEvent* event, void* data) {
                auto* target = static_cast<QPointer<AtspiAccessibility>*>(data);
                if (*target && event->source && event->type) {
                    AtspiAccessibility* me = *target;
                    const QString type = QString::fromUtf8(event->type);
                    const int detail = event->detail1;
                    g_object_ref(event->source);
                    if (const auto source = me->d_->keep(event->source)) {
                        // Handed on from the event loop: the event may arrive inside another call.
                        QMetaObject::invokeMethod(
                            me, [me, type, source = *source, detail] { me->received(type, source, detail); },
                            Qt::QueuedConnection);
                    }
                }
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            box, [](void* data) { delete static_cast<QPointer<AtspiAccessibility>*>(data); });
        bool registered = true;
        for (const char* type : {"object:state-changed:focused", "object:text-changed", "object:text-selection-changed",
                                 "object:text-caret-moved"})
            registered = atspi_event_listener_register(d_->listener, type, nullptr) && registered;
        if (!registered) {
            g_object_unref(d_->listener);
            d_->listener = nullptr;
            return false;
        }
    }
    d_->observedBus = application.bus;
    d_->handler = std::move(handler);
    return true;
}

void AtspiAccessibility::stopObserving() {
    d_->observedBus.reset();
    d_->handler = nullptr;
}

void AtspiAccessibility::received(const QString& type, const AccessibleElement& source, int detail) {
    std::optional<AccessibilityEvent> event;
    if (type.startsWith("object:state-changed:focused")) {
        if (detail != 1) return;
        d_->focused.insert(source.bus, source);
        d_->lastWalk.remove(source.bus);
        event = AccessibilityEvent::focusChanged;
    } else if (type.startsWith("object:text-changed")) {
        d_->texts.remove(keyOf(source));
        event = AccessibilityEvent::valueChanged;
    } else if (type.startsWith("object:text-selection-changed") || type.startsWith("object:text-caret-moved")) {
        event = AccessibilityEvent::selectionChanged;
    }
    if (event && d_->handler && d_->observedBus == source.bus) d_->handler(*event, source);
}

}  // namespace quillmore
