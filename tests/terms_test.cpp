// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The task generator's core: the operand pool, the template choice by difficulty box, the 23
// term templates, and the rechnolo-terms tool that prints generated tasks. Values are checked
// against an evaluator written here, independently of the generator's own table.
#include "run.h"
#include "runtime/runtime.h"
#include "tasks/terms.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

using namespace rechnolo::tasks;

namespace {

const QChar middleDot(0x00B7);

// Operand texts as a row shows them: operands 3..6 and 8..10 can follow an operator, so their
// negative values are bracketed; all others are plain decimal.
PoolText textsOf(const Pool& zahl) {
    PoolText texts;
    for (int k = 1; k <= 21; ++k) {
        const bool bracketed = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
        const QString digits = QString::number(zahl[k]);
        texts[k] =
            (bracketed && zahl[k] < 0 ? QStringLiteral("(%1)").arg(digits) : digits).toStdString();
    }
    return texts;
}

// Reads a term the way a pupil is taught to: brackets first, then "·", then "+" and "-" from
// left to right; a "-" with nothing to its left (at the start or right after "(") negates the
// number or bracket after it. Anything else, such as two signs in a row, makes it malformed.
class Evaluator {
  public:
    static std::optional<long long> evaluate(const QString& text) {
        Evaluator e(text);
        const std::optional<long long> value = e.expression();
        if (!value || e.peek() != QChar()) return std::nullopt;
        return value;
    }

  private:
    explicit Evaluator(const QString& text) : text_(text) {}

    QChar peek() {
        while (pos_ < text_.size() && text_[pos_] == u' ')
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : QChar();
    }

    std::optional<long long> expression() {
        std::optional<long long> value = product(true);
        while (value && (peek() == u'+' || peek() == u'-')) {
            const bool plus = text_[pos_++] == u'+';
            const std::optional<long long> rhs = product(false);
            if (!rhs) return std::nullopt;
            *value += plus ? *rhs : -*rhs;
        }
        return value;
    }

    std::optional<long long> product(bool leading) {
        std::optional<long long> value = factor(leading);
        while (value && peek() == middleDot) {
            ++pos_;
            const std::optional<long long> rhs = factor(false);
            if (!rhs) return std::nullopt;
            *value *= *rhs;
        }
        return value;
    }

    std::optional<long long> factor(bool signAllowed) {
        const QChar c = peek();
        if (c == u'-' && signAllowed) {
            ++pos_;
            const std::optional<long long> value = factor(false);
            return value ? std::optional<long long>(-*value) : std::nullopt;
        }
        if (c == u'(') {
            ++pos_;
            const std::optional<long long> value = expression();
            if (!value || peek() != u')') return std::nullopt;
            ++pos_;
            return value;
        }
        if (!c.isDigit()) return std::nullopt;
        long long value = 0;
        while (pos_ < text_.size() && text_[pos_].isDigit())
            value = 10 * value + text_[pos_++].digitValue();
        return value;
    }

