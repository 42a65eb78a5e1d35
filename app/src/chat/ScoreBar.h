// A scenario's record on its picker card: a capsule filled to the last score with a mark at the
// best one, and the two scores under it; a dashed outline before the first recorded chat. It is
// one element for accessibility.
#pragma once

#include "chat/ChatRecord.h"
#include "preferences/Theme.h"

#include <QWidget>

#include <optional>

namespace quillmore {

class ScoreBar : public QWidget {
    Q_OBJECT

public:
    ScoreBar(std::optional<ChatRecord> record, DynamicColor fill, QWidget* parent = nullptr);

    // In a bar `width` wide: the filled width (from 10 to the bar's width) and the best mark's
    // left edge (kept within the bar).
    static qreal fillWidth(qreal width, qint64 last);
    static qreal markOffset(qreal width, qint64 best);
    // The label row's two texts; the second is empty without a record.
    static QString leading(const std::optional<ChatRecord>& record);
    static QString trailing(const std::optional<ChatRecord>& record);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<ChatRecord> record_;
    DynamicColor fill_;
};

}  // namespace quillmore
