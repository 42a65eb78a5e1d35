// The vertical scroll area of the app's windows: its content as wide as the area, no frame and no
// background of its own, so that the window's paper shows through.
#pragma once

#include <QScrollArea>

namespace quillmore {

QScrollArea* verticalScroll(QWidget* content, Qt::ScrollBarPolicy indicator = Qt::ScrollBarAsNeeded);

}  // namespace quillmore
