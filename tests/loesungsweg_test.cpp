// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked-solution engine against a reference written here from the rules a pupil is taught:
// its own reading of a term, its own choice of the next operation, its own reckoning under each
// wrong rule (leaving out brackets is done on the text). Generated terms of every box are worked
// through, then hand-worked terms, the parser's errors and input that must not break anything.
#include "check/answer.h"
#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

using namespace rechnolo;
using namespace rechnolo::tasks;

namespace {

const QChar dot(0x00B7);

// Terms in the tests are written with "*" for the middle dot.
QString term(const char* s) {
    return QString::fromUtf8(s).replace(u'*', dot);
}

// ---------------------------------------------------------------------------------------------
// The reference: a term as a tree of numbers, negations and brackets (the whole term is a
// bracket too), read by recursive descent.

struct Tree {
    enum Kind { Num, Neg, Br } kind = Num;
    long long value = 0;
    std::vector<Tree> kids; // Neg: one; Br: the operands
    std::vector<char> ops;  // Br: '+', '-' or '*' before kids[1], kids[2], ...
    bool operator==(const Tree&) const = default;
};

class Reader {
  public:
    // `minusAnywhere`: a minus may stand right after an operator too, negating what follows it.
    static std::optional<Tree> read(const QString& text, bool minusAnywhere = false) {
        Reader r(text, minusAnywhere);
        Tree root;
        root.kind = Tree::Br;
        if (!r.sequence(root) || r.peek() != QChar()) return std::nullopt;
        return root;
    }

  private:
    Reader(const QString& text, bool minusAnywhere) : text_(text), anywhere_(minusAnywhere) {}

    QChar peek() {
        while (pos_ < text_.size() && text_[pos_] == u' ')
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : QChar();
    }

    bool sequence(Tree& into) {
        Tree first;
        if (!operand(first, true)) return false;
        into.kids.push_back(first);
        for (QChar c = peek(); c == u'+' || c == u'-' || c == dot; c = peek()) {
            ++pos_;
            into.ops.push_back(c == dot ? '*' : char(c.unicode()));
            Tree next;
            if (!operand(next, anywhere_)) return false;
            into.kids.push_back(next);
        }
        return true;
    }

    bool operand(Tree& out, bool signAllowed) {
        const QChar c = peek();
        if (c == u'-' && signAllowed) {
            ++pos_;
            Tree inner;
            if (!operand(inner, anywhere_)) return false;
            out.kind = Tree::Neg;
            out.kids = {inner};
            return true;
        }
        if (c == u'(') {
            ++pos_;
            out.kind = Tree::Br;
            if (!sequence(out) || peek() != u')') return false;
            ++pos_;
            return true;
        }
        if (!c.isDigit()) return false;
        out.kind = Tree::Num;
        while (pos_ < text_.size() && text_[pos_].isDigit())
            out.value = 10 * out.value + text_[pos_++].digitValue();
        return true;
    }

