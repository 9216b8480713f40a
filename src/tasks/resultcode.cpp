// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form (man rechnolo-klasse says the same):
//
// Each task of the sheet has its own list of rules that can stand in it: the rules of
// resultRuleIds() that change the value of that term at some set of their places (the
// diagnosis cannot name any other). With r of them a wrong task has W = 1 + r + r(r-1) +
// r(r-1)(r-2) outcomes: no rule, then one rule, two, three in order. A pupil's result is
// numbered by the number of wrong tasks first, so that fewer mistakes give a smaller number:
// X = variant + 40 · (the results with fewer wrong tasks + the rank of this result among those
// with as many). Then N = 512 · X + h, where h is a hash of the class set (box, count, seed),
// the length and X; N is written in base 31 with the sheet code's alphabet, lowest digit
// first (so that codes differ from their first characters on), in L - 1 characters, and the L-th character makes the sum of (weight · value) over all
// characters plus the class set's tag a multiple of 31, with the weights 1, 2, .., 30, 1, 2, ..
// L is the smallest of 8, 12, 16, .. that holds N; a code of another length is refused. Before
// the check character is worked out, each of the L - 1 digits is shifted by a key digit of the
// class set (mod 31), so that codes with few mistakes do not all end alike ("...-2222-").
//
// A changed character changes that sum by weight · difference, a swap of neighbours by the
// difference (or twice it, where the weights go from 30 to 1); as 31 is prime, neither is a
// multiple of 31, so both are refused. A string of code characters passes for a given class set
// only if the sum fits (1 in 31) and h fits (1 in 512): about 1 in 15,900, for a code of another
// class set as for a random string.
#include "tasks/resultcode.h"

#include "tasks/loesungsweg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rechnolo::tasks {

