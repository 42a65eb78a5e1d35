// The settings' confirmation of a destructive action: a window-modal alert with Cancel as its
// default and the action as a destructive button, as wide as an alert so its title shows whole.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace quillmore {

// Opens the alert over `owner`; `finished` is told whether the action was chosen once it closes.
// The alert deletes itself when closed.
QMessageBox* confirmDestructive(QWidget* owner, const QString& title, const QString& message, const QString& action,
                                std::function<void(bool chosen)> finished);

}  // namespace quillmore
