// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the real window introduces itself to an X desktop: WM_CLASS names the desktop entry, and
// _NET_WM_ICON carries the smiley painter's icon, so that task bars and window switchers show
// Rechnolo's icon and link the window to its menu entry. Qt's own options reach Qt.
#include "app/icon.h"
#include "app/identity.h"

#include "qt_printers.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The pictures of _NET_WM_ICON by size: width, height, then width x height ARGB values,
// once for every size the window offers.
std::map<int, std::vector<quint32>> iconsOf(const QString& property) {
    std::map<int, std::vector<quint32>> icons;
    const QString values = property.section(QLatin1Char('='), 1);
    std::vector<quint32> numbers;
    for (const QString& item : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(item.trimmed().toUInt());
    std::size_t at = 0;
    while (at + 2 <= numbers.size()) {
        const quint32 width = numbers[at], height = numbers[at + 1];
        const std::size_t count = std::size_t(width) * height;
        if (width != height || at + 2 + count > numbers.size()) break;
        icons[int(width)] = std::vector<quint32>(numbers.begin() + std::ptrdiff_t(at + 2),
                                                 numbers.begin() + std::ptrdiff_t(at + 2 + count));
        at += 2 + count;
    }
    return icons;
}

class XvfbIdentityTest : public testsupport::XvfbTest {
  protected:
    QString property(const QStringList& arguments) {
        const auto result = server.run(QStringLiteral("xprop"),
                                       QStringList{QStringLiteral("-id"), window} + arguments);
        EXPECT_TRUE(result.ok()) << "xprop " << arguments.join(' ').toStdString() << ": "
                                 << result.describe();
        return result.output().trimmed();
    }
};

TEST_F(XvfbIdentityTest, WindowNamesItsDesktopEntryAndCarriesThePaintersIcon) {
    ASSERT_TRUE(launch());

    // Instance: the command; class: the desktop id, the name of the desktop entry's file.
    EXPECT_EQ(property({QStringLiteral("WM_CLASS")}),
              QStringLiteral("WM_CLASS(STRING) = \"rechnolo\", \"%1\"").arg(rechnolo::desktopId()));

    // xprop reads 250 000 bytes of a property unless told otherwise; with the 256 px picture
    // the icon is larger, and the installed theme may offer that size before the others.
    const auto icons = iconsOf(property({QStringLiteral("-len"), QStringLiteral("100000000"),
                                         QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                                         QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")}));
    ASSERT_FALSE(icons.empty()) << "the window sets no _NET_WM_ICON";
    for (int size : rechnolo::iconSizes)
        EXPECT_TRUE(icons.count(size)) << "no " << size << " px picture in _NET_WM_ICON";
    // The pictures are the painter's own, pixel for pixel (alpha is 0 or 255 at 32 px, so
    // premultiplied and plain ARGB agree).
    if (icons.count(32)) {
        const QImage expected = rechnolo::iconImage(32);
        const auto& pixels = icons.at(32);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (pixels[std::size_t(y * 32 + x)] != expected.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "pixels of the 32 px window icon that differ from iconImage(32)";
    }
}

// -platform is Qt's: with the environment asking for the offscreen platform, only Qt reading
// the option brings the window onto the X server.
TEST_F(XvfbIdentityTest, QtPlatformOptionStillChoosesThePlatform) {
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    EXPECT_TRUE(launch(offscreen, {QStringLiteral("-platform"), QStringLiteral("xcb")}))
        << "with -platform xcb no window showed on the X server";
}

} // namespace
