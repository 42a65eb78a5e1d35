// What the checking coordinator needs of the selection-check result panel: one floating panel
// at a time, with the corrected passage and its corrections, or a notice when the passage was
// not checked; a passage the AI check did not see says so.
#pragma once

#include "engine/Models.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class CorrectionPanel {
public:
    virtual ~CorrectionPanel() = default;
    // Replaces the panel on screen by one just below `anchor` (top-left screen coordinates: the
    // selection it is about, or the pointer as an empty rectangle), or just above it where there
    // is no room below. With a notice the passage was not checked and nothing can be replaced;
    // otherwise "Replace selection" calls `onReplace` with `corrected`. `rulesOnly` says why only
    // the spelling and grammar rules checked it, when the AI check did not.
    virtual void show(const QString& original, const QString& corrected, const QList<Issue>& issues,
                      const QRect& anchor, const std::optional<QString>& notice,
                      const std::optional<QString>& rulesOnly, std::function<void(const QString&)> onReplace) = 0;
    // Takes the panel off the screen at once: another card opened.
    virtual void hide() = 0;
};

}  // namespace quillmore