    QString text_;
    qsizetype pos_ = 0;
};

// Whether an operator sign is followed by another, blanks aside.
bool hasDoubleSign(const QString& text) {
    const auto isSign = [](QChar c) { return c == u'+' || c == u'-' || c == middleDot; };
    QString compact = text;
    compact.remove(u' ');
    for (qsizetype i = 1; i < compact.size(); ++i)
        if (isSign(compact[i - 1]) && isSign(compact[i])) return true;
    return false;
}

struct ValueRange {
    int min;
    int max;
};

// The smallest and largest value each template can produce, indexed by template number.
const std::map<int, ValueRange> templateRanges = {
    {1, {-110, 110}},    {2, {-120, 120}},  {3, {-200, 200}},  {4, {-110, 110}},  {5, {-210, 210}},
    {6, {-185, 185}},    {7, {-160, 160}},  {8, {-200, 200}},  {9, {-185, 185}},  {10, {-160, 160}},
    {11, {-1100, 1100}}, {12, {-200, 200}}, {13, {-210, 210}}, {14, {-220, 220}}, {15, {-210, 210}},
    {16, {-220, 220}},   {17, {-199, 98}},  {18, {-99, 98}},   {19, {-109, 97}},  {20, {-199, 98}},
    {21, {-98, 299}},    {22, {-98, 99}},   {23, {-99, 98}},
};

// How each operand is drawn: Random(span) + offset, with a drawn 0 replaced.
struct OperandDraw {
    int first;
    int last;
    int span;
    int offset;
    int zeroBecomes;
};

const OperandDraw operandDraws[] = {
    {1, 6, 20, -10, 10}, {7, 10, 10, -5, 5}, {11, 15, 10, 1, 0},
    {16, 17, 100, 1, 0}, {18, 20, 5, 1, 0},  {21, 21, 10, -5, 5},
};

// The template draw each difficulty box makes: Random(span) + offset.
struct BoxDraw {
    int span;
    int offset;
};

const BoxDraw boxDraws[4] = {{4, 1}, {11, 1}, {12, 5}, {7, 17}};

struct BoxSetting {
    const char* name;
    const char* toolArgument;
    std::array<bool, 4> boxes;
    int firstTemplate;
    int lastTemplate;
};

const BoxSetting boxSettings[] = {
    {"NoBox", "none", {false, false, false, false}, 22, 22},
    {"CheckBox1", "1", {true, false, false, false}, 1, 4},
    {"CheckBox2", "2", {false, true, false, false}, 1, 11},
    {"CheckBox3", "3", {false, false, true, false}, 5, 16},
    {"CheckBox4", "4", {false, false, false, true}, 17, 23},
};

void PrintTo(const BoxSetting& setting, std::ostream* os) {
    *os << setting.name;
}

// The table of difficulties the program, the worksheet and the tools go by holds the same
// templates for the same boxes, and a later ticked box wins there too.
TEST(Difficulties, TheTableIsTheBoxesAndTheirTemplates) {
    ASSERT_EQ(std::size(stufen), std::size(boxSettings));
    for (std::size_t i = 0; i < std::size(boxSettings); ++i) {
        const BoxSetting& setting = boxSettings[i];
        SCOPED_TRACE(setting.name);
        EXPECT_EQ(boxesOf(stufen[i].box), setting.boxes);
        EXPECT_EQ(stufen[i].erste, setting.firstTemplate);
        EXPECT_EQ(stufen[i].letzte, setting.lastTemplate);
        EXPECT_EQ(&stufeVon(setting.boxes), &stufen[i]);
    }
    EXPECT_EQ(stufeVon({true, false, true, false}).box, 3);
    EXPECT_EQ(stufeVon({true, true, true, true}).box, 4);
}

// One generated task, drawn in the program's order: operands, then the template.
struct Generated {
    int templateNumber;
    Pool zahl;
    PoolText zahltext;
    Term term;
};

Generated generate(const std::array<bool, 4>& boxes) {
    Generated g{0, {}, {}, {}};
    drawOperands(g.zahl, g.zahltext);
    g.templateNumber = chooseTemplate(boxes[0], boxes[1], boxes[2], boxes[3]);
    g.term = makeTerm(g.templateNumber, g.zahl, g.zahltext);
    return g;
}

} // namespace

