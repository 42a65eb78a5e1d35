// The fake fields' behaviour; positions a field reports are its own (see lineBreakUnits).
#include "platform/fake/FakeAccessibility.h"

#include "platform/fake/ManualTime.h"

#include <algorithm>

namespace quillmore {

// The window is stored in fields_ like any other object, but the root element returned here is
// not. Calls that need a stored object, such as role(), children() or elementAt(), therefore give
// none for the root.
AccessibleElement FakeAccessibility::addApplication(qint64 pid, const QString& bus) {
    AccessibleElement app{bus, "/org/a11y/atspi/accessible/root"};
    applications_.insert(pid, app);
    FakeField window;
    window.role = AccessibleRole::window;
    window.roleName = "frame";
    window.text = std::nullopt;
    window.editable = false;
    window.frame = QRectF(0, 0, 1280, 800);
    const AccessibleElement windowElement{bus, QString("/window/%1").arg(++nextPath_)};
    fields_.insert(bus + windowElement.path, window);
    windows_.insert(bus, windowElement);
    focused_.insert(bus, std::nullopt);
    return app;
}

// Windows and fields draw on one counter, so a path never repeats, even across applications. The
// path has to begin with a slash, because elementAt() splits the stored key there.
AccessibleElement FakeAccessibility::addField(const AccessibleElement& application, FakeField field) {
    const AccessibleElement element{application.bus, QString("/field/%1").arg(++nextPath_)};
    fields_.insert(element.bus + element.path, std::move(field));
    return element;
}

// The object keeps FakeField's default frame of 400×200 at (100, 100), so elementAt() can find it
// there until the caller changes the frame through field().
AccessibleElement FakeAccessibility::addObject(const AccessibleElement& application, AccessibleRole role,
                                               const QString& roleName, std::optional<QString> text) {
    FakeField object;
    object.role = role;
    object.roleName = roleName;
    object.text = std::move(text);
    object.editable = false;
    return addField(application, object);
}

void FakeAccessibility::focus(const AccessibleElement& application, std::optional<AccessibleElement> element) {
    focused_.insert(application.bus, std::move(element));
}

// Only the bus is recorded. The objects stay in fields_, and answer() turns down each later call
// on that bus.
void FakeAccessibility::quit(const AccessibleElement& application) { gone_.insert(application.bus); }

void FakeAccessibility::type(const AccessibleElement& element, const QString& text) {
    FakeField& f = field(element);
    f.text = text;
    // Computed after the text is set, since toPosition() reads the field's text. With
    // lineBreakUnits 2, typing "a\nb" puts the caret at 4.
    f.selection = {toPosition(f, text.size()), 0};
}

void FakeAccessibility::send(AccessibilityEvent event, const AccessibleElement& source) {
    // Only the bus is compared, so an event from any object of the observed application gets
    // through. The handler runs before send() returns.
    if (handler_ && observed_ && observed_->bus == source.bus) handler_(event, source);
}

// An element not stored yet gets a default field inserted, which elementAt() can then find.
// known() looks up without inserting.
FakeField& FakeAccessibility::field(const AccessibleElement& element) { return fields_[element.bus + element.path]; }

FakeField* FakeAccessibility::known(const AccessibleElement& element) {
    auto it = fields_.find(element.bus + element.path);
    return it == fields_.end() ? nullptr : &*it;
}

bool FakeAccessibility::answer(const QString& name, const AccessibleElement& element) {
    ++calls_[name];
    // Runs before the checks below, so a callback that sets hung, quits the application or edits a
    // field already affects this very call.
    onCall(name);
    // With 2, the first two calls see 2 and 1 and pass, and the third sees 0 and hangs. The count
    // goes on below zero, so clearing hung alone does not last: hangAfterCalls has to be reset
    // too.
    if (hangAfterCalls && (*hangAfterCalls)-- <= 0) hung = true;
    const auto once = unanswered.find(name);
    const bool unansweredNow = once != unanswered.end() && *once > 0;
    if (unansweredNow) --*once;
    if (hung || unansweredNow) {
        ++timeouts_;
        // A timeout costs the whole timeout instead of callCostMs, not on top of it: with 250 and
        // 10, the clock moves by 250.
        if (time_) time_->advance(timeout.count());
        return false;
    }
    if (time_ && callCostMs > 0) time_->advance(callCostMs);
    // An application that quit fails after the ordinary call cost, without counting as a timeout.
    return !gone_.contains(element.bus);
}

// Needs a text. A position inside a line break moves on to the index after it: in "a\nb" with
// lineBreakUnits 2, position 1 gives 1, while 2 and 3 both give 2. Negative positions give 0 and
// those past the end give the text's size, so callers that must refuse such a range check it
// themselves.
qint64 FakeAccessibility::toIndex(const FakeField& field, qint64 position) {
    const QString& text = *field.text;
    qint64 counted = 0;
    for (qint64 i = 0; i < text.size(); ++i) {
        if (counted >= position) return i;
        counted += text[i] == '\n' ? field.lineBreakUnits : 1;
    }
    return text.size();
}

qint64 FakeAccessibility::toPosition(const FakeField& field, qint64 index) {
    const QString text = field.text.value_or(QString());
    qint64 position = 0;
    for (qint64 i = 0; i < std::min<qint64>(index, text.size()); ++i) position += text[i] == '\n' ? field.lineBreakUnits : 1;
    // Indexes past the end count one unit each: in "a\nb" with lineBreakUnits 2, index 3 is
    // position 4 and index 5 is position 6. Without a text, the position equals the index.
    return position + std::max<qint64>(0, index - text.size());
}

// The text starts 4 units inside the frame's corner. With the default field and a long unbroken
// text, index 41 is in the second row, second column, at (112, 120).
QRectF FakeAccessibility::unitRect(const FakeField& field, qint64 index) {
    const QString text = field.text.value_or(QString());
    const QPointF origin = field.frame.value_or(QRectF()).topLeft() + QPointF(4, 4);
    int line = 0;
    int column = 0;
    for (qint64 i = 0; i < index && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else if (!text[i].isLowSurrogate()) {
            // A row wraps as soon as it is full, so a line break right after exactly 40 characters
            // already sits in the second row, and the text after it starts in the third. The low
            // half of a surrogate pair takes no column.
            if (++column == field.columns) {
                ++line;
                column = 0;
            }
        }
    }
    // The size check has to come first, as it keeps text[index] within the text for the place
    // after the last character.
    const bool zeroWide = index >= text.size() || text[index] == '\n' || text[index].isLowSurrogate();
    if (field.linesAtTheFirstsHeight) line = 0;
    return QRectF(origin.x() + column * field.characterWidth, origin.y() + line * field.lineHeight,
                  zeroWide ? 0 : field.characterWidth, field.lineHeight);
}

bool FakeAccessibility::isEnabled() { return enabled; }

bool FakeAccessibility::enable() {
    enabled = true;
    return true;
}

void FakeAccessibility::enableScreenReaderSupport() { screenReaderSupport = true; }

std::optional<AccessibleElement> FakeAccessibility::application(qint64 pid) {
    auto it = applications_.find(pid);
    // An unknown pid returns before answer(), so it is neither counted nor charged any time.
    if (it == applications_.end() || !answer("application", *it)) return std::nullopt;
    return *it;
}

std::optional<AccessibleElement> FakeAccessibility::focusedElement(const AccessibleElement& application) {
    if (!answer("focusedElement", application)) return std::nullopt;
    return focused_.value(application.bus);
}

std::optional<AccessibleElement> FakeAccessibility::focusedWindow(const AccessibleElement& application) {
    if (!answer("focusedWindow", application) || !windows_.contains(application.bus)) return std::nullopt;
    return windows_.value(application.bus);
}

std::optional<AccessibleElement> FakeAccessibility::window(const AccessibleElement& element) {
    if (!answer("window", element) || !known(element) || !windows_.contains(element.bus)) return std::nullopt;
    return windows_.value(element.bus);
}

std::optional<QList<AccessibleElement>> FakeAccessibility::children(const AccessibleElement& element) {
    FakeField* f = known(element);
    // answer() comes first in the condition, so a call about an unknown object is still counted
    // and timed. The lookup precedes it, so an object that onCall adds is unknown until the next
    // call.
    if (!answer("children", element) || !f) return std::nullopt;
    return f->children;
}

std::optional<AccessibleRole> FakeAccessibility::role(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("role", element) || !f) return std::nullopt;
    return f->role;
}

