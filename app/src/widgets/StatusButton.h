// The tray icon as the app composes it: a base image (the mark, a busy frame, the paused symbol,
// or their recording form), the red recording dot in the image's notch and the due badge at its
// lower right corner drawn into it, and a tool tip of the image's description followed by the
// button's own tip. Every change is handed to the tray at once.
#pragma once

#include "platform/Appearance.h"
#include "platform/StatusItem.h"
#include "widgets/AppMark.h"

#include <QColor>
#include <QIcon>
#include <QImage>

#include <optional>

namespace quillmore {

class StatusButton {
public:
    // What one icon shows.
    struct Composition {
        MarkImagePtr image;
        bool recordingDot = false;
        bool badge = false;
    };

    // The drawing is this many points square: the 18-point image, with one point more above and
    // to the right so the recording dot fits.
    static constexpr qreal side = 19;
    static constexpr QRgb recordingRed = 0xFF3B30;

    explicit StatusButton(StatusItem& item);

    const MarkImagePtr& image() const { return composition_.image; }
    bool recordingDotVisible() const { return composition_.recordingDot; }
    // The base image, with or without the red dot in its notch.
    void setImage(MarkImagePtr image, bool recordingDot);
    bool badgeVisible() const { return composition_.badge; }
    void setBadgeVisible(bool visible);
    const std::optional<QString>& toolTip() const { return toolTip_; }
    void setToolTip(std::optional<QString> tip);

    // Hands the same composition to the tray again, drawn in the appearance now.
    void redraw() { refresh(); }
    // What the tray shows as tool tip.
    QString composedToolTip() const;
    StatusItem& item() { return item_; }

    // How a template image is inked: its colour, and a thin ring of another colour around it.
    struct Ink {
        QColor tint;
        std::optional<QColor> outline;
    };
    // The tray's ink for the desktop's own scheme (not the app's setting).
    static Ink trayInk(ColorScheme desktop);
    // The composition drawn at `scale` pixels a point; a template image inked with `ink`.
    static QImage render(const Composition& composition, qreal scale, const Ink& ink);
    // An icon that draws the composition square and centred at whatever size and scale the tray
    // asks for, in the tray's ink for the desktop's scheme now.
    static QIcon icon(const Composition& composition);

private:
    void refresh();

    StatusItem& item_;
    Composition composition_;
    std::optional<QString> toolTip_;
};

}  // namespace quillmore
