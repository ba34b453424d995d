// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platform {

// Qt sends a window's new cursor to the display as it changes it, so the
// busy cursor is seen at once, while the thread that asked for it goes on
// working (the busy cursor test reads it from the X server meanwhile).
void ShowBusyCursor(bool busy) {
    if (!qGuiApp) return;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace platform