// Every template, with chosen operands, shows exactly its text and computes exactly its value.
TEST(TermTemplates, EachTemplateShowsItsTextAndValue) {
    const struct {
        int templateNumber;
        std::initializer_list<std::pair<int, int>> operands;
        const char16_t* text;
        int value;
    } cases[] = {
        {1, {{1, -3}, {3, -2}, {7, -4}, {8, -1}}, u"-3 - (-2) \u00B7 (-4 - (-1))", -9},
        {2, {{1, 7}, {5, -4}, {3, 6}, {4, -9}}, u"7 - (-4) \u00B7 6 - (-9)", 40},
        {3, {{1, -10}, {5, 3}, {3, -7}, {4, 2}}, u"-10 \u00B7 3 - (-7) \u00B7 2", -16},
        {4, {{7, 2}, {9, -3}, {3, -5}, {4, 8}}, u"(2 - (-3)) \u00B7 (-5) - 8", -33},
        {5,
         {{2, -6}, {3, 4}, {1, 9}, {4, -2}, {5, -7}},
         u"-6 \u00B7 4 - (9 - (-2) \u00B7 (-7))",
         -19},
        {6, {{1, 5}, {9, -2}, {2, -8}, {8, 3}}, u"5 - (-2) \u00B7 (-8 - (-2) \u00B7 3)", 1},
        {7,
         {{1, -1}, {8, -3}, {3, 7}, {2, -4}, {5, -9}},
         u"-1 - (-3) \u00B7 ( - 7 - (-4 + (-9)))",
         17},
        {8,
         {{1, 4}, {7, -5}, {8, 2}, {4, -6}, {5, -10}},
         u"4 \u00B7 (-5 - 2) - (-6) \u00B7 (-10)",
         -88},
        {9,
         {{1, -7}, {10, -4}, {8, 5}, {9, -1}, {5, 3}},
         u"- (-7 - (-4) \u00B7 5) \u00B7 (-1) + 3",
         16},
        {10,
         {{6, -5}, {8, 4}, {3, -8}, {4, 3}, {5, -2}},
         u"-(-5) \u00B7 4 + (-(-8) + 3 \u00B7 (-2))",
         22},
        {11,
         {{7, 5}, {8, -5}, {3, 10}, {4, 10}, {5, -10}},
         u"-((5 - (-5)) \u00B7 10 + 10) \u00B7 (-10)",
         1100},
        {12,
         {{7, -2}, {9, 3}, {5, 6}, {6, -9}, {21, -4}, {10, -1}},
         u"-(-2 - 3) \u00B7 6 - (-9) \u00B7 (-4 - (-1))",
         3},
        {13,
         {{1, 8}, {5, -3}, {3, 5}, {4, -10}, {7, 1}, {8, -5}},
         u"8 - (-3) \u00B7 5 - (-10) \u00B7 (1 - (-5))",
         83},
        {14,
         {{1, -10}, {6, -7}, {7, -5}, {8, 4}, {5, -1}, {3, -6}, {4, -10}},
         u"-10 - (-7) \u00B7 (-5 - 4) - (-1) - (-6) \u00B7 (-10)",
         -132},
        {15,
         {{7, 3}, {8, -2}, {3, -4}, {4, 6}, {5, 7}, {6, -3}},
         u"- (3 - (-2)) \u00B7 (-4) - 6 - 7 \u00B7 (-3)",
         35},
        {16,
         {{1, 2}, {7, -1}, {9, -4}, {5, -8}, {6, 5}, {3, 9}, {4, -3}},
         u"2 - (-1 - (-4)) \u00B7 (-8) - 5 - 9 \u00B7 (-3)",
         48},
        {17, {{16, 37}, {11, 6}, {13, 9}, {17, 81}}, u"37 - 6 \u00B7 9 - 81", -98},
        {18, {{17, 100}, {12, 7}, {18, 2}, {19, 5}}, u"100 - 7 \u00B7 (2 + 5)", 51},
        {19, {{17, 12}, {12, 3}, {18, 4}, {19, 1}, {15, 10}}, u"12 - 3 \u00B7 (4 + 1) - 10", -13},
        {20, {{16, 64}, {11, 2}, {12, 8}, {13, 10}, {14, 3}}, u"64 - 2 \u00B7 8 - 10 \u00B7 3", 18},
        {21, {{20, 3}, {18, 5}, {19, 4}, {14, 7}, {17, 99}}, u"(3 + 5 \u00B7 4) \u00B7 7 - 99", 62},
        {22, {{18, 2}, {19, 3}, {13, 4}, {14, 5}, {15, 5}}, u"(2 + 3) \u00B7 4 - 5 \u00B7 5", -5},
        {23, {{11, 9}, {12, 6}, {13, 2}, {19, 1}, {20, 4}}, u"9 \u00B7 6 - 2 \u00B7 (1 + 4)", 44},
    };
    for (const auto& c : cases) {
        Pool zahl{};
        for (const auto& [k, v] : c.operands)
            zahl[k] = v;
        const Term term = makeTerm(c.templateNumber, zahl, textsOf(zahl));
        const QString expected = QString::fromUtf16(c.text);
        EXPECT_EQ(QString::fromStdString(term.text), expected) << "template " << c.templateNumber;
        EXPECT_EQ(term.value, c.value) << "template " << c.templateNumber;
        EXPECT_EQ(Evaluator::evaluate(expected), c.value)
            << "template " << c.templateNumber << ": the case itself is wrong";
    }
}

