// The app's vertical scroll area.
#include "core/VerticalScroll.h"

namespace quillmore {

QScrollArea* verticalScroll(QWidget* content, Qt::ScrollBarPolicy indicator) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(indicator);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // The area fills its content by default; the window's paper shows through instead.
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace quillmore
