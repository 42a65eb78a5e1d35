// The app's vertical scroll area.
#include "ui/VerticalScroll.h"

#include "preferences/Theme.h"
#include "ui/Painting.h"

#include <QAccessibleWidget>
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

// A scroll area as screen readers see it: its viewport, the containers of its bars while shown and
// its corner widget. Qt's own reads the child at an index from the list of the moment without
// checking the index, so a reader that counted the children before a bar was hidden (a transcript
// rebuilt while it walks the window) got a pointer from past the list's end and the app crashed.
class ScrollAreaAccessibility : public QAccessibleWidget {
public:
    explicit ScrollAreaAccessibility(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList shown = children();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QWidgetList children() const {
        const auto* area = static_cast<const QAbstractScrollArea*>(widget());
        QWidgetList list;
        if (QWidget* viewport = area->viewport()) list.append(viewport);
        for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (bar && bar->isVisible()) list.append(bar->parentWidget());
        }
        if (QWidget* corner = area->cornerWidget(); corner && corner->isVisible()) list.append(corner);
        return list;
    }
};

QAccessibleInterface* scrollAreaAccessibility(const QString& className, QObject* object) {
    if (className != QLatin1String(QScrollArea::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new ScrollAreaAccessibility(static_cast<QWidget*>(object));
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

void installScrollAreaAccessibility() { QAccessible::installFactory(scrollAreaAccessibility); }

void styleVerticalBar(QScrollBar& bar) {
    styleBar(bar);
    Theme::watchAppearance(&bar, [&bar] { styleBar(bar); });
}

}  // namespace quillmore
