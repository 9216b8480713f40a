// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/identity.h"

#include "app/icon.h"
#include "notice/version.h"

#include <QApplication>

#ifndef RECHNOLO_APP_ID
#error "RECHNOLO_APP_ID must be defined by the build"
#endif

namespace rechnolo {

QString programName() {
    return QStringLiteral("rechnolo");
}

QString desktopId() {
    return QStringLiteral(RECHNOLO_APP_ID);
}

QString programVersion() {
    return QString::fromUtf8(version);
}

void presentToDesktop() {
    // On X11 the application name becomes the class part of WM_CLASS (the instance part stays
    // the command's name), which is what task bars match against the desktop entry's file name
    // and its StartupWMClass. The display name keeps the completion window, which has no
    // caption, from being listed under the id.
    QCoreApplication::setApplicationName(desktopId());
    QCoreApplication::setApplicationVersion(programVersion());
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Rechnolo"));
    // The Wayland app id, when Qt runs on Wayland itself.
    QGuiApplication::setDesktopFileName(desktopId());
    QApplication::setWindowIcon(programIcon());
}

} // namespace rechnolo