TEST(TermTemplates, NumbersOutsideTheTableGiveAnEmptyTerm) {
    Pool zahl{};
    zahl.fill(3);
    const PoolText zahltext = textsOf(zahl);
    for (const int number : {0, -1, 24, 1000}) {
        const Term term = makeTerm(number, zahl, zahltext);
        EXPECT_TRUE(term.text.empty()) << "template " << number;
        EXPECT_EQ(term.value, 0) << "template " << number;
    }
}

// The pool takes 21 draws, k = 1 to 21 in turn, each Random(span) + offset with a 0 replaced,
// and nothing else: the next draw after it is the 22nd of the sequence.
TEST(OperandPool, DrawsOperandsInOrderFromTheirRanges) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        runtime::RandSeed(seed);
        Pool expected{};
        for (const OperandDraw& d : operandDraws) {
            for (int k = d.first; k <= d.last; ++k) {
                expected[k] = runtime::Random(d.span) + d.offset;
                if (expected[k] == 0) expected[k] = d.zeroBecomes;
            }
        }
        const int nextDraw = runtime::Random(1 << 30);

        runtime::RandSeed(seed);
        Pool zahl{};
        PoolText zahltext;
        drawOperands(zahl, zahltext);
        for (int k = 1; k <= 21; ++k)
            ASSERT_EQ(zahl[k], expected[k]) << "seed " << seed << " k " << k;
        ASSERT_EQ(runtime::Random(1 << 30), nextDraw)
            << "seed " << seed << ": not exactly 21 draws";
    }
}

// Over many pools every operand stays in its range, is never 0, takes every value of its range,
// and is shown with brackets exactly where the texts need them.
TEST(OperandPool, OperandsCoverTheirRangesWithoutZero) {
    const struct {
        int first;
        int last;
        int min;
        int max;
    } ranges[] = {{1, 6, -10, 10},  {7, 10, -5, 5}, {11, 15, 1, 10},
                  {16, 17, 1, 100}, {18, 20, 1, 5}, {21, 21, -5, 5}};
    runtime::RandSeed(4711);
    std::array<std::set<int>, 22> seen;
    Pool zahl{};
    PoolText zahltext;
    for (int i = 0; i < 20000; ++i) {
        drawOperands(zahl, zahltext);
        const PoolText expectedTexts = textsOf(zahl);
        for (const auto& r : ranges) {
            for (int k = r.first; k <= r.last; ++k) {
                ASSERT_NE(zahl[k], 0) << "k " << k;
                ASSERT_GE(zahl[k], r.min) << "k " << k;
                ASSERT_LE(zahl[k], r.max) << "k " << k;
                ASSERT_EQ(zahltext[k], expectedTexts[k]) << "k " << k << " value " << zahl[k];
                seen[k].insert(zahl[k]);
            }
        }
    }
    for (const auto& r : ranges) {
        const auto size = static_cast<std::size_t>(r.max - r.min + 1 - (r.min < 0 ? 1 : 0));
        for (int k = r.first; k <= r.last; ++k)
            EXPECT_EQ(seen[k].size(), size) << "k " << k << " misses values of its range";
    }
}

