// The app's mark drawn in code: the letters "Aa" above a wavy underline. It gives the tray icon,
// the frames of the busy animation, the notched form shown while a meeting is recorded, the time
// text of a recording, and a coloured chip of the mark for the app's own windows.
// Every design is laid out on 100 x 100 units, origin top left, y downwards, and scaled to the image.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace quillmore {

// An image drawn on demand at any resolution. A template image counts only for where it is opaque:
// whoever shows it supplies the colour.
class MarkImage {
public:
    using Draw = std::function<void(QPainter&)>;  // draws in points, within `size`

    MarkImage(QSizeF size, Draw draw, bool isTemplate, QString description)
        : size_(size), draw_(std::move(draw)), isTemplate_(isTemplate), description_(std::move(description)) {}

    QSizeF size() const { return size_; }
    bool isTemplate() const { return isTemplate_; }
    // What the image says to people who cannot see it (and, on the tray, in its tool tip).
    const QString& description() const { return description_; }

    // Draws into a painter whose target is transparent where the image goes.
    void draw(QPainter& painter) const { draw_(painter); }
    // `scale` device pixels a point; a template image is painted in `tint`.
    QImage render(qreal scale, const QColor& tint) const;

private:
    QSizeF size_;
    Draw draw_;
    bool isTemplate_;
    QString description_;
};

using MarkImagePtr = std::shared_ptr<const MarkImage>;

namespace AppMark {

inline constexpr QRgb ink = 0x2E2A47;
inline constexpr QRgb pink = 0xE2486F;

// One pose of the tray mark: the letters' vertical shift in units (negative is up) and the
// opacity of each of the underline's three arcs, left to right.
struct Pose {
    qreal dy = 0;
    std::array<qreal, 3> dots{1, 1, 1};
};

// The number of frames of one loop of the busy animation.
inline constexpr int frameCount = 18;

// The pose of busy frame `index`: three hops a loop when moving, and a bright arc travelling
// from left to right either way.
Pose busyPose(int index, bool moving);

// An 18 x 18 point template image of the mark in a pose.
MarkImagePtr templateImage(const Pose& pose, const QString& description);
// The 18 busy frames, described "Quillmore is checking".
std::vector<MarkImagePtr> frames(bool moving);

// Made once and shared: the resting mark ("Quillmore"), the hopping and the still busy frames.
const MarkImagePtr& menuBarImage();
const std::vector<MarkImagePtr>& hopFrames();
const std::vector<MarkImagePtr>& stillFrames();

// The image with a round notch cut from its top right corner, where the recording dot sits.
MarkImagePtr withRecordingHole(const MarkImagePtr& image);
// The recording form with its running time, described "Quillmore, recording a meeting for
// <time>". A tray shows no text beside its icon, so the time goes into the description, which the
// tray shows as the tool tip; the drawing is the image's own.
MarkImagePtr withRecordingTime(const MarkImagePtr& image, const QString& time);
// Where the recording dot goes on an image `width` points wide: the notch is this rectangle
// grown by 1.25 points on every side.
QRectF recordingDotRect(qreal width);
// "m:ss" below an hour, "h:mm:ss" from an hour on; whole seconds, negative counts as zero.
QString recordingTime(double seconds);

// The coloured chip of the mark, `size` points square (not a template).
MarkImagePtr chipImage(qreal size);

// The two designs, drawn into the 100-unit space of the painter.
void drawTemplate(QPainter& painter, const Pose& pose);
void drawChip(QPainter& painter);

}  // namespace AppMark
}  // namespace quillmore
