// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers shared by the tests.
#pragma once

#include <QString>

namespace testsupport {

// A file of the source tree, e.g. sourcePath("data/rechnolo.desktop.in").
QString sourcePath(const QString& relative);

// What --version prints after the line with name and version: the GNU licence notice in German.
inline const QString licenceLines = QStringLiteral(
    "Copyright © 2026 Die Rechnolo-Entwickler\n"
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");

} // namespace testsupport
