// What the checking coordinator needs of the selection-check result panel: one floating panel
// at a time, with the corrected passage and its corrections, or a notice when the passage was
// not checked.
#pragma once

#include "core/Models.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class CorrectionPanel {
public:
    virtual ~CorrectionPanel() = default;
    // Replaces the panel on screen by one whose top-left corner is at `near` (top-left screen
    // coordinates). With a notice the passage was not checked and nothing can be replaced;
    // otherwise "Replace selection" calls `onReplace` with `corrected`.
    virtual void show(const QString& original, const QString& corrected, const QList<Issue>& issues,
                      const QPoint& near, const std::optional<QString>& notice,
                      std::function<void(const QString&)> onReplace) = 0;
};

}  // namespace quillmore
