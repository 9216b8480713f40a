// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixed array indexed from Low to High, like the language's bounded arrays. Reading or writing
// outside it is a programming error and stops the program at once, saying which index and which
// range, instead of touching neighbouring memory; callers check contains() where an index may
// run out.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace raster {

template <class T, int Low, int High> class Table {
  public:
    static constexpr int low = Low;
    static constexpr int high = High;
    static constexpr bool contains(long long index) { return index >= Low && index <= High; }

    T& operator[](long long index) {
        check(index);
        return items_[std::size_t(index - Low)];
    }
    const T& operator[](long long index) const {
        check(index);
        return items_[std::size_t(index - Low)];
    }
    void fill(const T& value) { items_.fill(value); }

  private:
    static void check(long long index) {
        if (contains(index)) return;
        std::fprintf(stderr, "table index %lld outside %d..%d\n", index, Low, High);
        std::abort();
    }

    std::array<T, High - Low + 1> items_{};
};

} // namespace raster
