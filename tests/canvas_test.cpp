// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas model: the pen and brush couplings of the platform, the client origin, the one
// change report per primitive, colours resolved when drawn, and text with or without background.
#include "vcl/canvas.h"
#include "vcl/qt/qt.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

using namespace vcl;

// A brush colour set while the brush is clear makes it solid; clear sets the colour to white;
// solid leaves the colour; a negative pen width is ignored.
TEST(Canvas, PenAndBrushCouplings) {
    vcl::Surface surface(QSize(10, 10), vcl::clBtnFace);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    EXPECT_EQ(canvas.Pen.color(), vcl::clBlack);
    EXPECT_EQ(canvas.Pen.width(), 1);
    EXPECT_EQ(canvas.Brush.style(), TBrushStyle::bsSolid);

    canvas.Brush.setColor(vcl::clRed);
    canvas.Brush.setStyle(TBrushStyle::bsClear);
    EXPECT_EQ(canvas.Brush.color(), vcl::clWhite);
    EXPECT_EQ(canvas.Brush.style(), TBrushStyle::bsClear);
    canvas.Brush.setStyle(TBrushStyle::bsSolid);
    EXPECT_EQ(canvas.Brush.color(), vcl::clWhite);
    EXPECT_EQ(canvas.Brush.style(), TBrushStyle::bsSolid);

    canvas.Brush.setStyle(TBrushStyle::bsClear);
    canvas.Brush.setColor(vcl::clHotLight);
    EXPECT_EQ(canvas.Brush.style(), TBrushStyle::bsSolid);
    EXPECT_EQ(canvas.Brush.color(), vcl::clHotLight);
    canvas.Brush.setStyle(TBrushStyle::bsSolid);
    EXPECT_EQ(canvas.Brush.color(), vcl::clHotLight);

    canvas.Pen.setWidth(5);
    canvas.Pen.setWidth(-3);
    EXPECT_EQ(canvas.Pen.width(), 5);
    canvas.Pen.setWidth(1);
    EXPECT_EQ(canvas.Pen.width(), 1);
}

// Coordinates are client coordinates; every primitive reports the image rect it changed once,
// clipped to the image, and nothing when it drew nothing.
TEST(Canvas, DrawsAtTheClientOriginAndReportsEachChangeOnce) {
    vcl::Surface surface(QSize(40, 40), vcl::clBtnFace);
    surface.setClientOrigin(QPoint(5, 7));
    std::vector<QRect> reports;
    surface.onChanged = [&](const QRect& r) { reports.push_back(r); };
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;

    canvas.Rectangle(0, 0, 4, 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QRect(5, 7, 4, 3));
    EXPECT_EQ(surface.image().pixel(5, 7), 0xFF000000u);

    canvas.MoveTo(10, 10);
    EXPECT_EQ(reports.size(), 1u);
    canvas.LineTo(20, 10);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], QRect(15, 17, 10, 1));
    EXPECT_EQ(canvas.penPos(), (raster::Point{20, 10}));

    canvas.Rectangle(30, 30, 60, 60);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], QRect(35, 37, 5, 3));

    canvas.Pen.setWidth(3);
    canvas.Arc(-100, -100, -60, -60, 0, 0, 0, 0);
    canvas.Ellipse(-60, -60, -28, -28);
    canvas.Ellipse(30, 30, 60, 60); // its outline and fill lie beyond the image's corner
    EXPECT_EQ(reports.size(), 3u);
}

// System colours are resolved when something is drawn, from the desktop's table.
TEST(Canvas, ResolvesColoursWhenDrawing) {
    vcl::Surface surface(QSize(10, 10), vcl::clWindow);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    canvas.Pen.setColor(vcl::clHotLight);
    canvas.Brush.setColor(vcl::clBtnShadow);
    canvas.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(surface.image().pixel(0, 0), vcl::colorToRgb(vcl::clHotLight));
    EXPECT_EQ(surface.image().pixel(2, 2), vcl::colorToRgb(vcl::clBtnShadow));
    canvas.Pen.setColor(vcl::rgb(0x12, 0x34, 0x56));
    canvas.MoveTo(0, 8);
    canvas.LineTo(5, 8);
    EXPECT_EQ(surface.image().pixel(0, 8), 0xFF123456u);
}

// With a solid brush the text cell is filled in the brush colour; with a clear brush it is not.
TEST(Canvas, TextBackgroundFollowsTheBrush) {
    vcl::Surface surface(QSize(200, 60), vcl::clBtnFace);
    std::vector<QRect> reports;
    surface.onChanged = [&](const QRect& r) { reports.push_back(r); };
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    canvas.Font.color = vcl::clBlue;
    canvas.Brush.setColor(vcl::clYellow);
    canvas.TextOut(10, 5, "Fertig!");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(surface.image().pixel(10, 5), 0xFFFFFF00u);

    canvas.Brush.setStyle(TBrushStyle::bsClear);
    canvas.TextOut(10, 30, "Fertig!");
    EXPECT_EQ(surface.image().pixel(10, 30), 0xFFF0F0F0u);
    bool inked = false;
    for (int y = 30; y < 60; ++y)
        for (int x = 10; x < 100; ++x)
            if (surface.image().pixel(x, y) != 0xFFF0F0F0u) inked = true;
    EXPECT_TRUE(inked);
}

