// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop knows Rechnolo by: the command, the id shared by its desktop entry, its
// AppStream metainfo and its icon, and the version. The build passes the id in (RECHNOLO_APP_ID in
// CMakeLists.txt) and writes the version into notice/version.h, so that the installed files agree.
#pragma once

#include <QString>

namespace rechnolo {

QString programName();
QString desktopId();
QString programVersion();

// Tells Qt the program's names and icon before the first window is made: the class in
// WM_CLASS and the Wayland app id become the desktop id, and every window carries the icon.
void presentToDesktop();

} // namespace rechnolo
