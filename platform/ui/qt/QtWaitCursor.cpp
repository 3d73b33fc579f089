// The wait cursor as Qt's override cursor.
#include "platform/ui/qt/QtWaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace platform {

void QtWaitCursor::Begin() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void QtWaitCursor::End() { QApplication::restoreOverrideCursor(); }

}  // namespace platform