    QString text_;
    bool anywhere_;
    qsizetype pos_ = 0;
};

// What the rules count as one number: "(-2)" is the number -2, and a minus in front of a number
// that is not negative is its sign. A minus in front of a negative number stays an operation.
void normalize(Tree& t, bool root = true) {
    for (Tree& kid : t.kids)
        normalize(kid, false);
    if (t.kind == Tree::Neg && t.kids[0].kind == Tree::Num && t.kids[0].value >= 0) {
        const long long v = t.kids[0].value;
        t = Tree{Tree::Num, -v, {}, {}};
    } else if (t.kind == Tree::Br && !root && t.kids.size() == 1 && t.kids[0].kind == Tree::Num) {
        const long long v = t.kids[0].value;
        t = Tree{Tree::Num, v, {}, {}};
    }
}

std::optional<Tree> readNormal(const QString& text) {
    std::optional<Tree> t = Reader::read(text);
    if (t) normalize(*t);
    return t;
}

bool isValue(const Tree& root) {
    return root.kids.size() == 1 && root.kids[0].kind == Tree::Num;
}

// The first bracket, by its "(", that holds an operation and no bracket.
Tree* innermost(Tree& t, bool root) {
    for (Tree& kid : t.kids)
        if (Tree* found = innermost(kid, false)) return found;
    return t.kind == Tree::Br && !root ? &t : nullptr;
}

// The next step as the rules pick it.
Tree nextStep(Tree root) {
    Tree* found = innermost(root, true);
    Tree& b = found ? *found : root;
    std::size_t negation = 0;
    while (negation < b.kids.size() && b.kids[negation].kind != Tree::Neg)
        ++negation;
    if (negation < b.kids.size()) {
        const long long v = -b.kids[negation].kids[0].value;
        b.kids[negation] = Tree{Tree::Num, v, {}, {}};
    } else {
        std::size_t op = 0;
        while (op < b.ops.size() && b.ops[op] != '*')
            ++op;
        if (op == b.ops.size()) op = 0;
        const long long x = b.kids[op].value, y = b.kids[op + 1].value;
        const long long v = b.ops[op] == '*' ? x * y : b.ops[op] == '+' ? x + y : x - y;
        b.kids[op] = Tree{Tree::Num, v, {}, {}};
        b.kids.erase(b.kids.begin() + static_cast<std::ptrdiff_t>(op) + 1);
        b.ops.erase(b.ops.begin() + static_cast<std::ptrdiff_t>(op));
    }
    normalize(root);
    return root;
}

// ---------------------------------------------------------------------------------------------
// Reckoning under the right rules and under each wrong one.

enum class Way { Right, LeftToRight, PlusFirst, MinusTimesMinus, MinusMinus };

long long reckon(const Tree& t, Way way) {
    if (t.kind == Tree::Num) return t.value;
    if (t.kind == Tree::Neg) {
        const long long v = reckon(t.kids[0], way);
        return way == Way::MinusMinus && v < 0 ? v : -v;
    }
    const auto times = [&](long long a, long long b) {
        return way == Way::MinusTimesMinus && a < 0 && b < 0 ? -(a * b) : a * b;
    };
    const auto minus = [&](long long a, long long b) {
        return way == Way::MinusMinus ? a - std::llabs(b) : a - b;
    };
    std::vector<long long> v;
    for (const Tree& kid : t.kids)
        v.push_back(reckon(kid, way));
    if (way == Way::LeftToRight) {
        long long r = v[0];
        for (std::size_t i = 0; i < t.ops.size(); ++i)
            r = t.ops[i] == '*' ? r * v[i + 1] : t.ops[i] == '+' ? r + v[i + 1] : r - v[i + 1];
        return r;
    }
    // Products first, as terms with the sign before them.
    std::vector<long long> terms{v[0]};
    std::vector<char> signs{'+'};
    for (std::size_t i = 0; i < t.ops.size(); ++i) {
        if (t.ops[i] == '*') {
            terms.back() = times(terms.back(), v[i + 1]);
        } else {
            terms.push_back(v[i + 1]);
            signs.push_back(t.ops[i]);
        }
    }
    if (way == Way::PlusFirst) {
        // a - b + c - d + e is a - (b + c) - (d + e): the groups between the minus signs.
        std::vector<long long> groups{0};
        for (std::size_t i = 0; i < terms.size(); ++i) {
            if (signs[i] == '-') groups.push_back(0);
            groups.back() += terms[i];
        }
        long long r = groups[0];
        for (std::size_t g = 1; g < groups.size(); ++g)
            r -= groups[g];
        return r;
    }
    long long r = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i)
        r = signs[i] == '+' ? r + terms[i] : minus(r, terms[i]);
    return r;
}

// The term with every bracket left out that holds an operation; brackets around one number stay.
QString withoutBrackets(const QString& text) {
    static const QRegularExpression oneNumber(QStringLiteral("^\\( *-? *\\d+ *\\)$"));
    QString out = text;
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == u'(') open.push_back(i);
        if (out[i] != u')') continue;
        const qsizetype from = open.back();
        open.pop_back();
        if (!oneNumber.match(out.mid(from, i - from + 1)).hasMatch()) {
            out[from] = u' ';
            out[i] = u' ';
        }
    }
    return out;
}

const QStringList ids = {"links-nach-rechts", "plus-vor-minus", "klammern-uebersehen",
                         "minus-mal-minus",   "minus-minus",    "vorzeichen"};

