#include "platform/linux/SystemBeep.h"

#include <QApplication>

namespace quillmore {

void SystemBeep::beep() { QApplication::beep(); }

}  // namespace quillmore
