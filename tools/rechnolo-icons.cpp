// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's icon for the hicolor icon theme: OUTDIR/NxN/apps/<desktop id>.png for
// every installed size, drawn by the program's own smiley painter. The build runs it, so that
// the installed icon and the smileys in the ring are always the same drawing.
// Usage: rechnolo-icons OUTDIR
#include "app/icon.h"
#include "app/identity.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rechnolo-icons OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : rechnolo::iconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QLatin1Char('/') + rechnolo::desktopId() +
                                          QStringLiteral(".png"));
        if (!QDir().mkpath(out.filePath(folder)) || !rechnolo::iconImage(size).save(path)) {
            std::fprintf(stderr, "rechnolo-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
