// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The completion screen as a whole: every pixel against the golden picture in
// tests/data/completion.png (drawn by this painter, with "Fertig!" in Liberation Sans from
// fonts-liberation2, whose glyphs differ from those of fonts-liberation 1.07; no
// independent reference of this screen exists, so no difference is pinned), and "Fertig!"
// shown whole inside the completion window.
#include "program_fixture.h"

#include "vcl/canvas.h"
#include "vcl/qt/qt.h"

#include "test_support.h"

#include <QImage>

using namespace rechnolo;
using namespace vcl;

namespace {

class CompletionTest : public testsupport::ProgramTest {};

TEST_F(CompletionTest, MatchesTheGoldenPicture) {
    form1->endsmailie();
    const QImage ours = vcl::qt::surface(*form2).image().copy(0, 0, 890, 600);
    const QImage golden = QImage(testsupport::sourcePath("tests/data/completion.png"))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), QSize(890, 600));
    int differing = 0;
    QPoint first;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 890; ++x)
            if (ours.pixel(x, y) != golden.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
}

// What the window shows of "Fertig!" is all that the text has: drawn alone on a surface large
// enough for any face, at the same place with the same font, it has no more blue pixels.
TEST_F(CompletionTest, FertigLiesWholeInsideTheWindow) {
    form1->endsmailie();
    QApplication::processEvents();
    const QImage shown =
        vcl::qt::window(*form2)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(890, 600));

    Surface alone(QSize(2000, 1500), clBtnFace);
    vcl::qt::SurfaceCanvas canvas(alone);
    canvas->Font = form2->Canvas->Font;
    canvas->Brush.setStyle(TBrushStyle::bsClear);
    canvas->TextOut(posx + 370, posy + 430, "Fertig!");

    const QRgb blue = colorToRgb(clBlue);
    const auto count = [blue](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == blue;
        return n;
    };
    const int whole = count(alone.image());
    EXPECT_GT(whole, 5000);
    EXPECT_EQ(count(shown), whole) << "part of \"Fertig!\" is cut off by the window's edge";
}

} // namespace
