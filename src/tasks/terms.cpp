// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/terms.h"

#include "runtime/runtime.h"

#include <string_view>

namespace rechnolo::tasks {

namespace {

// How one group of operands is drawn: Random(span) + offset. A signed range never keeps a 0:
// it becomes span + offset, the one value of the range the draw itself cannot give.
struct OperandRule {
    int first;
    int last;
    int span;
    int offset;
    bool bracketNegative; // the operand can follow an operator, so a negative value needs "()"
};

constexpr OperandRule operandRules[] = {
    {1, 2, 20, -10, false}, {3, 6, 20, -10, true},   {7, 7, 10, -5, false}, {8, 10, 10, -5, true},
    {11, 15, 10, 1, false}, {16, 17, 100, 1, false}, {18, 20, 5, 1, false}, {21, 21, 10, -5, false},
};

// One template: the term's text and its value side by side, so the two cannot drift apart.
// In the pattern, {k} stands for zahltext[k] and '*' for the multiplication sign "·"; every
// other character, each blank included, is shown as written.
struct Template {
    std::string_view pattern;
    std::int32_t (*value)(const Pool& z);
};

constexpr Template templates[templateCount] = {
    {"{1} - {3} * ({7} - {8})", [](const Pool& z) { return z[1] - z[3] * (z[7] - z[8]); }},
    {"{1} - {5} * {3} - {4}", [](const Pool& z) { return z[1] - z[5] * z[3] - z[4]; }},
    {"{1} * {5} - {3} * {4}", [](const Pool& z) { return z[1] * z[5] - z[3] * z[4]; }},
    {"({7} - {9}) * {3} - {4}", [](const Pool& z) { return (z[7] - z[9]) * z[3] - z[4]; }},
    {"{2} * {3} - ({1} - {4} * {5})",
     [](const Pool& z) { return z[2] * z[3] - (z[1] - z[4] * z[5]); }},
    {"{1} - {9} * ({2} - {9} * {8})",
     [](const Pool& z) { return z[1] - z[9] * (z[2] - z[9] * z[8]); }},
    {"{1} - {8} * ( - {3} - ({2} + {5}))",
     [](const Pool& z) { return z[1] - z[8] * (-z[3] - (z[2] + z[5])); }},
    {"{1} * ({7} - {8}) - {4} * {5}",
     [](const Pool& z) { return z[1] * (z[7] - z[8]) - z[4] * z[5]; }},
    {"- ({1} - {10} * {8}) * {9} + {5}",
     [](const Pool& z) { return -(z[1] - z[10] * z[8]) * z[9] + z[5]; }},
    {"-{6} * {8} + (-{3} + {4} * {5})",
     [](const Pool& z) { return -z[6] * z[8] + (-z[3] + z[4] * z[5]); }},
    {"-(({7} - {8}) * {3} + {4}) * {5}",
     [](const Pool& z) { return -((z[7] - z[8]) * z[3] + z[4]) * z[5]; }},
    {"-({7} - {9}) * {5} - {6} * ({21} - {10})",
     [](const Pool& z) { return -(z[7] - z[9]) * z[5] - z[6] * (z[21] - z[10]); }},
    {"{1} - {5} * {3} - {4} * ({7} - {8})",
     [](const Pool& z) { return z[1] - z[5] * z[3] - z[4] * (z[7] - z[8]); }},
    {"{1} - {6} * ({7} - {8}) - {5} - {3} * {4}",
     [](const Pool& z) { return z[1] - z[6] * (z[7] - z[8]) - z[5] - z[3] * z[4]; }},
    {"- ({7} - {8}) * {3} - {4} - {5} * {6}",
     [](const Pool& z) { return -(z[7] - z[8]) * z[3] - z[4] - z[5] * z[6]; }},
    {"{1} - ({7} - {9}) * {5} - {6} - {3} * {4}",
     [](const Pool& z) { return z[1] - (z[7] - z[9]) * z[5] - z[6] - z[3] * z[4]; }},
    {"{16} - {11} * {13} - {17}", [](const Pool& z) { return z[16] - z[11] * z[13] - z[17]; }},
    {"{17} - {12} * ({18} + {19})", [](const Pool& z) { return z[17] - z[12] * (z[18] + z[19]); }},
    {"{17} - {12} * ({18} + {19}) - {15}",
     [](const Pool& z) { return z[17] - z[12] * (z[18] + z[19]) - z[15]; }},
    {"{16} - {11} * {12} - {13} * {14}",
     [](const Pool& z) { return z[16] - z[11] * z[12] - z[13] * z[14]; }},
    {"({20} + {18} * {19}) * {14} - {17}",
     [](const Pool& z) { return (z[20] + z[18] * z[19]) * z[14] - z[17]; }},
    {"({18} + {19}) * {13} - {14} * {15}",
     [](const Pool& z) { return (z[18] + z[19]) * z[13] - z[14] * z[15]; }},
    {"{11} * {12} - {13} * ({19} + {20})",
     [](const Pool& z) { return z[11] * z[12] - z[13] * (z[19] + z[20]); }},
};

std::string expand(std::string_view pattern, const PoolText& zahltext) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{') {
            int k = 0;
            for (++i; pattern[i] != '}'; ++i)
                k = 10 * k + (pattern[i] - '0');
            text += zahltext[k];
        } else if (c == '*') {
            text += "\u00B7";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

void drawOperands(Pool& zahl, PoolText& zahltext) {
    drawOperands(zahl, zahltext, runtime::SharedGenerator());
}

void drawOperands(Pool& zahl, PoolText& zahltext, runtime::Generator& random) {
    for (const OperandRule& rule : operandRules) {
        for (int k = rule.first; k <= rule.last; ++k) {
            zahl[k] = random.below(rule.span) + rule.offset;
            if (zahl[k] == 0) zahl[k] = rule.span + rule.offset;
            const std::string digits = runtime::IntToStr(zahl[k]);
            zahltext[k] = rule.bracketNegative && zahl[k] < 0 ? "(" + digits + ")" : digits;
        }
    }
}

int chooseTemplate(bool box1, bool box2, bool box3, bool box4) {
    return chooseTemplate({box1, box2, box3, box4}, runtime::SharedGenerator());
}

int chooseTemplate(const std::array<bool, 4>& boxes, runtime::Generator& random) {
    // Every ticked box draws, in box order, so that the generator's stream stays what it always
    // was; the draw of the box that wins is the template. No box ticked: its one template.
    const Stufe& stufe = stufeVon(boxes);
    int number = stufe.erste;
    for (const Stufe& s : stufen) {
        if (s.box == 0 || !boxes[static_cast<std::size_t>(s.box - 1)]) continue;
        const int drawn = random.below(s.letzte - s.erste + 1) + s.erste;
        if (&s == &stufe) number = drawn;
    }
    return number;
}

std::pair<int, int> templateRange(const std::array<bool, 4>& boxes) {
    const Stufe& stufe = stufeVon(boxes);
    return {stufe.erste, stufe.letzte};
}

Term makeTerm(int templateNumber, const Pool& zahl, const PoolText& zahltext) {
    if (templateNumber < 1 || templateNumber > templateCount) return Term{std::string(), 0};
    const Template& t = templates[templateNumber - 1];
    return Term{expand(t.pattern, zahltext), t.value(zahl)};
}

Term nextTask(const std::array<bool, 4>& boxes) {
    return nextTask(boxes, runtime::SharedGenerator());
}

Term nextTask(const std::array<bool, 4>& boxes, runtime::Generator& random) {
    Pool zahl{};
    PoolText zahltext;
    drawOperands(zahl, zahltext, random);
    const int number = chooseTemplate(boxes, random);
    return makeTerm(number, zahl, zahltext);
}

} // namespace rechnolo::tasks
