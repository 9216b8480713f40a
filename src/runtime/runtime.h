// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time helpers the handlers and the generator use: the random generator, integer text
// and rounding. Plain QtCore, so that the task generator and the tools need no widgets.
#pragma once

#include <QString>
#include <cstdint>

namespace runtime {

// Seeds the generator from the clock, or from VCL_RANDSEED when that is set to a number.
void Randomize();
// Seeds the generator with a fixed value, for tests and reproducible tools.
void RandSeed(std::uint32_t seed);
// A uniformly distributed integer in 0..n-1; 0 for n <= 0.
int Random(int n);

QString IntToStr(int value);

// Rounds to the nearest integer, an exact half to the even neighbour.
int Round(double value);

} // namespace runtime
