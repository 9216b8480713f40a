// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Just enough of unsigned big numbers for result codes: a sheet of 200 wrong tasks needs about
// 2,000 bits.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

namespace rechnolo::tasks::resultcode {

// Holds an unsigned number of unbounded size as 32-bit words, lowest first, and does schoolbook
// arithmetic on them with 64-bit intermediates. Zero is the empty vector and the top word is never
// 0, so each number has exactly one form; comparison, equality and hashing over words() depend on
// that. Operations that can leave zero words on top end with trim(). Subtraction has no sign to
// fall back on, so callers must make sure the result is not negative.
class Big {
  public:
    Big() = default;
    explicit Big(std::uint64_t v) {
        // Runs at most twice, and not at all for 0, which leaves the vector empty as zero must be.
        while (v) {
            w_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }
    bool zero() const { return w_.empty(); }
    const std::vector<std::uint32_t>& words() const { return w_; }

    Big& operator+=(const Big& o) {
        std::uint64_t carry = 0;
        if (w_.size() < o.w_.size()) w_.resize(o.w_.size(), 0);
        for (std::size_t i = 0; i < w_.size(); ++i) {
            carry += std::uint64_t(w_[i]) + (i < o.w_.size() ? o.w_[i] : 0);
            w_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // A sum can outgrow the longer operand by one word: 0xffffffff + 1 becomes the words 0, 1.
        if (carry) w_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    // Requires *this >= o.
    Big& operator-=(const Big& o) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < w_.size(); ++i) {
            std::int64_t d = std::int64_t(w_[i]) - (i < o.w_.size() ? o.w_[i] : 0) - borrow;
            borrow = d < 0;
            // A negative difference takes 2^32 from the next word: 2^32 - 1 has the words 0, 1 and
            // gives 0xffffffff, 0, and trim() then drops the upper word.
            w_[i] = static_cast<std::uint32_t>(d + (borrow ? (std::int64_t(1) << 32) : 0));
        }
        trim();
        return *this;
    }
    // *this += o · m, without a number in between.
    void addTimes(const Big& o, std::uint32_t m) {
        if (m == 0 || o.zero()) return;
        if (w_.size() < o.w_.size() + 1) w_.resize(o.w_.size() + 1, 0);
        std::uint64_t carry = 0;
        std::size_t i = 0;
        for (; i < o.w_.size(); ++i) {
            // Cannot overflow: (2^32-1)^2 + 2 · (2^32-1) is exactly 2^64 - 1.
            carry += std::uint64_t(o.w_[i]) * m + w_[i];
            w_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        for (; carry && i < w_.size(); ++i) {
            carry += w_[i];
            w_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) w_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }
    // *this -= o · m in place; requires *this >= o · m.
    void subTimes(const Big& o, std::uint32_t m) {
        if (m == 0 || o.zero()) return;
        std::uint64_t carry = 0; // of o · m
        std::uint64_t borrow = 0;
        // Past the end of o the loop goes on only while a carry or borrow is pending; the higher
        // words stay as they are.
        for (std::size_t i = 0; i < w_.size() && (i < o.w_.size() || carry || borrow); ++i) {
            const std::uint64_t product = (i < o.w_.size() ? std::uint64_t(o.w_[i]) * m : 0) + carry;
            carry = product >> 32;
            // May reach 2^32, which is why it is held in 64 bits.
            const std::uint64_t take = (product & 0xffffffffu) + borrow;
            borrow = take > w_[i];
            w_[i] = static_cast<std::uint32_t>(std::uint64_t(w_[i]) + (borrow << 32) - take);
        }
        trim();
    }
    Big times(std::uint32_t m) const {
        Big r;
        // Without this exit, m == 0 would store zero words and break the single form of zero.
        if (m == 0 || zero()) return r;
        std::uint64_t carry = 0;
        r.w_.resize(w_.size());
        for (std::size_t i = 0; i < w_.size(); ++i) {
            carry += std::uint64_t(w_[i]) * m;
            r.w_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) r.w_.push_back(static_cast<std::uint32_t>(carry));
        return r;
    }
    Big plus(std::uint32_t a) const {
        Big r = *this;
        r += Big(a);
        return r;
    }
    // Divides in place, returns the remainder.
    std::uint32_t divide(std::uint32_t d) {
        std::uint64_t rest = 0;
        // From the top word down, as in long division. rest stays below d, so each quotient fits
        // one word; d must not be 0.
        for (std::size_t i = w_.size(); i-- > 0;) {
            rest = (rest << 32) | w_[i];
            w_[i] = static_cast<std::uint32_t>(rest / d);
            rest %= d;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }
    friend std::strong_ordering operator<=>(const Big& a, const Big& b) {
        // More words means a larger number only because the top word is never 0.
        if (a.w_.size() != b.w_.size()) return a.w_.size() <=> b.w_.size();
        for (std::size_t i = a.w_.size(); i-- > 0;)
            if (a.w_[i] != b.w_[i]) return a.w_[i] <=> b.w_[i];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Big& a, const Big& b) { return a.w_ == b.w_; }

  private:
    void trim() {
        while (!w_.empty() && w_.back() == 0)
            w_.pop_back();
    }
    std::vector<std::uint32_t> w_; // least significant first, no leading zero words
};

// An exponent of 0 or less gives 1.
inline Big power(std::uint32_t base, int exponent) {
    Big r(1);
    for (int i = 0; i < exponent; ++i)
        r = r.times(base);
    return r;
}

} // namespace rechnolo::tasks::resultcode
