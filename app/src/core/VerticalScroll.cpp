// The app's vertical scroll area.
#include "core/VerticalScroll.h"

#include "core/Painting.h"
#include "core/Theme.h"

#include <QScrollBar>

namespace quillmore {
namespace {

// A thin rounded thumb in the soft ink over no track, in the appearance of the moment: the
// platform's bar stays light in the dark appearance.
void styleBar(QScrollBar& bar) {
    const QColor thumb = Painting::withAlpha(Theme::inkSoft.current(), 0.45);
    bar.setStyleSheet(QString("QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
                              "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 28px;"
                              " margin: 2px; }"
                              "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                              "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                          .arg(thumb.name(QColor::HexArgb)));
}

}  // namespace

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
    styleVerticalBar(*scroll->verticalScrollBar());
    return scroll;
}

void styleVerticalBar(QScrollBar& bar) {
    styleBar(bar);
    Theme::watchAppearance(&bar, [&bar] { styleBar(bar); });
}

}  // namespace quillmore
