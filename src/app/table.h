// A fixed table indexed from Low to High, as the program's tables are. Reading or writing
// outside it is a programming error and stops the program at once instead of touching
// neighbouring memory; callers check contains() where an index may run out.
#pragma once

#include <array>
#include <cstdlib>

namespace rechnolo {

template <class T, int Low, int High> class Table {
  public:
    static constexpr int low = Low;
    static constexpr int high = High;
    static constexpr bool contains(long long index) { return index >= Low && index <= High; }

    T& operator[](long long index) {
        if (!contains(index)) std::abort();
        return items_[std::size_t(index - Low)];
    }
    const T& operator[](long long index) const {
        if (!contains(index)) std::abort();
        return items_[std::size_t(index - Low)];
    }
    void fill(const T& value) { items_.fill(value); }

  private:
    std::array<T, High - Low + 1> items_{};
};

} // namespace rechnolo