// The value of each wrong rule, in the order of `ids`; nothing for "vorzeichen" when the value is
// 0.
std::array<std::optional<long long>, 6> wrongValues(const QString& text) {
    const Tree t = *readNormal(text);
    const long long right = reckon(t, Way::Right);
    const std::optional<Tree> flat = Reader::read(withoutBrackets(text), true);
    return {reckon(t, Way::LeftToRight),
            reckon(t, Way::PlusFirst),
            flat ? std::optional(reckon(*flat, Way::Right)) : std::nullopt,
            reckon(t, Way::MinusTimesMinus),
            reckon(t, Way::MinusMinus),
            right == 0 ? std::nullopt : std::optional(-right)};
}

// ---------------------------------------------------------------------------------------------
// What every worked solution must show, checked line by line against the reference.

// Numbers made by a step are written as the generator writes operands: a negative one in
// brackets right after an operator or a minus, plain at the start and after "(", no "-0", and
// never a positive number in brackets.
template <typename Name> void expectGeneratorForm(const QString& line, const Name& name) {
    static const QRegularExpression bracketedPositive(QStringLiteral("\\(\\d+\\)"));
    static const QRegularExpression bracketedFirst(QStringLiteral("(^|\\()\\(-\\d+\\)"));
    static const QRegularExpression plainAfterOperator(
        QString::fromUtf8("[-+\u00B7] -\\d|-0(?!\\d)"));
    EXPECT_FALSE(line.contains(bracketedPositive)) << name() << ": " << line.toStdString();
    EXPECT_FALSE(line.contains(bracketedFirst)) << name() << ": " << line.toStdString();
    EXPECT_FALSE(line.contains(plainAfterOperator)) << name() << ": " << line.toStdString();
}

// `name` is called only to report a failure.
template <typename Name>
void expectWorkedOut(const QString& text, long long value, const Name& name) {
    const Loesungsweg weg = loesungsweg(text);
    ASSERT_TRUE(weg.error.isEmpty()) << name() << ": " << weg.error.toStdString();
    EXPECT_EQ(weg.value, value) << name();
    ASSERT_GE(weg.steps.size(), 2) << name();
    EXPECT_EQ(weg.steps.first(), text) << name();
    EXPECT_EQ(weg.steps.last(), QString::number(value)) << name();
    std::optional<Tree> line = readNormal(text);
    ASSERT_TRUE(line) << name();
    for (qsizetype k = 1; k < weg.steps.size(); ++k) {
        const auto where = [&] {
            return name() + " step " + std::to_string(k) + " \"" + weg.steps[k].toStdString() +
                   "\" after \"" + weg.steps[k - 1].toStdString() + "\"";
        };
        ASSERT_FALSE(isValue(*line)) << where() << ": a step after the value";
        const std::optional<Tree> next = readNormal(weg.steps[k]);
        ASSERT_TRUE(next) << where() << ": not a term";
        EXPECT_EQ(reckon(*next, Way::Right), value) << where() << ": the value changed";
        EXPECT_TRUE(*next == nextStep(*line)) << where() << ": not the operation the rules pick";
        expectGeneratorForm(weg.steps[k], where);
        line = next;
    }
    EXPECT_TRUE(isValue(*line)) << name();
}

// The answer each wrong rule gives is diagnosed as exactly the rules that give it. With
// `withValues`, fehlerWert is checked for every rule as well.
template <typename Name>
void expectMistakesNamed(const QString& text, long long value, const Name& name, bool withValues) {
    const auto wrong = wrongValues(text);
    for (std::size_t r = 0; r < wrong.size(); ++r) {
        if (withValues) {
            EXPECT_EQ(fehlerWert(text, ids[r]), wrong[r]) << name() << " " << ids[r].toStdString();
        }
        if (!wrong[r] || *wrong[r] == value) continue;
        QStringList expected;
        bool asked = false; // an answer two rules give is asked for once
        for (std::size_t s = 0; s < wrong.size(); ++s) {
            if (wrong[s] != wrong[r]) continue;
            expected << ids[s];
            asked = asked || s < r;
        }
        if (asked) continue;
        const QString answer = QString::number(*wrong[r]);
        EXPECT_EQ(wahrscheinlicheFehler(text, answer), expected)
            << name() << " answer " << answer.toStdString() << " from " << ids[r].toStdString();
    }
}

