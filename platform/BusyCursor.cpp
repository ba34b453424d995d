// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#ifdef PROJECT1_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

// The cursor change is a request queued for the X server; it is sent now,
// not when the event loop next runs. Under Wayland (or without X) Qt's own
// connection takes it, and nothing is needed here.
void SendToDisplay() {
#ifdef PROJECT1_HAVE_XCB
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
#endif
}

}  // namespace

void ShowBusyCursor(bool busy) {
    if (!qGuiApp) return;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    SendToDisplay();
}

}  // namespace platform
