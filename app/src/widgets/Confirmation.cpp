// A spacer under the message keeps the alert at least 360 pixels wide: the window manager then
// shows the title whole and the message wraps into a few lines, not into a column.
#include "widgets/Confirmation.h"

#include <QGridLayout>
#include <QPushButton>

namespace quillmore {

QMessageBox* confirmDestructive(QWidget* owner, const QString& title, const QString& message, const QString& action,
                                std::function<void(bool chosen)> finished) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Cancel, owner);
    box->setInformativeText(message);
    QPushButton* destructive = box->addButton(action, QMessageBox::DestructiveRole);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setWindowModality(Qt::WindowModal);
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(360, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, owner, [box, destructive, finished = std::move(finished)] {
        finished(box->clickedButton() == destructive);
    });
    box->open();
    return box;
}

}  // namespace quillmore
