// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's text is UTF-8 in std::string; tests that compare with Qt's texts (the window's, a
// reference written on QString) take it over with these.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {

inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

inline QStringList q(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list)
        out << q(s);
    return out;
}

} // namespace testsupport