std::optional<QString> FakeAccessibility::roleName(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("roleName", element) || !f) return std::nullopt;
    return f->roleName;
}

std::optional<bool> FakeAccessibility::isEditable(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("isEditable", element) || !f) return std::nullopt;
    return f->editable;
}

std::optional<QString> FakeAccessibility::value(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("value", element) || !f) return std::nullopt;
    // answersText has no effect here: it silences text() alone.
    return f->text;
}

std::optional<QString> FakeAccessibility::text(const AccessibleElement& element, TextRange range) {
    FakeField* f = known(element);
    if (!answer("text", element) || !f || !f->text || !f->answersText) return std::nullopt;
    const qint64 from = toIndex(*f, range.location);
    const qint64 to = toIndex(*f, range.end());
    // toIndex() clamps, so a range past the end has to be refused here or it would come back as a
    // shorter text.
    if (range.location < 0 || range.length < 0 || range.end() > toPosition(*f, f->text->size())) return std::nullopt;
    return f->text->mid(from, to - from);
}

std::optional<TextRange> FakeAccessibility::selectedRange(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("selectedRange", element) || !f || !f->text) return std::nullopt;
    return f->selection;
}

bool FakeAccessibility::setSelectedRange(const AccessibleElement& element, TextRange range) {
    FakeField* f = known(element);
    if (!answer("setSelectedRange", element) || !f || !f->text) return false;
    place(*f, range);
    return true;
}

