// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form shown scaled: controls keep the form's own coordinates while their widgets stand at
// the scaled places; the kept drawings lose no line in the downscale; text on the surface is
// set anew at the shown size, not shrunk as a picture.
#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vcl;
using vcl::qt::toQColor;
using vcl::qt::toQFont;

namespace {

QImage shownAt(const Surface& surface, QSize size, double scale) {
    QImage shown(size, QImage::Format_RGB32);
    QPainter painter(&shown);
    surface.paintScaled(painter, shown.rect(), scale);
    return shown;
}

TEST(ScaledForm, ControlsKeepTheirCoordinatesAndTheirWidgetsStandScaled) {
    qt::installDesktopLook();
    TForm form;
    form.setClientSize(400, 300);
    auto* button = createControl<TButton>(&form);
    button->setFont(TFont{"Arial Black", 19, 0, clWindowText});
    button->setBounds(100, 50, 89, 41);
    auto* label = createControl<TLabel>(&form);
    label->setFont(TFont{"Arial Black", 19, 0, clWindowText});
    label->setCaption("richtig gelöst");
    const QRect laidOut = qt::widget(*label)->geometry();

    for (double s : {0.65, 0.874, 1.33}) {
        SCOPED_TRACE(s);
        form.setScale(s);
        EXPECT_EQ(QRect(button->left(), button->top(), button->width(), button->height()),
                  QRect(100, 50, 89, 41));
        const QRect shown = qt::widget(*button)->geometry();
        EXPECT_NEAR(shown.x(), 100 * s, 1);
        EXPECT_NEAR(shown.width(), 89 * s, 1);
        EXPECT_NEAR(shown.height(), 41 * s, 1);
        EXPECT_NEAR(qt::widget(*button)->font().pointSizeF() * 96 / 72, 19 * s, 0.5);
        // The label's whole text shows at the scaled size.
        EXPECT_GE(
            qt::widget(*label)->width(),
            QFontMetrics(qt::widget(*label)->font()).horizontalAdvance(qt::text(label->caption())));
        EXPECT_EQ(qt::content(form)->size(), QSize(qRound(400 * s), qRound(300 * s)));
    }
    form.setScale(1.0);
    EXPECT_EQ(qt::widget(*button)->geometry(), QRect(100, 50, 89, 41));
    EXPECT_EQ(qt::widget(*label)->geometry(), laidOut);
}

// Every pixel of a one-pixel line lies in a shown pixel at least as dark, at the least scale.
TEST(ScaledForm, NoLineOfADrawingIsLostGoingDown) {
    Surface surface(QSize(120, 90), clBtnFace);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    canvas.Brush.setColor(clYellow);
    canvas.Ellipse(5, 5, 37, 37);
    canvas.MoveTo(40, 3);
    canvas.LineTo(110, 80);
    canvas.MoveTo(60, 10);
    canvas.LineTo(60, 70);
    canvas.Pen.setColor(clRed);
    canvas.MoveTo(2, 60);
    canvas.LineTo(100, 61);
    const QImage& image = surface.image();
    const double s = TForm::minimumScale;
    const QImage shown = shownAt(surface, Surface::shownRect(image.rect(), s).size(), s);
    const auto luma = [](QRgb c) { return qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114; };
    int lines = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == toQColor(clBtnFace).rgb() || c == toQColor(clYellow).rgb()) continue;
            ++lines;
            const QPoint at = Surface::shownRect(QRect(x, y, 1, 1), s).topLeft();
            EXPECT_LE(luma(shown.pixel(at)), luma(c)) << x << "," << y;
        }
    EXPECT_GT(lines, 200);
}

