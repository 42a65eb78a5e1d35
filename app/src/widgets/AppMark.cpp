// The mark's geometry, its busy poses and the compositions made from it.
#include "widgets/AppMark.h"

#include "preferences/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace quillmore {

QImage MarkImage::render(qreal scale, const QColor& tint) const {
    // Rounded up to whole pixels: 18 points at a scale of 1.25 need 22.5, so the image is 23
    // pixels wide.
    QImage image(QSize(qCeil(size_.width() * scale), qCeil(size_.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter);
    if (isTemplate_) {
        // The fill is given in pixels, so the scaling has to go first. SourceIn then keeps the
        // alpha of what was drawn and replaces its colour with the tint, which is why only opacity
        // matters in a template drawing.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    painter.end();
    return image;
}

namespace AppMark {
namespace {

constexpr qreal kUnits = 100;
constexpr qreal kTemplateSide = 18;

// The letters' font: 46 units, the heaviest rounded cut.
QFont letterFont() { return Theme::roundedFont(46, Theme::Weight::heavy); }

void drawLetters(QPainter& painter, qreal baseline, const QColor& color) {
    const QFont font = letterFont();
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("Aa");
    painter.setFont(font);
    painter.setPen(color);
    // Centres the pair on x = 50, the middle of the 100-unit space, using the measured width, so a
    // different font stays centred.
    painter.drawText(QPointF(50 - metrics.horizontalAdvance(letters) / 2, baseline), letters);
}

// A wavy line of `arcs` cubic arcs from `left` to `right` on the line `y`, bulging by `bulge`
// units, up first; arc k is stroked in `color(k)`.
void drawWave(QPainter& painter, int arcs, qreal left, qreal right, qreal y, qreal bulge, qreal width,
              const std::function<QColor(int)>& color) {
    const qreal part = (right - left) / arcs;
    for (int k = 0; k < arcs; ++k) {
        const qreal x0 = left + part * k;
        // Even arcs go up, as y grows downwards. Both control points share this height, so the
        // curve reaches three quarters of the bulge: 4.5 units for a bulge of 6.
        const qreal control = (k % 2 == 0) ? y - bulge : y + bulge;
        QPainterPath arc(QPointF(x0, y));
        arc.cubicTo(QPointF(x0 + part / 3, control), QPointF(x0 + part * 2 / 3, control), QPointF(x0 + part, y));
        QPen pen(color(k), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(arc, pen);
    }
}

// A drawing handler for the 100-unit space in an image `side` points square.
MarkImage::Draw scaled(qreal side, std::function<void(QPainter&)> design) {
    // The side and the design are held by value because the handler runs later, possibly many
    // times. Saving and restoring keeps its scaling from leaking into what the caller draws next.
    return [side, design = std::move(design)](QPainter& painter) {
        painter.save();
        painter.scale(side / kUnits, side / kUnits);
        design(painter);
        painter.restore();
    };
}

}  // namespace

void drawTemplate(QPainter& painter, const Pose& pose) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(6, 6, 88, 88), 24, 24);
    painter.strokePath(frame, QPen(QColor(ink), 8.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // A negative `dy` lifts the letters; the frame and the wave stay in place.
    drawLetters(painter, 56 + pose.dy, Qt::black);
    // Three arcs, one for each entry of `pose.dots`, whose value becomes the arc's opacity.
    drawWave(painter, 3, 25, 75, 73, 6, 9, [&](int k) {
        QColor c(Qt::black);
        c.setAlphaF(std::clamp(pose.dots[k], 0.0, 1.0));
        return c;
    });
}

void drawChip(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    drawLetters(painter, 59, QColor(ink));
    drawWave(painter, 4, 22, 78, 74, 14.0 / 3, 7, [](int) { return QColor(pink); });
}

// One pass over `frameCount` frames holds three hops and lights each arc once, from left to right.
// The letters touch down at t = 0, 1/3 and 2/3, just when arc 0, 1 or 2 is brightest.
Pose busyPose(int index, bool moving) {
    const qreal t = qreal(index) / frameCount;
    Pose pose;
    pose.dy = moving ? -6 * std::abs(std::sin(3 * M_PI * t)) : 0;
    for (int k = 0; k < 3; ++k) {
        // Adding 3 keeps the argument positive, since fmod() would return a negative phase for a
        // negative one. At index 0 the phases are 0, 2 and 1, which give opacities of 1.0, 0.3 and
        // about 0.42.
        const qreal phase = std::fmod(3 * t - k + 3, 3.0);
        const qreal v = std::max(0.0, 1 - phase / 1.2);
        pose.dots[k] = 0.3 + 0.7 * v;
    }
    return pose;
}

MarkImagePtr templateImage(const Pose& pose, const QString& description) {
    return std::make_shared<MarkImage>(QSizeF(kTemplateSide, kTemplateSide),
                                       scaled(kTemplateSide, [pose](QPainter& p) { drawTemplate(p, pose); }), true,
                                       description);
}

// Without `moving` the letters rest, but the arcs still light up in turn, so the two sets differ
// only in the hop.
std::vector<MarkImagePtr> frames(bool moving) {
    std::vector<MarkImagePtr> out;
    for (int i = 0; i < frameCount; ++i) out.push_back(templateImage(busyPose(i, moving), "Quillmore is checking"));
    return out;
}

const MarkImagePtr& menuBarImage() {
    // Built on first use and then shared; callers get a reference to the same pointer each time.
    static const MarkImagePtr image = templateImage(Pose{}, "Quillmore");
    return image;
}

const std::vector<MarkImagePtr>& hopFrames() {
    static const std::vector<MarkImagePtr> images = frames(true);
    return images;
}

const std::vector<MarkImagePtr>& stillFrames() {
    static const std::vector<MarkImagePtr> images = frames(false);
    return images;
}

// For a width of 18 the dot spans 13 to 19 across and -1 to 5 down, so it sticks out by one point
// at the top and right.
QRectF recordingDotRect(qreal width) { return QRectF(width - 5, -1, 6, 6); }

MarkImagePtr withRecordingHole(const MarkImagePtr& image) {
    const QSizeF size = image->size();
    return std::make_shared<MarkImage>(
        size,
        [image, size](QPainter& painter) {
            painter.save();
            image->draw(painter);
            // DestinationOut erases what is already drawn, so the image has to come first. The
            // hole is 1.25 larger than the dot on each side, 8.5 across, which leaves a clear ring
            // around it.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawEllipse(recordingDotRect(size.width()).adjusted(-1.25, -1.25, 1.25, 1.25));
            painter.restore();
        },
        image->isTemplate(), "Quillmore (recording a meeting)");
}

// The time goes only into the description; the drawing is passed through unchanged and is always
// marked as a template.
MarkImagePtr withRecordingTime(const MarkImagePtr& image, const QString& time) {
    return std::make_shared<MarkImage>(
        image->size(), [image](QPainter& painter) { image->draw(painter); }, true,
        "Quillmore, recording a meeting for " + time);
}

QString recordingTime(double seconds) {
    // Capped far beyond any recording, so the conversion cannot overflow.
    const qint64 whole = seconds > 0 ? static_cast<qint64>(std::min(seconds, 1e12)) : 0;
    // 65 seconds give "1:05", 3599.9 give "59:59" and 3600 give "1:00:00". Zero, negative values
    // and NaN all fail the test above and give "0:00".
    const qint64 h = whole / 3600, m = whole % 3600 / 60, s = whole % 60;
    if (whole < 3600) return QString("%1:%2").arg(whole / 60).arg(s, 2, 10, QChar('0'));
    return QString("%1:%2:%3").arg(h).arg(m, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
}

MarkImagePtr chipImage(qreal size) {
    // Not a template, so render() leaves its colours alone and ignores the tint.
    return std::make_shared<MarkImage>(QSizeF(size, size), scaled(size, [](QPainter& p) { drawChip(p); }), false,
                                       "Quillmore");
}

}  // namespace AppMark
}  // namespace quillmore