bool FakeAccessibility::moveSelection(const AccessibleElement& element, TextRange from, TextRange range) {
    FakeField* f = known(element);
    // The selection is compared after answer() has run onCall, so a selection the user changed in
    // between makes the move fail.
    if (!answer("moveSelection", element) || !f || !f->text || f->selection != from) return false;
    place(*f, range);
    return true;
}

void FakeAccessibility::place(FakeField& field, TextRange range) {
    if (field.ignoresSelectionWrites) return;
    const qint64 last = toPosition(field, field.text->size());
    if (range.end() > last) ++selectionsPastTheEnd;
    const qint64 from = std::clamp<qint64>(range.location, 0, last);
    // In a field of 10 positions, {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
    field.selection = {from, std::clamp<qint64>(range.end(), from, last) - from};
}

std::optional<QString> FakeAccessibility::selectedText(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("selectedText", element) || !f || !f->text || !f->answersSelectedText) return std::nullopt;
    const qint64 from = toIndex(*f, f->selection.location);
    QString selected = f->text->mid(from, toIndex(*f, f->selection.end()) - from);
    if (f->flattensSelection) selected.remove('\n');
    return selected;
}

bool FakeAccessibility::replace(const AccessibleElement& element, TextRange range, const QString& text) {
    FakeField* f = known(element);
    if (!answer("replace", element) || !f || !f->text || !f->editable) return false;
    // Comes before the range check, so even an invalid range is reported as replaced.
    if (f->ignoresWrites) return true;
    const qint64 from = toIndex(*f, range.location);
    const qint64 to = toIndex(*f, range.end());
    if (range.location < 0 || range.length < 0 || to < from) return false;
    f->text->replace(from, to - from, text);
    // The caret goes after the inserted text, reckoned on the new text: replacing {3, 1} in "a\nb"
    // with "cd", at lineBreakUnits 2, leaves it at 5.
    f->selection = {toPosition(*f, from + text.size()), 0};
    return true;
}

std::optional<QRectF> FakeAccessibility::frame(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("frame", element) || !f) return std::nullopt;
    return f->frame;
}

std::optional<QRectF> FakeAccessibility::frameInWindow(const AccessibleElement& element) {
    FakeField* f = known(element);
    if (!answer("frameInWindow", element) || !f || !f->frame) return std::nullopt;
    return f->frame->translated(-f->windowOrigin);
}

std::optional<AccessibleElement> FakeAccessibility::elementAt(const AccessibleElement& within, const QPointF& point) {
    if (!answer("elementAt", within) || !known(within)) return std::nullopt;
    // The smallest object of the application there: objects only nest by their frames.
    std::optional<AccessibleElement> found;
    qreal smallest = 0;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        const qsizetype path = it.key().indexOf('/');
        const AccessibleElement e{it.key().left(path), it.key().mid(path)};
        if (e.bus != within.bus || e == within || !it->frame || !it->frame->contains(point)) continue;
        const qreal area = it->frame->width() * it->frame->height();
        // On equal areas the first in key order stays, and keys sort as text: "/field/10" comes
        // before "/field/2".
        if (!found || area < smallest) {
            found = e;
            smallest = area;
        }
    }
    return found;
}

std::optional<QRectF> FakeAccessibility::bounds(const AccessibleElement& element, TextRange range) {
    FakeField* f = known(element);
    if (!answer("bounds", element) || !f || !f->text || !f->hasPositions || range.length <= 0) return std::nullopt;
    const qint64 from = toIndex(*f, range.location);
    const qint64 to = toIndex(*f, range.end());
    // Also reached when the range covers just the inner part of a line break or lies past the end.
    if (from >= to) return std::nullopt;
    QRectF united = unitRect(*f, from);
    for (qint64 i = from + 1; i < to; ++i) {
        const QRectF unit = unitRect(*f, i);
        // QRectF::united skips empty rectangles: zero-wide units still reach their line.
        const qreal left = std::min(united.left(), unit.left());
        const qreal top = std::min(united.top(), unit.top());
        // A range over a wrap gives one box around both rows: units 39 and 40 of a long unbroken
        // line in the default field give 320×32 at (104, 104).
        united = QRectF(QPointF(left, top), QPointF(std::max(united.right(), unit.right()),
                                                     std::max(united.bottom(), unit.bottom())));
    }
    if (f->negativeExtents) united.setWidth(-5);
    return united;
}

bool FakeAccessibility::observe(const AccessibleElement& application,
                                std::function<void(AccessibilityEvent, const AccessibleElement&)> handler) {
    // Does not go through answer(), so a hung or quit application can still be observed. A failed
    // call leaves the previous observer in place, and a successful one replaces it.
    ++calls_["observe"];
    if (observeFails) return false;
    observed_ = application;
    handler_ = std::move(handler);
    return true;
}

void FakeAccessibility::stopObserving() {
    observed_.reset();
    handler_ = nullptr;
}

}  // namespace quillmore