// Each ticked box makes one draw, in box order, and the last one decides; no box, no draw.
TEST(TemplateChoice, OneDrawPerTickedBoxAndTheLastTickedBoxWins) {
    const std::array<bool, 4> combinations[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false},  {false, false, false, true}, {true, false, false, true},
        {false, true, true, false},   {true, false, true, false},  {true, true, true, true},
    };
    for (const auto& boxes : combinations) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            const auto name = testing::Message() << "boxes " << boxes[0] << boxes[1] << boxes[2]
                                                 << boxes[3] << " seed " << seed;
            runtime::RandSeed(seed);
            int expected = 22;
            for (int b = 0; b < 4; ++b)
                if (boxes[b]) expected = runtime::Random(boxDraws[b].span) + boxDraws[b].offset;
            const int nextDraw = runtime::Random(1 << 30);

            runtime::RandSeed(seed);
            ASSERT_EQ(chooseTemplate(boxes[0], boxes[1], boxes[2], boxes[3]), expected) << name;
            ASSERT_EQ(runtime::Random(1 << 30), nextDraw) << name << ": wrong number of draws";
        }
    }
}

class GeneratedTerms : public testing::TestWithParam<BoxSetting> {};

// Rows generated as the program generates them: the text read by the evaluator gives the value,
// only the box's templates occur and all of them do, values stay in their template's range,
// texts are 13 to 49 characters and never show two signs in a row.
TEST_P(GeneratedTerms, TextsMatchValuesAndStayInTheirRanges) {
    const BoxSetting& setting = GetParam();
    runtime::RandSeed(1000 + setting.firstTemplate);
    std::set<int> templatesSeen;
    for (int row = 0; row < 20000; ++row) {
        const Generated g = generate(setting.boxes);
        const QString text = QString::fromStdString(g.term.text);
        const auto name = testing::Message()
                          << "template " << g.templateNumber << " \"" << text.toStdString() << '"';
        ASSERT_GE(g.templateNumber, setting.firstTemplate) << name;
        ASSERT_LE(g.templateNumber, setting.lastTemplate) << name;
        templatesSeen.insert(g.templateNumber);

        ASSERT_EQ(Evaluator::evaluate(text), g.term.value) << name;
        const ValueRange& range = templateRanges.at(g.templateNumber);
        ASSERT_GE(g.term.value, range.min) << name;
        ASSERT_LE(g.term.value, range.max) << name;
        ASSERT_GE(text.size(), 13) << name;
        ASSERT_LE(text.size(), 49) << name;
        ASSERT_FALSE(hasDoubleSign(text)) << name;
    }
    EXPECT_EQ(templatesSeen.size(),
              static_cast<std::size_t>(setting.lastTemplate - setting.firstTemplate + 1));
}

INSTANTIATE_TEST_SUITE_P(Boxes, GeneratedTerms, testing::ValuesIn(boxSettings),
                         [](const testing::TestParamInfo<BoxSetting>& info) {
                             return std::string(info.param.name);
                         });

namespace {

testsupport::RunResult runTool(const QStringList& arguments) {
    return testsupport::run(testsupport::binaryPath("rechnolo-terms"), arguments);
}

} // namespace

class TermsTool : public testing::TestWithParam<BoxSetting> {};

