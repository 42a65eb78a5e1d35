// The text selected in the application in front, read one way for the selection check, the
// explain card and the rewrite card: its accessible selection (in the field the user was typing
// in when the application reports no focus while a hot key is held), else the PRIMARY selection
// when that application owns it, else a synthetic copy. Never in a terminal or password manager,
// a password field, or an application that cannot be told. Main thread.
#pragma once

#include "platform/Accessibility.h"
#include "platform/Workspace.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

class AX;
class Pasteboard;
class Scheduler;
class SyntheticKeys;

class SelectionReader : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCopyWait{200};

    struct Services {
        AX& ax;
        Workspace& workspace;
        Pasteboard& pasteboard;
        SyntheticKeys& keys;
        Scheduler& scheduler;
        qint64 ownPid = 0;
        // The field followed for checking, if any.
        std::function<std::optional<AccessibleElement>()> followedField = [] { return std::nullopt; };
    };

    // Where a selection was read: the application in front, its focused element and the range
    // selected in it, when the element gives them. A write back goes only there.
    struct Target {
        std::optional<RunningApplication> app;
        std::optional<AccessibleElement> element;
        std::optional<TextRange> range;
        QString selected;  // the text of `range` as the element gives it
    };
    struct Selection {
        QString text;
        QString listMarker;  // the bullet or number before the selection; empty when none
        Target target;
    };

    explicit SelectionReader(Services services, QObject* parent = nullptr);

    // `done` runs exactly once, now or after the copy; none when nothing can be read (the
    // caller decides whether to beep, and may say why: `nothingRead()`).
    void read(std::function<void(std::optional<Selection>)> done);
    // Why the last read gave nothing, in the user's words.
    const QString& nothingRead() const { return nothingRead_; }
    // The text alone.
    void readText(std::function<void(std::optional<QString>)> done);
    // The front application and its focused element, with the range selected in it.
    Target target();
    // The focused element of the front application: what the service reports, else the field
    // followed for checking when it belongs to that application (some report no focus while a
    // hot key's keyboard grab lasts).
    std::optional<AccessibleElement> focusedField(const RunningApplication& front);

private:
    Services services_;
    QString nothingRead_;
};

}  // namespace quillmore
