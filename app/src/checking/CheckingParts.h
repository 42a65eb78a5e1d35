// The parts of text-field checking that the coordinator drives besides the focus tracker and the
// underline overlay: the issue badge, the activity panel by the field, the queue of accepted
// fixes, the flash over a fix and the access hint, with the engine requests and the language gate
// that the cards and the vocabulary counter use too. Each is an interface, so the coordinator is
// tested against small fakes and the app plugs in the real ones.
#pragma once

#include "engine/CheckingEngine.h"
#include "engine/Models.h"
#include "fields/LanguageGate.h"
#include "fields/TextAccess.h"
#include "platform/Accessibility.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

// The count badge by the field; rectangles are y-up screen coordinates.
class IssueBadge {
public:
    virtual ~IssueBadge() = default;
    std::function<void()> onClick;
    // Forgets where the user dragged it (another field).
    virtual void resetDragOffset() = 0;
    // Whether a place outside the field covers none of its window's other content.
    using Clear = std::function<bool(const QRectF&)>;
    // Shows `count` by the field's frame, inside the field's window where it is known, outside
    // the field only where `clear` says so.
    virtual void update(int count, const QRectF& fieldFrame, const std::optional<QRectF>& window,
                        const Clear& clear) = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    virtual QRectF frame() const = 0;
};

// The small panel that says a model check is running, by the field.
class ActivityPanel {
public:
    virtual ~ActivityPanel() = default;
    // Shows `detail` by the frame `fieldFrame` gives, refreshed until stop(); hidden while it
    // gives none.
    virtual void start(const QString& detail, std::function<std::optional<QRectF>()> fieldFrame) = 0;
    virtual void stop() = 0;
};

// A fix the pending-fix queue recorded: the step it knows it by (what Undo forgets) and the
// action that confirms it.
struct PendingFix {
    quint64 step = 0;
    std::function<void()> confirm;
};

// Accepted fixes waiting to be reported to the engine.
class PendingFixQueue {
public:
    virtual ~PendingFixQueue() = default;
    // Records a fix written into `element`: `range` was replaced in `text` (the field's text
    // before the write), `context` is the sentence around it.
    virtual PendingFix add(const Issue& issue, const QString& replacement, TextRange range, const QString& text,
                           const FeedbackContext& context, const AccessibleElement& element, const QString& app) = 0;
    // Forgets a step that was undone; it is never reported.
    virtual void undo(quint64 step) = 0;
    // The focused field changed (none: no field) in the application `app`.
    virtual void fieldChanged(const std::optional<AccessibleElement>& element, const QString& app,
                              const std::optional<QString>& text) = 0;
    // Reports every entry whose steps are confirmed; `force` also those not yet due.
    virtual void flush(bool force) = 0;
};

// The short confirmation drawn over words just fixed (a y-up screen rectangle).
class FixFlash {
public:
    virtual ~FixFlash() = default;
    virtual void play(const QRectF& rect) = 0;
};

// The hint shown once per application when a field's text or word positions cannot be read.
class AccessHint {
public:
    virtual ~AccessHint() = default;
    // `near` is the field's or window's frame (y-up screen coordinates) when it is known.
    virtual void offer(TextAccess access, const QString& appID, const QString& appName,
                       const std::optional<QRectF>& near) = 0;
};

}  // namespace quillmore
