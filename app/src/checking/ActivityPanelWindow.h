// The small panel at the field's top-right corner while a model check is running: a spinner and
// "AI checking 1.4 s · 240 chars", refreshed every 0.1 s, hidden while the field's frame is not
// known. Geometry is y-up screen coordinates.
#pragma once

#include "base/RepeatingTimer.h"
#include "checking/CheckingParts.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore {

class Clock;

class ActivityPanelWindow final : public QWidget, public ActivityPanel {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTick{100};
    static constexpr int kHeight = 20;

    struct Services {
        Clock& clock;
        Scheduler& scheduler;
        std::function<qreal()> primaryScreenHeight;
        // The visible frame of the first screen whose frame meets a rectangle, if any.
        std::function<std::optional<QRectF>(const QRectF&)> visibleFrameOf;
    };

    explicit ActivityPanelWindow(Services services, QWidget* parent = nullptr);

    void start(const QString& detail, std::function<std::optional<QRectF>()> fieldFrame) override;
    void stop() override;

    const QString& text() const { return text_; }
    // The panel by a field: right edges aligned, 4 points above it, or inside its top edge when
    // there is no room above. The width is the label's plus 32, within 110 and 260.
    static QRectF placement(const QRectF& field, qreal labelWidth, const std::optional<QRectF>& visible);
    QRectF frame() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void tick();

    Services services_;
    RepeatingTimer timer_;
    qint64 started_ = 0;
    QString detail_;
    QString text_;
    std::function<std::optional<QRectF>()> fieldFrame_ = [] { return std::optional<QRectF>(); };
    QRectF frame_;
};

}  // namespace quillmore