// The surface's image follows every size asked of it, however often and whenever it is first
// read: room not drawn on is the background colour, and drawn pixels stay where they are.
TEST(Surface, GrowsKeepingItsPixelsAndFillsNewRoomWithTheBackground) {
    const auto onlyColour = [](const QImage& image, QRect area, QRgb colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != colour) return false;
        return true;
    };
    vcl::Surface surface(QSize(20, 10), vcl::clBtnFace);
    surface.ensureSize(QSize(30, 5));
    surface.ensureSize(QSize(10, 40));
    surface.fill(vcl::clWindow);
    EXPECT_TRUE(surface.blank());
    ASSERT_EQ(surface.image().size(), QSize(30, 40));
    EXPECT_FALSE(surface.blank());
    EXPECT_TRUE(onlyColour(surface.image(), QRect(0, 0, 30, 40), 0xFFFFFFFFu));

    vcl::qt::SurfaceCanvas drawing(surface);

    vcl::TCanvas& canvas = *drawing;
    canvas.Brush.setColor(vcl::clRed);
    canvas.Rectangle(2, 3, 6, 7);
    surface.ensureSize(QSize(50, 20));
    surface.ensureSize(QSize(25, 45));
    const QImage& grown = surface.image();
    ASSERT_EQ(grown.size(), QSize(50, 45));
    EXPECT_EQ(grown.pixel(2, 3), 0xFF000000u);
    EXPECT_EQ(grown.pixel(4, 5), 0xFFFF0000u);
    EXPECT_TRUE(onlyColour(grown, QRect(30, 0, 20, 45), 0xFFFFFFFFu));
    EXPECT_TRUE(onlyColour(grown, QRect(0, 40, 50, 5), 0xFFFFFFFFu));

    surface.fill(vcl::clBtnFace);
    EXPECT_TRUE(onlyColour(surface.image(), QRect(0, 0, 50, 45), 0xFFF0F0F0u));
}

// Compacted between drawings, a surface keeps only the tiles that hold more than its background
// and gives back every pixel as it was: in its image, when painted, and after growing. Shapes
// lie across tile edges (tiles are 64 pixels) and at the cut edge tiles of an odd-sized image.
TEST(Surface, CompactedKeepsOnlyDrawnTilesAndGivesBackEveryPixel) {
    vcl::Surface surface(QSize(200, 150), vcl::clBtnFace);
    surface.compact();
    EXPECT_TRUE(surface.blank()) << "compacting made an image nobody asked for";

    vcl::qt::SurfaceCanvas drawing(surface);

    vcl::TCanvas& canvas = *drawing;
    canvas.Brush.setColor(vcl::clYellow);
    canvas.Ellipse(50, 50, 80, 80);       // across four tiles
    canvas.Rectangle(190, 140, 200, 150); // across the last full tile and the cut one
    canvas.Brush.setColor(vcl::clBtnFace);
    canvas.Pen.setColor(vcl::clBtnFace);
    canvas.Rectangle(130, 10, 150, 30); // background on background: nothing to keep
    const QImage drawn = surface.image().copy();

    surface.compact();
    EXPECT_FALSE(surface.blank());
    EXPECT_EQ(surface.keptTiles(), 6);

    QImage painted(200, 150, QImage::Format_RGB32);
    painted.fill(0xFFF0F0F0u);
    QPainter painter(&painted);
    surface.paint(painter, QRect(0, 0, 200, 150));
    painter.end();
    EXPECT_EQ(painted, drawn) << "painting from the tiles differs";

    EXPECT_EQ(surface.image(), drawn) << "the image made again from the tiles differs";
    EXPECT_EQ(surface.keptTiles(), 0);

    // Growing after compaction: old pixels stay, new room is the background.
    surface.compact();
    surface.ensureSize(QSize(260, 150));
    const QImage grown = surface.image();
    ASSERT_EQ(grown.size(), QSize(260, 150));
    EXPECT_EQ(grown.copy(0, 0, 200, 150), drawn);
    EXPECT_EQ(grown.pixel(230, 100), 0xFFF0F0F0u);

    // A fill is the new background everywhere, kept tiles included.
    surface.compact();
    surface.fill(vcl::clWindow);
    EXPECT_TRUE(surface.blank());
    EXPECT_EQ(surface.image().pixel(60, 60), 0xFFFFFFFFu);
}