namespace {

constexpr int radix = 31;
constexpr std::uint32_t hashRange = 512;
constexpr int groupLength = 4;
static_assert(sizeof(codeAlphabet) - 1 == radix);

// ---------------------------------------------------------------------------------------------
// Just enough of unsigned big numbers: a sheet of 200 wrong tasks needs about 2,000 bits.

class Big {
  public:
    Big() = default;
    explicit Big(std::uint64_t v) {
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
        if (carry) w_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    // Requires *this >= o.
    Big& operator-=(const Big& o) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < w_.size(); ++i) {
            std::int64_t d = std::int64_t(w_[i]) - (i < o.w_.size() ? o.w_[i] : 0) - borrow;
            borrow = d < 0;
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
    // a + b · m, in one pass and one allocation: the tables of a long sheet hold many of them.
    static Big sumTimes(const Big& a, const Big& b, std::uint32_t m) {
        if (m == 0 || b.zero()) return a;
        Big r;
        const std::size_t n = std::max(a.w_.size(), b.w_.size());
        r.w_.resize(n + 1);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            carry += (i < a.w_.size() ? a.w_[i] : 0u) +
                     (i < b.w_.size() ? std::uint64_t(b.w_[i]) * m : 0u);
            r.w_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        r.w_[n] = static_cast<std::uint32_t>(carry);
        r.trim();
        return r;
    }
    Big times(std::uint32_t m) const {
        Big r;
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
        for (std::size_t i = w_.size(); i-- > 0;) {
            rest = (rest << 32) | w_[i];
            w_[i] = static_cast<std::uint32_t>(rest / d);
            rest %= d;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }
    friend std::strong_ordering operator<=>(const Big& a, const Big& b) {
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

Big power(std::uint32_t base, int exponent) {
    Big r(1);
    for (int i = 0; i < exponent; ++i)
        r = r.times(base);
    return r;
}

// ---------------------------------------------------------------------------------------------
// What a sheet allows.

// The rule numbers that can stand in one term, ascending.
std::vector<int> possibleRules(const Term& task) {
    const Rechnung rechnung(task.text);
    std::vector<int> rules;
    if (!rechnung.error().isEmpty()) return rules;
    const QStringList& ids = resultRuleIds();
    for (int number = 0; number < ids.size(); ++number) {
        const std::vector<int> places = rechnung.stellen(ids[number]);
        const int count = static_cast<int>(places.size());
        bool changes = false;
        if (count > 12) {
            changes = true; // far beyond any generated term; assume it can
        } else {
            for (unsigned set = 1; set < (1u << count) && !changes; ++set) {
                std::vector<int> chosen;
                for (int p = 0; p < count; ++p)
                    if (set >> p & 1u) chosen.push_back(p);
                const auto value = rechnung.wertMit(ids[number], chosen);
                changes = value && *value != rechnung.value();
            }
        }
        if (changes) rules.push_back(number);
    }
    return rules;
}

// Ordered lists of j distinct rules out of r.
std::uint32_t arrangements(int r, int j) {
    std::uint32_t n = 1;
    for (int i = 0; i < j; ++i)
        n *= static_cast<std::uint32_t>(std::max(r - i, 0));
    return n;
}

std::uint32_t wrongOutcomes(int r) {
    std::uint32_t n = 0;
    for (int j = 0; j <= maxResultRules; ++j)
        n += arrangements(r, j);
    return n;
}

struct SheetShape {
    std::vector<std::vector<int>> rules; // per task
    std::vector<std::uint32_t> wrong;    // per task: W
};

SheetShape shapeOf(const std::vector<Term>& tasks) {
    // Working out which rules a term allows takes most of a code's time; a class hands in the
    // codes of at most 40 sheets, so the last sheets' shapes are kept.
    struct Known {
        QStringList texts;
        SheetShape shape;
    };
    thread_local std::vector<Known> known;
    QStringList texts;
    for (const Term& t : tasks)
        texts << t.text;
    for (const Known& k : known)
        if (k.texts == texts) return k.shape;
    SheetShape shape;
    for (const Term& t : tasks) {
        shape.rules.push_back(possibleRules(t));
        shape.wrong.push_back(wrongOutcomes(static_cast<int>(shape.rules.back().size())));
    }
    if (known.size() >= 2 * maxVariants) known.erase(known.begin());
    known.push_back({texts, shape});
    return shape;
}

// ways[i][j]: the results of tasks i.. with exactly j wrong, for j up to `most`.
std::vector<std::vector<Big>> waysTable(const SheetShape& shape, int most) {
    const int n = static_cast<int>(shape.wrong.size());
    std::vector<std::vector<Big>> ways(static_cast<std::size_t>(n + 1),
                                       std::vector<Big>(static_cast<std::size_t>(most + 1)));
    ways[static_cast<std::size_t>(n)][0] = Big(1);
    for (int i = n - 1; i >= 0; --i) {
        const auto ui = static_cast<std::size_t>(i);
        for (int j = 0; j <= most; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            ways[ui][uj] = j > 0 ? Big::sumTimes(ways[ui + 1][uj], ways[ui + 1][uj - 1],
                                                 shape.wrong[ui])
                                 : ways[ui + 1][uj];
        }
    }
    return ways;
}

// The number of one wrong task's outcome among its W, and back.
std::uint32_t outcomeIndex(const std::vector<int>& possible, const std::vector<int>& chosen) {
    const int r = static_cast<int>(possible.size());
    const int j = static_cast<int>(chosen.size());
    std::uint32_t index = 0;
    for (int shorter = 0; shorter < j; ++shorter)
        index += arrangements(r, shorter);
    std::vector<int> left = possible;
    std::uint32_t rank = 0;
    for (int k = 0; k < j; ++k) {
        const auto at = std::find(left.begin(), left.end(), chosen[static_cast<std::size_t>(k)]);
        rank = rank * static_cast<std::uint32_t>(left.size()) +
               static_cast<std::uint32_t>(at - left.begin());
        left.erase(at);
    }
    return index + rank;
}

std::vector<int> outcomeRules(const std::vector<int>& possible, std::uint32_t index) {
    const int r = static_cast<int>(possible.size());
    int j = 0;
    while (j < maxResultRules && index >= arrangements(r, j)) {
        index -= arrangements(r, j);
        ++j;
    }
    std::vector<int> digits(static_cast<std::size_t>(j));
    for (int k = j - 1; k >= 0; --k) {
        const auto base = static_cast<std::uint32_t>(r - k);
        digits[static_cast<std::size_t>(k)] = static_cast<int>(index % base);
        index /= base;
    }
    std::vector<int> left = possible;
    std::vector<int> chosen;
    for (const int d : digits) {
        chosen.push_back(left[static_cast<std::size_t>(d)]);
        left.erase(left.begin() + d);
    }
    return chosen;
}

// ---------------------------------------------------------------------------------------------
// The check.

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t setTag(const SheetCode& set) {
    return mix(mix(mix(static_cast<std::uint64_t>(set.box)) ^
                   static_cast<std::uint64_t>(set.count)) ^
               set.seed);
}

std::uint32_t resultHash(std::uint64_t tag, int length, const Big& x) {
    std::uint64_t h = mix(tag ^ static_cast<std::uint64_t>(length));
    for (const std::uint32_t w : x.words())
        h = mix(h ^ w);
    return static_cast<std::uint32_t>(h % hashRange);
}

// Added to each digit but the last, so that codes do not all begin alike ("2222-..."); taken
// from the class set, so a code of another set reads as noise.
int keyAt(std::uint64_t tag, int position) {
    return static_cast<int>(mix(tag + static_cast<std::uint64_t>(position)) % radix);
}

int weightAt(int position) { return position % (radix - 1) + 1; } // 0-based position

// The length of the code that holds X.
int lengthFor(const Big& x) {
    const Big n = x.times(hashRange).plus(hashRange - 1);
    int length = minResultCodeLength;
    Big capacity = power(radix, length - 1);
    while (!(n < capacity)) {
        length += groupLength;
        capacity = capacity.times(radix * radix * radix * radix);
    }
    return length;
}

QString grouped(const std::vector<int>& digits) {
    QString text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % groupLength == 0) text += QLatin1Char('-');
        text += QLatin1Char(codeAlphabet[digits[i]]);
    }
    return text;
}

int numberOf(const QString& id) { return static_cast<int>(resultRuleIds().indexOf(id)); }

} // namespace

const QStringList& resultRuleIds() {
    // The numbers are fixed: rules are numbered in the order of the rule table as it stood when
    // codes began; a rule added later gets the next number.
    static const QStringList ids = {
        QStringLiteral("links-nach-rechts"), QStringLiteral("plus-vor-minus"),
        QStringLiteral("klammern-uebersehen"), QStringLiteral("minus-mal-minus"),
        QStringLiteral("minus-minus"), QStringLiteral("vorzeichen"),
        QStringLiteral("zwei-minus-plus"), QStringLiteral("betraege-addiert"),
        QStringLiteral("minus-umgedreht"), QStringLiteral("minus-mal-plus")};
    return ids;
}

TaskResult taskResult(const Diagnose& diagnose) {
    TaskResult result;
    result.right = diagnose.richtig;
    if (!diagnose.richtig) result.rules = diagnose.fehler.mid(0, maxResultRules);
    return result;
}

QStringList rulesPossibleIn(const Term& task) {
    QStringList ids;
    for (const int number : possibleRules(task))
        ids << resultRuleIds()[number];
    return ids;
}

int longestResultCode(const std::vector<Term>& tasks, int wrongTasks) {
    const SheetShape shape = shapeOf(tasks);
    const int most = std::clamp(wrongTasks, 0, static_cast<int>(tasks.size()));
    const auto ways = waysTable(shape, most);
    Big all;
    for (int j = 0; j <= most; ++j)
        all += ways[0][static_cast<std::size_t>(j)];
    // The largest X: the last variant of the last result.
    Big largest = all.times(maxVariants);
    largest -= Big(1);
    return lengthFor(largest);
}

int maxResultCodeLength(int taskCount) {
    // Every task wrong, each with three of ten rules, in the largest variant.
    const double bits = std::log2(double(maxVariants) * hashRange) +
                        std::max(taskCount, 0) * std::log2(1.0 + wrongOutcomes(10));
    const int digits = static_cast<int>(std::ceil(bits / std::log2(double(radix)))) + 1;
    return std::max(minResultCodeLength, (digits + groupLength - 1) / groupLength * groupLength);
}

QString formatResultCode(const SheetCode& sheet, std::span<const TaskResult> results) {
    if (sheet.count < 1 || sheet.count > maxSheetTasks) return {};
    return formatResultCode(sheet, drawVariant(sheet), results);
}

QString formatResultCode(const SheetCode& sheet, const std::vector<Term>& tasks,
                         std::span<const TaskResult> results) {
    if (sheet.variant < 0 || sheet.variant >= maxVariants || tasks.size() != results.size() ||
        tasks.empty() || static_cast<int>(tasks.size()) != sheet.count)
        return {};
    const SheetShape shape = shapeOf(tasks);
    const int n = static_cast<int>(tasks.size());
    int wrong = 0;
    for (const TaskResult& r : results)
        wrong += r.right ? 0 : 1;
    const auto ways = waysTable(shape, wrong);

    Big rank;
    for (int j = 0; j < wrong; ++j)
        rank += ways[0][static_cast<std::size_t>(j)];
    int left = wrong;
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (results[ui].right) continue;
        std::vector<int> chosen;
        for (const QString& id : results[ui].rules) {
            const int number = numberOf(id);
            const auto& possible = shape.rules[ui];
            if (std::find(possible.begin(), possible.end(), number) == possible.end() ||
                std::find(chosen.begin(), chosen.end(), number) != chosen.end())
                continue;
            chosen.push_back(number);
            if (static_cast<int>(chosen.size()) == maxResultRules) break;
        }
        const auto lu = static_cast<std::size_t>(left);
        rank += ways[ui + 1][lu];
        rank += ways[ui + 1][lu - 1].times(outcomeIndex(shape.rules[ui], chosen));
        --left;
    }
    const Big x = rank.times(maxVariants).plus(static_cast<std::uint32_t>(sheet.variant));

