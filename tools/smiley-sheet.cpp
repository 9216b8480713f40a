// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the smiley pictures: OUTDIR/level_00.png .. level_33.png, each a smiley with the
// decoration of that level drawn by the program's own painter on a 100 x 100 button-face
// surface with the slot origin at (30, 30), and OUTDIR/sheet.png with all of them enlarged;
// OUTDIR/chain.png and OUTDIR/completion.png, the main window's and the completion window's
// surfaces after the hidden fill switch.
#include "app/program.h"
#include "qtstart/qtstart.h"
#include "raster/canvas.h"
#include "rewards/smiley.h"
#include "support/toolcommandline.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int pictureSize = 100;
constexpr int slotOrigin = 30;
constexpr int lastLevel = 33;

// One level as the reference pictures show it: the canvas as a face leaves it, then the smiley.
// The core's own canvas: a form's canvas draws the same shapes into its form's pixels.
QImage levelPicture(int level) {
    raster::BufferCanvas canvas(pictureSize, pictureSize, raster::clBtnFace);
    rechnolo::setAfterFaceState(canvas);
    rechnolo::paintSmiley(canvas, slotOrigin, slotOrigin, level, 1);
    QImage image(canvas.width(), canvas.height(), QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(image.scanLine(y), canvas.pixels().data() + std::size_t(y) * canvas.width(),
                    std::size_t(canvas.width()) * sizeof(std::uint32_t));
    return image;
}

// All pictures side by side, enlarged so that every pixel shows, with the level under each.
QImage contactSheet(const std::vector<QImage>& pictures) {
    constexpr int scale = 3;
    constexpr int columns = 6;
    constexpr int cell = pictureSize * scale;
    constexpr int caption = 24;
    const int rows = int(pictures.size() + columns - 1) / columns;
    QImage sheet(columns * cell, rows * (cell + caption), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = int(i % columns) * cell;
        const int y = int(i / columns) * (cell + caption);
        painter.drawImage(QRect(x, y, cell, cell), pictures[i]);
        painter.drawText(QRect(x, y + cell, cell, caption), Qt::AlignCenter,
                         QStringLiteral("level %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return sheet;
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path)) return true;
    std::fprintf(stderr, "smiley-sheet: kann %s nicht schreiben\n", qPrintable(path));
    return false;
}

bool writeLevelPictures(const QDir& outdir) {
    std::vector<QImage> pictures;
    for (int level = 0; level <= lastLevel; ++level) {
        pictures.push_back(levelPicture(level));
        const QString name = QStringLiteral("level_%1.png").arg(level, 2, 10, QLatin1Char('0'));
        if (!save(pictures.back(), outdir.filePath(name))) return false;
    }
    return save(contactSheet(pictures), outdir.filePath(QStringLiteral("sheet.png")));
}

// The ring and the completion screen as the program paints them: a main window made
// offscreen, the hidden fill switch toggled from program start, and both surfaces saved
// without the controls.
bool writeRingPictures(const QDir& outdir) {
    rechnolo::Program program;
    program.form1().CheckBox5->setChecked(true);
    return save(vcl::qt::surface(program.form1()).image().copy(0, 0, 1169, 817),
                outdir.filePath(QStringLiteral("chain.png"))) &&
           save(vcl::qt::surface(program.form2()).image().copy(0, 0, 890, 600),
                outdir.filePath(QStringLiteral("completion.png")));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tools::ToolCommandLine line(
        QStringLiteral("smiley-sheet"), QStringLiteral("ORDNER"),
        QStringLiteral("Zeichnet jede Stufe des Smileys (level_00.png bis level_33.png und alle\n"
                       "zusammen in sheet.png), den vollen Ring (chain.png) und das Abschlussbild\n"
                       "(completion.png) in den ORDNER.\n"));
    QDir outdir;
    int status = 0;
    if (!tools::readOutputFolder(line, tools::ToolCommandLine::argumentsOf(argc, argv), outdir,
                                 status))
        return status;
    int qtArgc = 1;
    std::optional<QApplication> app;
    {
        runtime::QtStart quietly;
        app.emplace(qtArgc, argv);
    }
    const bool levels = writeLevelPictures(outdir);
    const bool ring = writeRingPictures(outdir);
    return levels && ring ? 0 : 1;
}
