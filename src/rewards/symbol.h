// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon as plain pixels: the reward smiley's face as the ring paints it. The
// desktop's icon theme and the browser's home-screen icons are drawn from the same pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace rechnolo {

// The ring's 32 x 32 slot cell with the face, every pixel the face leaves alone transparent:
// 0xAARRGGBB, row by row, each pixel either opaque or 0 (so straight and premultiplied alike).
std::vector<std::uint32_t> symbolCell();

// From a cell as symbolCell gives it: each pixel of the face's 31 x 31 disc as a block of
// factor x factor pixels, centred in a size x size picture with transparent margins.
std::vector<std::uint32_t> symbolEnlarged(const std::vector<std::uint32_t>& cell, int size,
                                          int factor);

// The icon at size x size for 32 and for every size from 64 up (blocks of size / 32); empty for
// the sizes between and below, which want smoothing.
std::vector<std::uint32_t> symbolPixels(int size);

} // namespace rechnolo
