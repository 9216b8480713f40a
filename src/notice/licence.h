// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The licence as every program of the package names it under --version: the usual GNU notice,
// in German, after the line with the program's name and version.
#pragma once

namespace rechnolo {

inline constexpr char licenceNotice[] =
    "Copyright © 2026 Die Rechnolo-Entwickler\n"
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

} // namespace rechnolo
