// What every piece of the report page stands on: the raised report card, the section card with its
// chip, title and trailing control, the capsule play button, and small text makers in the page's
// rounded type.
#pragma once

#include "preferences/Theme.h"
#include "ui/Controls.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace quillmore::report {

// A raised card of `radius` filled with `fill`, holding `inner` with `padding` around it.
QWidget* card(DynamicColor fill, qreal radius, QWidget* inner, int padding);
// A section: a chip of `symbol` on the pastel of `hue`, the title, an optional trailing control,
// then the body, on a card of the card colour.
struct Section {
    QWidget* widget;
    QVBoxLayout* body;
};
Section section(const QString& name, const QString& symbol, const Hue& hue, const QString& title,
                QWidget* trailing = nullptr);
// A plain-text label; `wraps` labels keep their whole height at any width.
QLabel* text(const QString& value, qreal size, Theme::Weight weight, DynamicColor color, bool wraps = false);
// `item` centred on the height of a first line of text of `textSize` points: rows of wrapping text
// line their chips, tags and buttons up with the text's first line.
QWidget* atFirstLine(QWidget* item, qreal textSize);
// `inner` padded 12 points on a soft panel of `fill` and radius 16.
QWidget* softRow(QWidget* inner, DynamicColor fill = Theme::paper, qreal opacity = 1);

// The capsule that plays a moment of the meeting; "filled/player-stop" on butter while it plays.
class ListenButton : public PressableButton {
    Q_OBJECT

public:
    ListenButton(QString symbol, std::optional<QString> label, bool active, const QString& help,
                 std::function<void()> action, QWidget* parent = nullptr);
    bool isActive() const { return active_; }
    void setActive(bool active);
    const std::optional<QString>& label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The capsule's size and drawing, for views that paint one themselves.
    static QSizeF size(const std::optional<QString>& label);
    static void paint(QPainter& painter, const QRectF& rect, const QString& symbol,
                      const std::optional<QString>& label, bool active);

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;

private:
    QString symbol_;
    std::optional<QString> label_;
    bool active_;
};

}  // namespace quillmore::report
