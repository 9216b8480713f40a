// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The smiley ring at 200 %: on a screen scaled by two every pixel of the window's surface
// becomes a block of 2 x 2 pixels of its own colour, with no blended colours in between.
#include "program_fixture.h"

#include "rewards/slots.h"
#include "run.h"
#include "vcl/qt/qt.h"

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>

using namespace rechnolo;
using namespace vcl;

namespace {

// The whole test program runs at 200 %: Qt reads the factor when the application object is
// made, which main does before any test.
const bool scaledByTwo = (qputenv("QT_SCALE_FACTOR", "2"), true);

class Scale200Test : public testsupport::ProgramTest {};

TEST_F(Scale200Test, TheRingIsPixelDoubledWithoutBlending) {
    ASSERT_TRUE(scaledByTwo);
    showMainWindow();
    ASSERT_EQ(qt::window(*form1)->devicePixelRatio(), 2.0) << "the window is not shown at 200 %";

    // Every slot holds a smiley: the fill switch paints the whole ring, each level's decoration
    // with its thin lines and curves.
    qt::checkBox(*form1->CheckBox5)->click();
    QApplication::processEvents();
    ASSERT_EQ(smailiezahl, 66);

    const QImage surface = qt::surface(*form1).image().convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        qt::content(*form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), qt::content(*form1)->size() * 2);
    shown.copy(0, 0, 2 * 1030, 2 * 700).save(testsupport::binaryPath("ring-200.png"));

    // Every pixel of every slot's cell, against its 2 x 2 block on the screen.
    int blocks = 0, blended = 0;
    QString first;
    for (int slot = 1; slot <= slotCount; ++slot) {
        const raster::Point origin = slotOrigin(slot);
        for (int y = origin.y; y < origin.y + 32; ++y)
            for (int x = origin.x; x < origin.x + 32; ++x) {
                const QRgb want = surface.pixel(x, y);
                ++blocks;
                bool same = true;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        same = same && shown.pixel(2 * x + dx, 2 * y + dy) == want;
                if (!same && blended++ == 0)
                    first = QStringLiteral("slot %1 at (%2, %3): #%4 on the surface")
                                .arg(slot)
                                .arg(x)
                                .arg(y)
                                .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
    }
    EXPECT_EQ(blocks, 64 * 32 * 32);
    EXPECT_EQ(blended, 0) << "first: " << first.toStdString();

    // The ring is not one colour: the comparison saw the faces' edges.
    QSet<QRgb> colours;
    for (int y = 11; y < 43; ++y)
        for (int x = 961; x < 993; ++x)
            colours.insert(surface.pixel(x, y));
    EXPECT_GE(colours.size(), 3);
}

} // namespace
