// Looking the icon up once, when the row is made.
#include "settings/AppIcon.h"

#include "platform/Workspace.h"
#include "preferences/Theme.h"

#include <QFileInfo>
#include <QPainter>

namespace quillmore {

// Asks the workspace for the application at construction and keeps only the icon, so painting does
// no lookup. When nothing is installed or found, icon_ stays null, and that alone makes
// paintEvent() draw the dashed square.
AppIcon::AppIcon(const QString& bundleID, Workspace& workspace, QWidget* parent) : QWidget(parent) {
    setFixedSize(kSize, kSize);
    if (const auto installed = workspace.installedApplication(bundleID)) icon_ = named(installed->icon);
}

QIcon AppIcon::named(const QString& icon) {
    if (icon.isEmpty()) return {};
    // A path is tested on disk first, so a missing file ends in the placeholder.
    if (QFileInfo(icon).isAbsolute()) return QFileInfo::exists(icon) ? QIcon(icon) : QIcon();
    return QIcon::fromTheme(icon);
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!icon_.isNull()) {
        icon_.paint(&painter, rect());
        return;
    }
    painter.drawPixmap(rect(), Theme::symbol("square-dashed", Theme::inkSoft.current(), kSize, false, devicePixelRatioF()));
}

}  // namespace quillmore
