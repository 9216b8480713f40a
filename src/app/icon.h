// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon: the reward smiley's face as the ring paints it, at the sizes of the
// desktop's icon theme.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace rechnolo {

// The sizes, in pixels, that the icon is installed and offered at.
inline constexpr std::array<int, 7> iconSizes{16, 24, 32, 48, 64, 128, 256};

// The face painted by the smiley painter, transparent around it, size x size pixels
// (ARGB32, premultiplied). 32 is the ring's 32 x 32 slot cell itself. From 64 up every pixel
// of the face becomes a block of size / 32 x size / 32 pixels, centred. Every other size is an
// area-averaged reduction of the 64 picture. Sizes below 1 give a null image.
QImage iconImage(int size);

// The icon of the installed desktop entry from the icon theme, or, when none is installed
// (a run from the build folder), the same pictures drawn here.
QIcon programIcon();

} // namespace rechnolo
