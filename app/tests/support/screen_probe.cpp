// Looks at the screen for the desktop tests: screen_probe <x> <y> <width> <height> <out.png>
// saves that part of the screen and prints the luminance (0-255) of its top-left pixel (the
// background it stands on) and the largest difference from it of any pixel in the area.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double luminance(QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); }

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 6) return 2;
    const QStringList a = QCoreApplication::arguments();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (shot.isNull() || !shot.save(a[5])) return 1;
    const double background = luminance(shot.pixel(0, 0));
    double strongest = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) strongest = std::max(strongest, std::abs(luminance(shot.pixel(x, y)) - background));
    std::printf("%.0f %.0f\n", background, strongest);
    return 0;
}
