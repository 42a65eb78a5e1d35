// An application's icon, 24 × 24 points: the icon its desktop file names (by theme, or a file)
// when the application is installed, else a dashed square in the secondary ink. Hidden from
// assistive tools, since the row's title names the application.
#pragma once

#include <QIcon>
#include <QWidget>

namespace quillmore {

class Workspace;

class AppIcon : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 24;

    AppIcon(const QString& bundleID, Workspace& workspace, QWidget* parent = nullptr);
    // The icon a desktop file or a window names: a file when the name is a path, else the
    // theme's icon of that name; a null icon when neither is found.
    static QIcon named(const QString& icon);
    // Whether the dashed square stands in for it.
    bool isPlaceholder() const { return icon_.isNull(); }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

}  // namespace quillmore
