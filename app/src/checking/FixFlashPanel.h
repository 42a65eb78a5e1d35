// The short confirmation over words just fixed: the old underline collapses to its middle and
// fades while a small round check mark pops up at the word's top-right corner; gone after 0.9 s.
#pragma once

#include "checking/CheckingParts.h"
#include "platform/Scheduler.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace quillmore {

class FixFlashPanel final : public QWidget, public FixFlash {
    Q_OBJECT

public:
    static constexpr int kShownMs = 900;

    FixFlashPanel(Scheduler& scheduler, std::function<qreal()> primaryScreenHeight, QWidget* parent = nullptr);

    // `rect` is the fixed words' underline (y-up); a new play replaces one still playing.
    void play(const QRectF& rect) override;
    // The flash's frame for an underline: 4 points left of and below it, 18 wider, 16 taller.
    static QRectF frameFor(const QRectF& rect);
    // The elapsed time of the flash drawn now, in seconds.
    qreal shownAt() const { return at_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Scheduler& scheduler_;
    std::function<qreal()> primaryScreenHeight_;
    QVariantAnimation clock_;
    QSizeF words_;
    qreal at_ = 0;
    ScheduledWork finish_;
};

}  // namespace quillmore
