// Reading the front application's selection: the accessible selection, PRIMARY, the copy.
#include "fields/SelectionReader.h"

#include "base/Log.h"
#include "fields/AX.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/SyntheticKeys.h"
#include "preferences/Settings.h"

#include <QPointer>

#include <algorithm>

namespace quillmore {
namespace {

bool isBlank(const QString& text) {
    // True for empty text as well, so an empty selection moves the reader on to its next source.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || AX::isLineBreak(c.unicode()); });
}

}  // namespace

SelectionReader::SelectionReader(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

std::optional<AccessibleElement> SelectionReader::focusedField(const RunningApplication& front) {
    // This application's own fields and a process that is not known are never used.
    if (front.pid <= 0 || front.pid == services_.ownPid) return std::nullopt;
    Accessibility& service = services_.ax.service();
    const auto application = service.application(front.pid);
    if (!application) return std::nullopt;
    const auto focused = service.focusedElement(*application);
    const auto role = focused ? service.role(*focused) : std::nullopt;
    // A window or an element of no particular role says little about where the user types, so the
    // followed field is tried first. A role that cannot be read does not hold the element back.
    if (focused && role != AccessibleRole::window && role != AccessibleRole::other) return focused;
    const auto followed = services_.followedField();
    // The bus ties the followed field to the front application; without this test a field of
    // another application could be returned.
    if (followed && followed->bus == application->bus) return followed;
    return focused;
}

SelectionReader::Target SelectionReader::target() {
    Target target;
    target.app = services_.workspace.frontmostApplication();
    if (!target.app) return target;
    target.element = focusedField(*target.app);
    if (!target.element) return target;
    Accessibility& service = services_.ax.service();
    const auto range = service.selectedRange(*target.element);
    // Each early return leaves the later members empty, so a caller can get an application and
    // element without a range.
    if (!range || range->length <= 0) return target;
    // The range's own text, as the field will be searched for it; some fields give their
    // selected text without its line breaks.
    std::optional<QString> selected = service.text(*target.element, *range);
    if (!selected) selected = service.selectedText(*target.element);
    // Range and text are set together: a target with a range also has the words to look for there.
    if (selected && !selected->trimmed().isEmpty()) {
        target.range = range;
        target.selected = *selected;
    }
    return target;
}

void SelectionReader::read(std::function<void(std::optional<Selection>)> done) {
    const auto front = services_.workspace.frontmostApplication();
    // An application that cannot be told may be a terminal or a password manager; those are
    // never read, not even by a copy.
    if (!front || Settings::defaultDenylist().contains(front->identifier)) {
        Log::info(front ? "selection: " + front->identifier + " is never read"
                        : QString("selection: no application in front that can be told"));
        // Set before `done` runs, since the caller may ask nothingRead() from inside it.
        nothingRead_ = front ? "Quillmore never reads text in a terminal or a password manager."
                             : "No application is in front. Click in the application that holds the text, "
                               "select the text and try again.";
        done(std::nullopt);
        return;
    }
    Accessibility& service = services_.ax.service();
    const auto focused = focusedField(*front);
    // This comes before every way of reading, the copy included.
    if (focused && service.role(*focused) == AccessibleRole::password) {
        Log::info("selection: a password field is never read");
        nothingRead_ = "Quillmore never reads a password field.";
        done(std::nullopt);
        return;
    }
    if (focused)
        if (const auto selection = services_.ax.selectionWithBreaks(*focused); selection && !isBlank(selection->text)) {
            done(Selection{selection->text, selection->listMarker, target()});
            return;
        }
    Pasteboard& pasteboard = services_.pasteboard;
    // PRIMARY may still hold what another application selected, so it counts only when the front
    // process owns it. The pid test keeps an unknown process from matching an unknown owner.
    if (front->pid > 0 && pasteboard.primaryOwnerPid() == front->pid)
        if (const auto primary = pasteboard.primaryText(); primary && !isBlank(*primary)) {
            done(Selection{*primary, QString(), target()});
            return;
        }
    // The contents and the change count must be taken before the key press, which may replace the
    // clipboard: one is for putting it back, the other for telling whether a copy happened.
    const PasteboardSnapshot saved = pasteboard.snapshot();
    const quint64 before = pasteboard.changeCount();
    services_.keys.press(SyntheticKeys::kKeyC, SyntheticKeys::kCommandFlag);
    QPointer<SelectionReader> self(this);
    services_.scheduler.after(kCopyWait, this, [self, saved, before, done] {
        // If the reader is gone after the wait, `done` still gets its one call and no member is
        // touched.
        if (!self) return done(std::nullopt);
        const auto nothing = [&done, self] {
            Log::info("selection: nothing is selected: a copy gave no text");
            self->nothingRead_ = "Nothing is selected. Select some text and try again.";
            done(std::nullopt);
        };
        Pasteboard& board = self->services_.pasteboard;
        // An unchanged count means nothing was copied. The text on the clipboard is then the
        // user's earlier one and must not pass for the selection; there is also nothing to
        // restore.
        if (board.changeCount() == before) return nothing();
        const std::optional<QString> copied = board.text();
        // The copied text is read first because restoring replaces it. Restoring before the blank
        // test and `done` puts the user's contents back on both outcomes.
        board.restore(saved);
        if (!copied || isBlank(*copied)) return nothing();
        done(Selection{*copied, QString(), self->target()});
    });
}

void SelectionReader::readText(std::function<void(std::optional<QString>)> done) {
    // `done` is captured by value because the answer may come after this method has returned, when
    // a copy is needed.
    read([done](std::optional<Selection> selection) {
        done(selection ? std::optional<QString>(selection->text) : std::nullopt);
    });
}

}  // namespace quillmore
