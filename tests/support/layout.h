// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's layout as the tests that drive the real window see it, read from
// window-layout.txt (tests/support), which the benchmarks' scripts read too.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace testsupport {

// A place of window-layout.txt, in client pixels. A name ending in "-1" is the place in row 1;
// row() moves it to another row. An unknown name fails the test that asks and gives an empty
// rectangle.
QRect place(const char* name);
QRect place(const char* name, int row);
inline QPoint point(const char* name) {
    return place(name).topLeft();
}
inline QPoint point(const char* name, int row) {
    return place(name, row).topLeft();
}

} // namespace testsupport