    const int length = lengthFor(x);
    const std::uint64_t tag = setTag(sheet);
    Big value = x.times(hashRange).plus(resultHash(tag, length, x));
    std::vector<int> digits(static_cast<std::size_t>(length));
    for (int i = 0; i < length - 1; ++i)
        digits[static_cast<std::size_t>(i)] =
            (static_cast<int>(value.divide(radix)) + keyAt(tag, i)) % radix;
    int sum = static_cast<int>(tag % radix);
    for (int i = 0; i < length - 1; ++i)
        sum = (sum + weightAt(i) * digits[static_cast<std::size_t>(i)]) % radix;
    // weight · c ≡ -sum (mod 31): try the 31 values.
    const int weight = weightAt(length - 1);
    for (int c = 0; c < radix; ++c)
        if ((sum + weight * c) % radix == 0) digits[static_cast<std::size_t>(length - 1)] = c;
    return grouped(digits);
}

ResultReading readResultCode(const SheetCode& classSet, const QString& text, int variants) {
    ResultReading reading;
    const QString shown = text.simplified();
    const auto refuse = [&](const QString& why) {
        reading.problem = QStringLiteral("»%1« ist kein Ergebniscode dieses Blatts: %2.")
                              .arg(shown.left(60), why);
        return reading;
    };
    std::vector<int> digits;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c.isSpace()) continue;
        const int d = codeDigit(c);
        if (d < 0)
            return refuse(notInCodes(c));
        if (static_cast<int>(digits.size()) > maxResultCodeLength(maxSheetTasks))
            return refuse(QStringLiteral("so lang ist kein Ergebniscode"));
        digits.push_back(d);
    }
    const int length = static_cast<int>(digits.size());
    if (length < minResultCodeLength || length % groupLength != 0)
        return refuse(QStringLiteral("ein Ergebniscode hat 8, 12, 16 oder mehr Zeichen, in "
                                     "Vierergruppen; dieser hat %1")
                          .arg(length));
    if (classSet.count < 1 || classSet.count > maxSheetTasks ||
        length > maxResultCodeLength(classSet.count))
        return refuse(QStringLiteral("er ist zu lang für ein Blatt mit %1 Aufgaben")
                          .arg(classSet.count));
    const std::uint64_t tag = setTag(classSet);
    int sum = static_cast<int>(tag % radix);
    for (int i = 0; i < length; ++i)
        sum = (sum + weightAt(i) * digits[static_cast<std::size_t>(i)]) % radix;
    const QString mismatch =
        QStringLiteral("er passt nicht zu diesem Blatt, oder ein Zeichen ist vertippt oder zwei "
                       "sind vertauscht");
    if (sum != 0) return refuse(mismatch);
    Big value;
    for (int i = length - 2; i >= 0; --i)
        value = value.times(radix).plus(static_cast<std::uint32_t>(
            (digits[static_cast<std::size_t>(i)] + radix - keyAt(tag, i)) % radix));
    const std::uint32_t h = value.divide(hashRange);
    const Big& x = value;
    if (h != resultHash(tag, length, x) || lengthFor(x) != length) return refuse(mismatch);

    Big rest = x;
    const int variant = static_cast<int>(rest.divide(maxVariants));
    if (variants > 0 && variant >= variants)
        return refuse(QStringLiteral("er nennt Variante %1, der Satz hat nur %2 Blätter")
                          .arg(variantName(variant))
                          .arg(variants));
    SheetCode sheet = classSet;
    sheet.variant = variant;
    const std::vector<Term> tasks = drawVariant(sheet);
    const SheetShape shape = shapeOf(tasks);
    const int n = static_cast<int>(tasks.size());

    // How many tasks are wrong: the numbering puts fewer first.
    // How many tasks are wrong: the numbering puts fewer first. The counts of results by wrong
    // tasks come from one row; the table is then built only as far as needed.
    std::vector<Big> byWrong(static_cast<std::size_t>(n + 1));
    byWrong[0] = Big(1);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j >= 1; --j)
            byWrong[static_cast<std::size_t>(j)].addTimes(byWrong[static_cast<std::size_t>(j - 1)],
                                                          shape.wrong[static_cast<std::size_t>(i)]);
    int wrong = 0;
    for (;;) {
        if (wrong > n) return refuse(mismatch);
        const Big& these = byWrong[static_cast<std::size_t>(wrong)];
        if (rest < these) break;
        rest -= these;
        ++wrong;
    }
    const std::vector<std::vector<Big>> ways = waysTable(shape, wrong);
    std::vector<TaskResult> results(static_cast<std::size_t>(n));
    int left = wrong;
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (left == 0) break;
        const auto lu = static_cast<std::size_t>(left);
        const Big& rightHere = ways[ui + 1][lu];
        if (rest < rightHere) continue;
        rest -= rightHere;
        const Big& each = ways[ui + 1][lu - 1];
        // The outcome index: the largest c with c · each <= rest, c < W.
        std::uint32_t low = 0, high = shape.wrong[ui] - 1;
        while (low < high) {
            const std::uint32_t mid = (low + high + 1) / 2;
            if (each.times(mid) <= rest)
                low = mid;
            else
                high = mid - 1;
        }
        rest -= each.times(low);
        results[ui].right = false;
        for (const int number : outcomeRules(shape.rules[ui], low))
            results[ui].rules.push_back(resultRuleIds()[number]);
        --left;
    }
    reading.variant = variant;
    reading.results = std::move(results);
    return reading;
}

} // namespace rechnolo::tasks