struct Box {
    const char* name;
    std::array<bool, 4> boxes;
};

void PrintTo(const Box& b, std::ostream* os) {
    *os << b.name;
}

const Box boxes[] = {
    {"NoBox", {false, false, false, false}},      {"Leicht", {true, false, false, false}},
    {"Schwerer", {false, true, false, false}},    {"NochSchwerer", {false, false, true, false}},
    {"NurPositive", {false, false, false, true}},
};

// Under AddressSanitizer every step is some ten times slower; there a tenth of the terms.
#if defined(__SANITIZE_ADDRESS__)
#define RECHNOLO_FEWER_TERMS
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECHNOLO_FEWER_TERMS
#endif
#endif
#ifdef RECHNOLO_FEWER_TERMS
constexpr int defaultTermsPerBox = 10000;
#else
constexpr int defaultTermsPerBox = 100000;
#endif

// RECHNOLO_TERMS_PER_BOX changes the number (./test.sh --quick takes the first few thousand of
// the same terms).
int termsPerBox() {
    bool given = false;
    const int n = qEnvironmentVariableIntValue("RECHNOLO_TERMS_PER_BOX", &given);
    return given && n > 0 ? n : defaultTermsPerBox;
}

class WorkedOutTerms : public testing::TestWithParam<Box> {};

