// The vertical scroll area of the app's windows: its content as wide as the area, no frame and no
// background of its own, so that the window's paper shows through; its bar is a thin thumb in the
// soft ink of the appearance shown, without a track or arrows.
#pragma once

#include <QScrollArea>

class QScrollBar;

namespace quillmore {

QScrollArea* verticalScroll(QWidget* content, Qt::ScrollBarPolicy indicator = Qt::ScrollBarAsNeeded);
// Every scroll area of the app, whoever made it, answers screen readers through an accessible that
// checks the child index a reader asks for. Once, after the application is made.
void installScrollAreaAccessibility();
// Gives a vertical bar of a scroll area made elsewhere (a list's) the same thin thumb.
void styleVerticalBar(QScrollBar& bar);

}  // namespace quillmore