// The tool prints the program's own tasks for a box: one "text<TAB>value" line each, the same
// rows as drawing in-process from the same seed, and the same output for the same seed.
TEST_P(TermsTool, PrintsTheProgramsTasksForTheBox) {
    const BoxSetting& setting = GetParam();
    const int count = 300;
    const QStringList arguments = {
        "--box", setting.toolArgument, "--count", QString::number(count), "--seed", "20250"};
    const testsupport::RunResult run = runTool(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(runTool(arguments).out, run.out) << "same seed, different output";

    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    ASSERT_EQ(lines.size(), count + 1);
    EXPECT_TRUE(lines.last().isEmpty()) << "output must end with a line break";

    runtime::RandSeed(20250);
    for (int i = 0; i < count; ++i) {
        const auto name = testing::Message()
                          << "line " << i + 1 << " \"" << lines[i].toStdString() << '"';
        const QStringList fields = lines[i].split(u'\t');
        ASSERT_EQ(fields.size(), 2) << name;
        bool ok = false;
        const int value = fields[1].toInt(&ok);
        ASSERT_TRUE(ok) << name;
        EXPECT_EQ(fields[1], QString::number(value)) << name;
        EXPECT_EQ(Evaluator::evaluate(fields[0]), value) << name;

        const Generated g = generate(setting.boxes);
        EXPECT_EQ(fields[0], QString::fromStdString(g.term.text)) << name;
        EXPECT_EQ(value, g.term.value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TermsTool, testing::ValuesIn(boxSettings),
                         [](const testing::TestParamInfo<BoxSetting>& info) {
                             return std::string(info.param.name);
                         });

TEST(TermsToolArguments, BadArgumentsGiveUsageAndStatus2) {
    const QStringList cases[] = {
        {},
        {"--box", "1", "--count", "3"},
        {"--box", "5", "--count", "3", "--seed", "1"},
        {"--box", "0", "--count", "3", "--seed", "1"},
        {"--box", "all", "--count", "3", "--seed", "1"},
        {"--box", "2", "--count", "-1", "--seed", "1"},
        {"--box", "2", "--count", "many", "--seed", "1"},
        {"--box", "2", "--count", "3", "--seed", "x"},
        {"--box", "2", "--count", "3", "--seed"},
        {"--box", "2", "--box", "3", "--count", "3", "--seed", "1"},
        {"--box", "2", "--count", "3", "--seed", "1", "--colour", "red"},
    };
    for (const QStringList& arguments : cases) {
        const testsupport::RunResult run = runTool(arguments);
        const auto name = testing::Message() << '"' << arguments.join(u' ').toStdString() << '"';
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_FALSE(run.err.isEmpty()) << name;
        EXPECT_TRUE(run.out.isEmpty()) << name;
        // The reason comes first, after the tool's name, then the way to the help.
        EXPECT_TRUE(run.err.startsWith("rechnolo-terms: ")) << name << run.err.toStdString();
        EXPECT_TRUE(run.errors().contains(QStringLiteral("»rechnolo-terms --help«")))
            << name << run.err.toStdString();
    }
}

// The reason names what is wrong, in German, as rechnolo-blatt does.
TEST(TermsToolArguments, TheReasonNamesTheWrongArgument) {
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"--count", "3", "--seed", "1"}, "rechnolo-terms: »--box« fehlt\n"},
        {{"--box", "5", "--count", "3", "--seed", "1"},
         "rechnolo-terms: --box muss none, 1, 2, 3 oder 4 sein, nicht »5«\n"},
        {{"--box", "2", "--count", "many", "--seed", "1"},
         "rechnolo-terms: --count muss eine ganze Zahl ab 0 sein, nicht »many«\n"},
        {{"--box", "2", "--count", "3", "--seed"}, "rechnolo-terms: »--seed« braucht einen Wert\n"},
        {{"--box", "2", "--box", "3", "--count", "3", "--seed", "1"},
         "rechnolo-terms: »--box« ist doppelt angegeben\n"},
        {{"--box", "2", "--count", "3", "--seed", "1", "--colour", "red"},
         "rechnolo-terms: unbekannte Option »--colour«\n"},
        {{"--box", "2", "--count", "3", "--seed", "1", "red"},
         "rechnolo-terms: unerwartetes Argument »red«\n"},
    };
    for (const auto& c : cases) {
        const testsupport::RunResult run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_TRUE(run.errors().startsWith(QString::fromUtf8(c.reason))) << run.err.toStdString();
    }
}

TEST(TermsToolArguments, HelpIsGermanOnStandardOutput) {
    const testsupport::RunResult run = runTool({"--help"});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.output().startsWith(
        QStringLiteral("Aufruf: rechnolo-terms --box none|1|2|3|4 --count N --seed S\n")))
        << run.out.toStdString();
    for (const char* option : {"--box B", "--count N", "--seed S", "-h, --help"})
        EXPECT_TRUE(run.output().contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(run.err.isEmpty());
}