// Every term a row can show for this box: worked out step by step exactly as the rules pick,
// ending in its value, and every wrong rule's own value named.
TEST_P(WorkedOutTerms, AreWorkedOutAndTheirMistakesNamed) {
    runtime::RandSeed(20261217);
    const int count = termsPerBox();
    for (int i = 0; i < count; ++i) {
        const Term t = nextTask(GetParam().boxes);
        const auto name = [&] { return "\"" + t.text.toStdString() + "\""; };
        expectWorkedOut(t.text, t.value, name);
        expectMistakesNamed(t.text, t.value, name, i % 16 == 0);
        EXPECT_TRUE(wahrscheinlicheFehler(t.text, QString::number(t.value)).isEmpty()) << name();
        EXPECT_TRUE(hinweise(t.text, QString::number(t.value)).isEmpty()) << name();
        if (testing::Test::HasFailure()) return; // one term's report is enough to go on
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, WorkedOutTerms, testing::ValuesIn(boxes),
                         [](const testing::TestParamInfo<Box>& info) {
                             return std::string(info.param.name);
                         });

// Every template with every signed operand negative (and with every one positive): the terms
// with the most brackets and minus signs each template can show.
TEST(WorkedOutTerms, ExtremeOperandsOfEveryTemplate) {
    for (const int sign : {-1, 1}) {
        for (const int magnitude : {1, 5, 10}) {
            Pool zahl{};
            PoolText zahltext;
            for (int k = 1; k <= 21; ++k) {
                const bool signedOperand = k <= 10 || k == 21;
                const int limit = (k >= 7 && k <= 10) || k == 21 ? 5 : 10;
                zahl[k] = signedOperand ? sign * std::min(magnitude, limit) : magnitude;
                const bool bracketed = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
                zahltext[k] = bracketed && zahl[k] < 0 ? QStringLiteral("(%1)").arg(zahl[k])
                                                       : QString::number(zahl[k]);
            }
            for (int n = 1; n <= templateCount; ++n) {
                const Term t = makeTerm(n, zahl, zahltext);
                const auto name = [&] {
                    return "template " + std::to_string(n) + " \"" + t.text.toStdString() + "\"";
                };
                expectWorkedOut(t.text, t.value, name);
                expectMistakesNamed(t.text, t.value, name, true);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hand-worked terms.

// The steps as a pupil writes them: the untouched parts of the term keep their text, irregular
// blanks included; what a step made is written as the generator writes numbers.
TEST(Steps, HandWorkedTerms) {
    const struct {
        const char* term;
        std::vector<const char*> steps;
    } cases[] = {
        {"-3 - (-2) * (-4 - (-1))", {"-3 - (-2) * (-3)", "-3 - 6", "-9"}},
        {"- (5 - 2) * 4", {"-3 * 4", "-12"}},
        {"- (3 - 5) * 4", {"-(-2) * 4", "2 * 4", "8"}},
        {"- (3 - 3) * 4", {"0 * 4", "0"}},
        // Template 7: the bracket inside the bracket first; " - (-2)" keeps its blanks until
        // its own step, which is the first in that bracket.
        {"7 - 2 * ( - (-2) - (1 + 5))",
         {"7 - 2 * ( - (-2) - 6)", "7 - 2 * (2 - 6)", "7 - 2 * (-4)", "7 - (-8)", "15"}},
        {"7 - 2 * ( - 5 - (1 + 5))", {"7 - 2 * ( - 5 - 6)", "7 - 2 * (-11)", "7 - (-22)", "29"}},
        // Template 9: the leading "- (" keeps its blank while the bracket is worked on.
        {"- (4 - (-2) * 3) * (-2) + 5",
         {"- (4 - (-6)) * (-2) + 5", "-10 * (-2) + 5", "20 + 5", "25"}},
        // Template 10: a minus in front of a negative number comes before the product.
        {"-(-3) * 2 + (-(-4) + 1 * 5)",
         {"-(-3) * 2 + (4 + 1 * 5)", "-(-3) * 2 + (4 + 5)", "-(-3) * 2 + 9", "3 * 2 + 9", "6 + 9",
          "15"}},
        // Template 11: brackets in brackets, a negative result first in its bracket.
        {"-((2 - (-3)) * (-2) + 4) * (-3)",
         {"-(5 * (-2) + 4) * (-3)", "-(-10 + 4) * (-3)", "-(-6) * (-3)", "6 * (-3)", "-18"}},
        // Template 12: of two innermost brackets the first.
        {"-(1 - 3) * 2 - (-4) * (5 - (-1))",
         {"-(-2) * 2 - (-4) * (5 - (-1))", "-(-2) * 2 - (-4) * 6", "2 * 2 - (-4) * 6",
          "4 - (-4) * 6", "4 - (-24)", "28"}},
        // Template 4: a negative bracket at the start of the term.
        {"(2 - 5) * (-3) - 1", {"-3 * (-3) - 1", "9 - 1", "8"}},
        // Left to right among "+" and "-".
        {"10 - 2 - 3 + 4", {"8 - 3 + 4", "5 + 4", "9"}},
        {"(2 + 3) * 4 - 5 * 5", {"5 * 4 - 5 * 5", "20 - 5 * 5", "20 - 25", "-5"}},
    };
    for (const auto& c : cases) {
        QStringList expected{term(c.term)};
        for (const char* s : c.steps)
            expected << term(s);
        const Loesungsweg weg = loesungsweg(term(c.term));
        EXPECT_EQ(weg.steps, expected) << c.term;
        EXPECT_EQ(weg.value, expected.last().toLongLong()) << c.term;
        EXPECT_TRUE(weg.error.isEmpty()) << c.term;
    }
}

// Terms the generator never writes, still read: a lone number, a number in brackets, blanks.
TEST(Steps, TermsWithoutAnOperation) {
    const struct {
        const char* term;
        QStringList steps;
        long long value;
    } cases[] = {
        {"5", {"5"}, 5},          {"-5", {"-5"}, -5},           {"(-5)", {"(-5)", "-5"}, -5},
        {" 7 ", {" 7 ", "7"}, 7}, {"-(-5)", {"-(-5)", "5"}, 5},
    };
    for (const auto& c : cases) {
        const Loesungsweg weg = loesungsweg(QString::fromUtf8(c.term));
        EXPECT_TRUE(weg.error.isEmpty()) << c.term;
        EXPECT_EQ(weg.steps, c.steps) << c.term;
        EXPECT_EQ(weg.value, c.value) << c.term;
    }
}

TEST(Spoken, WordsForEveryPartOfTheTerm) {
    const struct {
        const char* term;
        const char* spoken;
    } cases[] = {
        {"-3 - (-2) * 4", "minus 3 minus Klammer auf minus 2 Klammer zu mal 4"},
        {"- (5 - 2) * 4", "minus Klammer auf 5 minus 2 Klammer zu mal 4"},
        {"(2 + 3) * 4 - 5 * 5", "Klammer auf 2 plus 3 Klammer zu mal 4 minus 5 mal 5"},
        {"7 - 2 * ( - (-2) - (1 + 5))",
         "7 minus 2 mal Klammer auf minus Klammer auf minus 2 Klammer zu minus Klammer auf 1 plus "
         "5 Klammer zu Klammer zu"},
        {"100 - 10 * 10", "100 minus 10 mal 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loesungsweg(term(c.term)).spoken, QString::fromUtf8(c.spoken)) << c.term;
}

// For each wrong rule, terms worked by hand the way a pupil holding it works them, with the
// answer that pupil gives and every rule that leads there.
TEST(Mistakes, HandWorkedAnswers) {
    const struct {
        const char* term;
        const char* answer;
        QStringList expected;
    } cases[] = {
        // links-nach-rechts: (1 - 2) * 3 - 4 = -7 for 1 - 2 * 3 - 4 = -9.
        {"1 - 2 * 3 - 4", "-7", {"links-nach-rechts"}},
        // ... in every bracket: 2 - (1 + 2 * 3) = 2 - 9 = -7 instead of -5.
        {"2 - (1 + 2 * 3)", "-7", {"links-nach-rechts"}},
        // plus-vor-minus: 10 - 2 + 3 as 10 - 5 = 5 instead of 11.
        {"10 - 2 + 3", "5", {"plus-vor-minus"}},
        {"(18 - 1 + 5) * 2 - 1", "23", {"plus-vor-minus"}},
        // klammern-uebersehen: 3 - 2 * 4 - 1 = -6 for 3 - 2 * (4 - 1) = -3.
        {"3 - 2 * (4 - 1)", "-6", {"klammern-uebersehen"}},
        // ... the minus in front negates only the 5: -5 - 2 * 4 = -13 for -12.
        {"- (5 - 2) * 4", "-13", {"klammern-uebersehen"}},
        // ... and "(-2)" keeps its brackets: 1 - (-2) * 3 + 1 = 8 for 1 - (-2) * (3 + 1) = 9.
        {"1 - (-2) * (3 + 1)", "8", {"klammern-uebersehen"}},
        // minus-mal-minus: -3 - (-2) * (-3) = -3 - 6 = -9; the pupil takes (-2) * (-3) = -6.
        // Left to right gives the same: (-3 - (-2)) * (-3) = 3.
        {"-3 - (-2) * (-4 - (-1))", "3", {"links-nach-rechts", "minus-mal-minus"}},
        {"1 - (-2) * (-3)", "7", {"minus-mal-minus"}},
        // minus-minus: 5 - (-2) as 5 - 2.
        {"5 - (-2) * 1", "3", {"minus-minus"}},
        // ... and -(-2) * 4 left at -2 * 4 = -8, which is also the other sign of 8.
        {"- (3 - 5) * 4", "-8", {"minus-minus", "vorzeichen"}},
        // vorzeichen alone.
        {"2 * 3 - 1", "-5", {"vorzeichen"}},
        {"(2 - 3) * 4 + 1", "-9", {"klammern-uebersehen"}},
        // Two rules on one answer: 6 - (6 + 1) = -1, the other sign of 1.
        {"6 - 2 * 3 + 1", "-1", {"plus-vor-minus", "vorzeichen"}},
        // An answer no rule gives.
        {"2 * 3 - 1", "4", {}},
        // The right answer names nothing.
        {"2 * 3 - 1", "5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wahrscheinlicheFehler(term(c.term), QString::fromUtf8(c.answer)), c.expected)
            << c.term << " answer " << c.answer;
}

// Only the plain decimal text of a whole number is diagnosed, as the program writes numbers.
TEST(Mistakes, OnlyPlainNumbersAreDiagnosed) {
    const QString t = term("2 * 3 - 1"); // 5; the other sign is -5
    ASSERT_EQ(wahrscheinlicheFehler(t, "-5"), QStringList{"vorzeichen"});
    for (const char* answer : {"-05", " -5", "-5 ", "- 5", "−5", "-5.0", "-5,0", "", "-", "x"})
        EXPECT_TRUE(wahrscheinlicheFehler(t, QString::fromUtf8(answer)).isEmpty()) << answer;
    const QString zero = term("2 * 3 - 6"); // 0: "-0" is not the program's text of any number
    EXPECT_TRUE(wahrscheinlicheFehler(zero, "-0").isEmpty());
    const QString positive = term("2 - 3 * 1"); // -1; the other sign is 1
    ASSERT_EQ(wahrscheinlicheFehler(positive, "1"), QStringList{"vorzeichen"});
    for (const char* answer : {"+1", "01", " 1", "1 ", "1\n"})
        EXPECT_TRUE(wahrscheinlicheFehler(positive, QString::fromUtf8(answer)).isEmpty()) << answer;
    EXPECT_TRUE(wahrscheinlicheFehler(term("2 *"), "1").isEmpty()) << "a term that cannot be read";
}

// Hints: one per named rule in the order of the IDs, a neutral line pointing to the steps when
// none is named, none for a right answer; the verdict is the window's.
TEST(Mistakes, HintsFollowTheNamedRules) {
    EXPECT_EQ(fehlerIds(), ids);
    QStringList hints;
    for (const QString& id : ids) {
        EXPECT_FALSE(hinweis(id).isEmpty()) << id.toStdString();
        EXPECT_FALSE(hints.contains(hinweis(id))) << id.toStdString();
        hints << hinweis(id);
    }
    EXPECT_EQ(hinweis("links-nach-rechts"),
              "Punkt vor Strich: erst malnehmen, dann plus und minus.");
    EXPECT_EQ(hinweis("minus-mal-minus"), "Minus mal Minus ergibt Plus.");
    EXPECT_TRUE(hinweis("punkt-vor-strich").isEmpty());
    EXPECT_TRUE(hinweis("").isEmpty());

    const QString t = term("- (3 - 5) * 4"); // 8
    EXPECT_EQ(hinweise(t, "-8"), QStringList({hinweis("minus-minus"), hinweis("vorzeichen")}));
    EXPECT_TRUE(hinweise(t, "8").isEmpty());
    EXPECT_TRUE(isRightAnswer("8", 8));
    const QStringList neutral = hinweise(t, "7");
    ASSERT_EQ(neutral.size(), 1);
    EXPECT_FALSE(ids.contains(neutral[0]));
    for (const QString& hint : hints)
        EXPECT_NE(neutral[0], hint);
    EXPECT_TRUE(neutral[0].contains("Lösungsweg") || neutral[0].contains("Schritt"));
    // A wrong answer that is not a plain number gets the neutral line, not a rule.
    EXPECT_EQ(hinweise(t, "+8"), neutral);
    EXPECT_EQ(hinweise(t, "-08"), neutral);
    EXPECT_TRUE(hinweise(term("2 *"), "1").isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Text that is no term.

TEST(Parser, ReasonsForTextThatIsNoTerm) {
    const struct {
        const char* text;
        const char* reason; // a part of the German reason
    } cases[] = {
        {"", "leer"},
        {"   ", "leer"},
        {"3 +", "endet zu früh"},
        {"3 + · 4", "Stelle 5 fehlt eine Zahl"},
        {"· 4", "Stelle 1 fehlt eine Zahl"},
        {"+4", "Stelle 1 fehlt eine Zahl"},
        {"3 4", "Vor der Zahl an Stelle 3 fehlt ein Rechenzeichen"},
        {"3 (4 - 1)", "Vor der „(“ an Stelle 3 fehlt ein Rechenzeichen"},
        {"(3 - 1", "„(“ an Stelle 1 wird nicht geschlossen"},
        {"((3 - 1) · 2", "„(“ an Stelle 1 wird nicht geschlossen"},
        {"3 - 1)", "Zur „)“ an Stelle 6 fehlt die „(“"},
        {"()", "Stelle 2 fehlt eine Zahl"},
        {"3 · -2", "negative Zahl nach einem Rechenzeichen steht in Klammern"},
        {"3 - - 2", "negative Zahl nach einem Rechenzeichen steht in Klammern"},
        {"- - 2", "Nach dem Minus an Stelle 1 fehlt eine Zahl"},
        {"-", "Nach dem Minus an Stelle 1 fehlt eine Zahl"},
        {"3 x 4", "Zeichen „x“ an Stelle 3 gehört nicht in einen Term"},
        {"3 * 4", nullptr}, // "*" is not the program's multiplication sign; reason below
        {"3\t- 4", "Stelle 2 steht ein Zeichen, das nicht in einen Term gehört"},
        {"2147483648 - 1", "Zahl „2147483648“ ist zu groß"},
        {"99999999999999999999999 · 2", "ist zu groß"},
        {"65536 · 65536", "Zwischenrechnung wird zu groß"},
        {"2147483647 + 1", "Zwischenrechnung wird zu groß"},
        {"-2147483647 - 1", "Zwischenrechnung wird zu groß"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString reason = c.reason ? QString::fromUtf8(c.reason)
                                        : QStringLiteral("Zeichen „*“ an Stelle 3 gehört nicht");
        const Loesungsweg weg = loesungsweg(text);
        EXPECT_TRUE(weg.error.contains(reason)) << c.text << ": " << weg.error.toStdString();
        EXPECT_TRUE(weg.steps.isEmpty()) << c.text;
        EXPECT_TRUE(weg.spoken.isEmpty()) << c.text;
        EXPECT_TRUE(wahrscheinlicheFehler(text, "1").isEmpty()) << c.text;
        for (const QString& id : ids)
            EXPECT_FALSE(fehlerWert(text, id)) << c.text;
    }
    // The largest numbers still read, and their results in range.
    EXPECT_EQ(loesungsweg("2147483647 - 1").value, 2147483646);
    EXPECT_EQ(loesungsweg("-2147483647 + 0").value, -2147483647);
}

// Long, deep and random text: a reason or a worked solution, never a crash or a hang.
TEST(Parser, LongDeepAndRandomText) {
    const QString deep = QString(20000, u'(') + "1 + 1" + QString(20000, u')');
    EXPECT_TRUE(loesungsweg(deep).error.contains("zu lang"));
    const QString nested = QString(150, u'(') + "1 + 1" + QString(150, u')');
    EXPECT_TRUE(loesungsweg(nested).error.contains("Zu viele Klammern")) << "150 deep";
    const QString fits = QString(90, u'(') + "1 + 1" + QString(90, u')');
    EXPECT_EQ(loesungsweg(fits).value, 2);
    EXPECT_EQ(loesungsweg(fits).steps, QStringList({fits, "2"}));

    QString longSum = "1";
    while (longSum.size() < 990)
        longSum += " + 1";
    const Loesungsweg sum = loesungsweg(longSum);
    EXPECT_TRUE(sum.error.isEmpty());
    EXPECT_EQ(sum.value, (longSum.size() + 3) / 4);
    EXPECT_EQ(sum.steps.size(), sum.value);
    EXPECT_TRUE(loesungsweg(QString(100000, u'7')).error.contains("zu lang"));
    EXPECT_TRUE(loesungsweg(QString(100000, u'-')).error.contains("zu lang"));

    // Random text from the characters of terms: whatever is read is worked out to its value.
    const QString alphabet = term("0123456789 ()+-*-(- ");
    runtime::RandSeed(7);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = runtime::Random(30);
        for (int k = 0; k < length; ++k)
            text += alphabet[runtime::Random(static_cast<int>(alphabet.size()))];
        const Loesungsweg weg = loesungsweg(text);
        if (!weg.error.isEmpty()) continue;
        ASSERT_FALSE(weg.steps.isEmpty()) << text.toStdString();
        EXPECT_EQ(weg.steps.first(), text);
        EXPECT_EQ(weg.steps.last(), QString::number(weg.value)) << text.toStdString();
        for (const QString& line : weg.steps) {
            const std::optional<Tree> t = readNormal(line);
            ASSERT_TRUE(t) << text.toStdString() << " -> " << line.toStdString();
            EXPECT_EQ(reckon(*t, Way::Right), weg.value) << text.toStdString();
        }
        for (const QString& id : ids)
            fehlerWert(text, id);
    }
}

} // namespace