// A control hidden while the form was scaled stands where one shown all along stands, in the
// same font, once it is shown.
TEST(ScaledForm, AHiddenControlFollowsTheScaleWhenShown) {
    qt::installDesktopLook();
    TForm form;
    form.setClientSize(400, 300);
    const auto make = [&form] {
        auto* memo = createControl<TMemo>(&form);
        memo->setFont(TFont{"Arial Black", 19, 0, clWindowText});
        memo->setLines({" mit negativen ", "   Zahlen:"});
        memo->setBounds(20, 40, 209, 65);
        return memo;
    };
    TMemo* shown = make();
    TMemo* hidden = make();
    hidden->Hide();
    for (double s : {0.874, 0.7, 1.0, 0.65}) {
        SCOPED_TRACE(s);
        form.setScale(s);
        hidden->Show();
        EXPECT_EQ(qt::widget(*hidden)->geometry(), qt::widget(*shown)->geometry());
        EXPECT_EQ(qt::edit(*hidden)->font(), qt::edit(*shown)->font());
        EXPECT_EQ(qt::edit(*hidden)->lineWrapColumnOrWidth(),
                  qt::edit(*shown)->lineWrapColumnOrWidth());
        EXPECT_EQ(qt::edit(*hidden)->document()->firstBlock().blockFormat().lineHeight(),
                  qt::edit(*shown)->document()->firstBlock().blockFormat().lineHeight());
        hidden->Hide();
    }
}

// The scaled surface is the same picture however a repaint cuts it up, and whether the surface
// is whole or kept as tiles.
TEST(ScaledForm, TheScaledSurfaceIsTheSameInPieces) {
    qt::installDesktopLook();
    Surface surface(QSize(300, 200), clBtnFace);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    canvas.Brush.setColor(clYellow);
    canvas.Ellipse(140, 5, 172, 37);
    // On the last column of a tile beside one that holds nothing: going up, its last shown
    // column lies beyond the tile's scaled edge.
    canvas.MoveTo(63, 10);
    canvas.LineTo(63, 50);
    canvas.Brush.setColor(clWhite);
    canvas.Rectangle(200, 130, 290, 190);
    canvas.MoveTo(0, 100);
    canvas.LineTo(299, 120);
    canvas.Font = TFont{"ArialBlack", 40, 0, clBlue};
    canvas.Brush.setStyle(TBrushStyle::bsClear);
    canvas.TextOut(60, 120, "Fertig!");
    for (double s : {0.65, 0.874, 1.33}) {
        SCOPED_TRACE(s);
        const QSize size = Surface::shownRect(QRect(QPoint(0, 0), QSize(300, 200)), s).size();
        const QImage whole = shownAt(surface, size, s);
        surface.compact();
        ASSERT_GT(surface.keptTiles(), 0);
        EXPECT_EQ(shownAt(surface, size, s), whole);
        // In strips across the tiles' edges, as repaints of parts of the window come.
        QImage pieces(size, QImage::Format_RGB32);
        pieces.fill(Qt::black);
        QPainter painter(&pieces);
        for (int x = 0; x < size.width(); x += 37)
            for (int y = 0; y < size.height(); y += 23)
                surface.paintScaled(painter, QRect(x, y, 37, 23).intersected(pieces.rect()), s);
        painter.end();
        EXPECT_EQ(pieces, whole);
        surface.image(); // whole again for the next factor
    }
}

// Text on the surface is set by the font engine at the shown size: the shown glyphs are those
// of the scaled font, not the 100 % glyphs shrunk.
TEST(ScaledForm, TextOnTheSurfaceIsSetAgainAtTheShownSize) {
    qt::installDesktopLook();
    Surface surface(QSize(600, 200), clBtnFace);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    canvas.Font = TFont{"ArialBlack", 133, 0, clBlue};
    canvas.Brush.setStyle(TBrushStyle::bsClear);
    canvas.TextOut(10, 20, "Fertig!");
    const double s = 0.7;
    const QSize size = Surface::shownRect(surface.image().rect(), s).size();
    const QImage shown = shownAt(surface, size, s);

    QImage wanted(size, QImage::Format_RGB32);
    wanted.fill(toQColor(clBtnFace));
    QPainter painter(&wanted);
    TFont font = canvas.Font;
    font.size = qRound(133 * s);
    QFont qfont = toQFont(font);
    qfont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(qfont);
    painter.setPen(toQColor(clBlue));
    const int ascent = QFontMetrics(toQFont(canvas.Font)).ascent();
    painter.drawText(QPointF(10 * s, (20 + ascent) * s), QStringLiteral("Fertig!"));
    painter.end();
    EXPECT_EQ(shown, wanted);

    // Drawn over, the text is a picture like the rest and is shown as one.
    canvas.Brush.setColor(clYellow);
    canvas.Rectangle(0, 0, 60, 60);
    EXPECT_EQ(surface.textRunCount(), 0);
    EXPECT_NE(shownAt(surface, size, s), wanted);
}

} // namespace
