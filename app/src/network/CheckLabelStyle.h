// The "never leaves" list's label: a small heavy icon in mint before the title, 8 points apart,
// on the title's first baseline.
#pragma once

#include "preferences/Theme.h"

class QWidget;

namespace quillmore::CheckLabelStyle {

QWidget* label(const QString& title, const QString& symbol, qreal size, Theme::Weight weight);

}  // namespace quillmore::CheckLabelStyle
