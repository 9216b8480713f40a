// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time helpers the handlers and the generator use: the random generator, integer text
// and rounding. Plain C++, so that the task generator builds wherever a compiler does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runtime {

// The project's own random generator (PCG32, XSH-RR output) and its own mapping to a range, so
// that a seed gives the same numbers with every compiler and standard library. A printed
// worksheet is made again from its seed years later; that needs both to stay fixed.
class Generator {
  public:
    explicit Generator(std::uint32_t seed = 5489u, std::uint32_t stream = 0) {
        reseed(seed, stream);
    }
    void reseed(std::uint32_t seed, std::uint32_t stream = 0);
    std::uint32_t next();
    // A uniformly distributed integer in 0..n-1 (by rejection, without the modulo's bias);
    // 0 for n <= 0.
    int below(int n);

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

// Seeds the generator from the clock, or from VCL_RANDSEED when that is set to a number.
void Randomize();
// The seed VCL_RANDSEED fixes, read as Qt's qEnvironmentVariableIntValue read it: an int in
// C notation (0x.. hex, 0b.. binary, 0.. octal) between ASCII blanks, at most 13 characters
// in all; a negative one stands for its two's complement. None when unset or no such number.
std::optional<std::uint32_t> fixedSeed();
// Seeds the generator with a fixed value, for tests and reproducible tools.
void RandSeed(std::uint32_t seed);
// A uniformly distributed integer in 0..n-1; 0 for n <= 0.
int Random(int n);
// The generator that Randomize, RandSeed and Random work on.
Generator& SharedGenerator();

// The decimal text of an integer, with a minus sign and nothing else.
std::string IntToStr(int value);

// Rounds to the nearest integer, an exact half to the even neighbour.
int Round(double value);

} // namespace runtime
