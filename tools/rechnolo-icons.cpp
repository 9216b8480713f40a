// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's icon for the hicolor icon theme: OUTDIR/NxN/apps/<desktop id>.png for
// every installed size, drawn by the program's own smiley painter. The build runs it, so that
// the installed icon and the smileys in the ring are always the same drawing.
// Usage: rechnolo-icons OUTDIR
#include "app/icon.h"
#include "app/identity.h"
#include "support/toolcommandline.h"

#include <QDir>

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-icons"), QStringLiteral("ORDNER"),
        QStringLiteral("Zeichnet das Programmsymbol für jede Größe des hicolor-Themas nach\n"
                       "ORDNER/NxN/apps/.\n"));
    QDir out;
    int status = 0;
    if (!tools::readOutputFolder(line, tools::ToolCommandLine::argumentsOf(argc, argv), out,
                                 status))
        return status;
    for (int size : rechnolo::iconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QLatin1Char('/') + rechnolo::desktopId() +
                                          QStringLiteral(".png"));
        if (!QDir().mkpath(out.filePath(folder)) || !rechnolo::iconImage(size).save(path)) {
            line.complain(QStringLiteral("kann %1 nicht schreiben").arg(path));
            return 1;
        }
    }
    return 0;
}
