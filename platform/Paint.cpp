#include "Paint.h"

#include <QApplication>
#include <QEvent>

namespace quorvix {

void paintPending()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A dirty window has a posted update request waiting; delivering it
    // paints its backing store and flushes it to the window system.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The display server gets the painted image and any map, unmap or
    // restack request, and has dealt with them when this returns.
    QGuiApplication::sync();
}

} // namespace quorvix
