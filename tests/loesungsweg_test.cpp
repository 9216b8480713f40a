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
#include "utf8_qt.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

using namespace rechnolo;
using namespace rechnolo::tasks;

namespace {

const QChar dot(0x00B7);

// Terms in the tests are written with "*" for the middle dot.
QString term(const char* s) {
    return QString::fromUtf8(s).replace(u'*', dot);
}

// The engine's text is UTF-8; the reference here works on QString.
std::string u8(const QString& s) {
    return s.toStdString();
}
using testsupport::q;

// ---------------------------------------------------------------------------------------------
// The reference: a term as a tree of numbers, negations and brackets (the whole term is a
// bracket too), read by recursive descent.

struct Tree {
    enum Kind { Num, Neg, Br } kind = Num;
    long long value = 0;
    std::vector<Tree> kids;  // Neg: one; Br: the operands
    std::vector<char> ops;   // Br: '+', '-' or '*' before kids[1], kids[2], ...
    std::vector<int> opIds;  // Br: the ids of the operators, once numbered (see number())
    int id = -1;             // Neg, Br: its id, once numbered
    // The same term, whatever the ids.
    bool operator==(const Tree& o) const {
        return kind == o.kind && value == o.value && kids == o.kids && ops == o.ops;
    }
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
        if (!b.opIds.empty()) b.opIds.erase(b.opIds.begin() + static_cast<std::ptrdiff_t>(op));
    }
    normalize(root);
    return root;
}

// ---------------------------------------------------------------------------------------------
// Reckoning under the right rules.

long long reckon(const Tree& t) {
    if (t.kind == Tree::Num) return t.value;
    if (t.kind == Tree::Neg) return -reckon(t.kids[0]);
    // Products first, as terms with the sign before them.
    std::vector<long long> terms{reckon(t.kids[0])};
    std::vector<char> signs{'+'};
    for (std::size_t i = 0; i < t.ops.size(); ++i) {
        const long long v = reckon(t.kids[i + 1]);
        if (t.ops[i] == '*') {
            terms.back() *= v;
        } else {
            terms.push_back(v);
            signs.push_back(t.ops[i]);
        }
    }
    long long r = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i)
        r = signs[i] == '+' ? r + terms[i] : r - terms[i];
    return r;
}

// ---------------------------------------------------------------------------------------------
// The wrong rules at chosen places. Places are named by a key: the id of an operator, of a
// minus in front of something, of a bracket, or `resultKey` for the final result. Each operator,
// minus and bracket of the term read first gets its id, and the steps keep them, so the line on
// which each place is worked can be seen.

constexpr int resultKey = 1 << 20;

void number(Tree& t, int& next) {
    if (t.kind != Tree::Num) t.id = next++;
    t.opIds.clear();
    for (std::size_t i = 0; i < t.ops.size(); ++i)
        t.opIds.push_back(next++);
    for (Tree& kid : t.kids)
        number(kid, next);
}

void collectIds(const Tree& t, std::set<int>& out) {
    if (t.id >= 0) out.insert(t.id);
    out.insert(t.opIds.begin(), t.opIds.end());
    for (const Tree& kid : t.kids)
        collectIds(kid, out);
}

struct RefPlace {
    int key;
    int line; // the step line on which its operation is done
};

// The wrong rules, as the table in the issue of this tool describes them, by ID.
enum class Rule { LeftToRight, PlusFirst, Brackets, MinusTimesMinus, MinusMinus, Sign,
                  TwoMinusPlus, AmountsAdded, MinusTurned, MinusTimesPlus };

const QStringList ids = {"links-nach-rechts", "plus-vor-minus",   "klammern-uebersehen",
                         "minus-mal-minus",   "minus-minus",      "vorzeichen",
                         "zwei-minus-plus",   "betraege-addiert", "minus-umgedreht",
                         "minus-mal-plus"};

// What the pupil makes of a op b (op 'n': the minus in front of a), or nothing where the rule
// leaves that operation alone.
std::optional<long long> slip(Rule rule, char op, long long a, long long b) {
    switch (rule) {
    case Rule::MinusMinus:
        if (op == 'n' && a < 0) return a;
        if (op == '-' && b < 0) return a - std::llabs(b);
        return std::nullopt;
    case Rule::MinusTimesMinus:
        if (op == '*' && a < 0 && b < 0) return -(a * b);
        return std::nullopt;
    case Rule::MinusTimesPlus:
        if (op == '*' && ((a < 0 && b > 0) || (a > 0 && b < 0))) return -(a * b);
        return std::nullopt;
    case Rule::TwoMinusPlus:
        if ((op == '+' && a < 0 && b < 0) || (op == '-' && a < 0 && b > 0))
            return std::llabs(a) + std::llabs(b);
        return std::nullopt;
    case Rule::AmountsAdded: {
        // A sum, or the sum a minus in front of a negative number leaves: a - (-5) is a + 5.
        if (op != '+' && !(op == '-' && b < 0)) return std::nullopt;
        const long long addend = op == '+' ? b : -b;
        if ((a < 0 && addend > 0) || (a > 0 && addend < 0))
            return -(std::llabs(a) + std::llabs(addend));
        return std::nullopt;
    }
    case Rule::MinusTurned:
        if (op == '-' && a >= 0 && a < b) return b - a;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The places of a rule, each with its line, in no particular order.
std::vector<RefPlace> placesOf(const Tree& root, Rule rule) {
    // The line on which each id is gone from the steps.
    std::map<int, int> gone;
    Tree line = root;
    int last = 0; // the line that shows the value
    for (int k = 1; !isValue(line); ++k) {
        last = k;
        std::set<int> before, after;
        collectIds(line, before);
        line = nextStep(line);
        collectIds(line, after);
        for (int id : before)
            if (!after.count(id)) gone[id] = k;
    }
    std::vector<RefPlace> out;
    const auto visit = [&](const auto& self, const Tree& t, bool isRoot) -> void {
        for (const Tree& kid : t.kids)
            self(self, kid, false);
        if (t.kind == Tree::Neg && rule == Rule::MinusMinus) out.push_back({t.id, gone[t.id]});
        if (t.kind == Tree::Br && !isRoot && rule == Rule::Brackets)
            out.push_back({t.id, gone[t.id]});
        if (t.kind != Tree::Br) return;
        bool minusSeen = false;
        for (std::size_t i = 0; i < t.ops.size(); ++i) {
            const char op = t.ops[i];
            const int id = t.opIds[i];
            const bool sum = op == '+' || op == '-';
            switch (rule) {
            case Rule::LeftToRight:
                if (sum && i + 1 < t.ops.size() && t.ops[i + 1] == '*')
                    out.push_back({id, gone[t.opIds[i + 1]]});
                break;
            case Rule::PlusFirst:
                if (op == '+' && minusSeen) out.push_back({id, gone[id]});
                break;
            case Rule::MinusMinus:
            case Rule::MinusTurned:
                if (op == '-') out.push_back({id, gone[id]});
                break;
            case Rule::MinusTimesMinus:
            case Rule::MinusTimesPlus:
                if (op == '*') out.push_back({id, gone[id]});
                break;
            case Rule::TwoMinusPlus:
            case Rule::AmountsAdded:
                if (sum) out.push_back({id, gone[id]});
                break;
            default:
                break;
            }
            if (op == '-') minusSeen = true;
        }
    };
    visit(visit, root, true);
    if (rule == Rule::Sign && last > 0 && !gone.empty()) out.push_back({resultKey, last});
    return out;
}

// The term as the pupil sees it who leaves out the chosen brackets, works the chosen products
// left to right, or adds across the chosen "+" first: rebuilt so that the right rules give what
// that pupil gets.
Tree rebuilt(const Tree& t, Rule rule, const std::set<int>& on) {
    if (t.kind == Tree::Num) return t;
    if (t.kind == Tree::Neg) {
        Tree n = t;
        n.kids[0] = rebuilt(t.kids[0], rule, on);
        return n;
    }
    // The operands with the operator before each; a left-out bracket gives its own.
    std::vector<Tree> kids;
    std::vector<char> ops;
    std::vector<int> opIds;
    const auto add = [&](const auto& self, const Tree& kid, char op, int opId,
                         bool negate) -> void {
        const Tree* bracket = nullptr;
        if (kid.kind == Tree::Br && on.count(kid.id)) bracket = &kid;
        if (kid.kind == Tree::Neg && kid.kids[0].kind == Tree::Br && on.count(kid.kids[0].id)) {
            bracket = &kid.kids[0];
            negate = !negate;
        }
        if (bracket) {
            for (std::size_t i = 0; i < bracket->kids.size(); ++i)
                self(self, bracket->kids[i], i == 0 ? op : bracket->ops[i - 1],
                     i == 0 ? opId : bracket->opIds[i - 1], i == 0 && negate);
            return;
        }
        Tree r = rebuilt(kid, rule, on);
        if (negate) r = Tree{Tree::Neg, 0, {r}, {}, {}, -1};
        if (op) {
            ops.push_back(op);
            opIds.push_back(opId);
        }
        kids.push_back(r);
    };
    for (std::size_t i = 0; i < t.kids.size(); ++i)
        add(add, t.kids[i], i == 0 ? 0 : t.ops[i - 1], i == 0 ? -1 : t.opIds[i - 1], false);

    const auto bracketOf = [](std::vector<Tree> k, std::vector<char> o) {
        Tree b{Tree::Br, 0, std::move(k), std::move(o), {}, -1};
        b.opIds.assign(b.ops.size(), -1);
        return b;
    };
    if (rule == Rule::LeftToRight) {
        // (everything so far, op, first factor) becomes one bracket before the product's "·".
        std::vector<Tree> curKids{kids[0]};
        std::vector<char> curOps;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            curKids.push_back(kids[i + 1]);
            curOps.push_back(ops[i]);
            if (on.count(opIds[i]) && i + 1 < ops.size() && ops[i + 1] == '*') {
                curKids = {bracketOf(curKids, curOps)};
                curOps.clear();
            }
        }
        return bracketOf(curKids, curOps);
    }
    if (rule == Rule::PlusFirst) {
        // Products as brackets of their own, then the chosen "+" join their product to the one
        // before.
        std::vector<Tree> terms;
        std::vector<char> signs;
        std::vector<int> signIds;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            if (i > 0 && ops[i - 1] == '*') {
                Tree& prev = terms.back();
                if (prev.kind != Tree::Br || prev.id != -2) prev = Tree{Tree::Br, 0, {prev}, {}, {}, -2};
                prev.kids.push_back(kids[i]);
                prev.ops.push_back('*');
                prev.opIds.push_back(-1);
                continue;
            }
            terms.push_back(kids[i]);
            if (i > 0) {
                signs.push_back(ops[i - 1]);
                signIds.push_back(opIds[i - 1]);
            }
        }
        std::vector<Tree> groups{terms[0]};
        std::vector<char> groupSigns;
        for (std::size_t j = 1; j < terms.size(); ++j) {
            if (signs[j - 1] == '+' && on.count(signIds[j - 1])) {
                groups.back() = bracketOf({groups.back(), terms[j]}, {'+'});
            } else {
                groups.push_back(terms[j]);
                groupSigns.push_back(signs[j - 1]);
            }
        }
        return bracketOf(groups, groupSigns);
    }
    Tree b = bracketOf(kids, ops);
    b.opIds = opIds;
    b.id = t.id;
    return b;
}

// The value under `rule` at the places `on`, reckoned on the rebuilt term: products left to
// right, then the sums, each operation checked for the rule.
long long reckonAt(const Tree& t, Rule rule, const std::set<int>& on) {
    if (t.kind == Tree::Num) return t.value;
    if (t.kind == Tree::Neg) {
        const long long v = reckonAt(t.kids[0], rule, on);
        if (on.count(t.id))
            if (const auto s = slip(rule, 'n', v, 0)) return *s;
        return -v;
    }
    const auto op = [&](char o, int id, long long a, long long b) {
        if (on.count(id))
            if (const auto s = slip(rule, o, a, b)) return *s;
        return o == '*' ? a * b : o == '+' ? a + b : a - b;
    };
    std::vector<long long> terms{reckonAt(t.kids[0], rule, on)};
    std::vector<char> signs{'+'};
    std::vector<int> signIds{-1};
    for (std::size_t i = 0; i < t.ops.size(); ++i) {
        const long long v = reckonAt(t.kids[i + 1], rule, on);
        if (t.ops[i] == '*') {
            terms.back() = op('*', t.opIds[i], terms.back(), v);
        } else {
            terms.push_back(v);
            signs.push_back(t.ops[i]);
            signIds.push_back(t.opIds[i]);
        }
    }
    long long r = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i)
        r = op(signs[i], signIds[i], r, terms[i]);
    return r;
}

long long valueAt(const Tree& root, Rule rule, const std::set<int>& on) {
    const long long v = reckonAt(rebuilt(root, rule, on), rule, on);
    return on.count(resultKey) ? -v : v;
}

// A term read for the rules: the tree with its ids, its value and each rule's places.
struct Reference {
    Tree tree;
    long long value = 0;
    std::vector<std::vector<RefPlace>> places; // by rule, in the order of `ids`

    explicit Reference(const QString& text) {
        tree = *readNormal(text);
        int next = 0;
        number(tree, next);
        value = reckon(tree);
        for (qsizetype r = 0; r < ids.size(); ++r)
            places.push_back(placesOf(tree, static_cast<Rule>(r)));
    }

    // Every non-empty set of a rule's places (as bit masks), for rules with at most 10.
    template <typename F> void forEachSet(std::size_t r, F f) const {
        const std::vector<RefPlace>& p = places[r];
        if (p.empty() || p.size() > 10) return;
        for (unsigned mask = 1; mask < (1u << p.size()); ++mask) {
            std::set<int> on;
            std::vector<int> lines;
            for (std::size_t k = 0; k < p.size(); ++k)
                if (mask & (1u << k)) {
                    on.insert(p[k].key);
                    lines.push_back(p[k].line);
                }
            f(on, lines, valueAt(tree, static_cast<Rule>(r), on));
        }
    }
};

// What the reference says of one answer for one rule: the fewest places that give it, and of
// the sets of that size the earliest first line; nothing when no set gives it.
struct Explanation {
    std::size_t size;
    int firstLine;
};

// For an answer that is also a slip of the pen only a single place or all the rule's places
// count.
std::optional<Explanation> explain(const Reference& ref, std::size_t r, long long answer,
                                   bool slipToo) {
    std::optional<Explanation> best;
    const std::size_t all = ref.places[r].size();
    ref.forEachSet(r, [&](const std::set<int>&, std::vector<int> lines, long long v) {
        if (v != answer) return;
        if (slipToo && lines.size() > 1 && lines.size() < all) return;
        std::sort(lines.begin(), lines.end());
        const Explanation e{lines.size(), lines.front()};
        if (!best || e.size < best->size || (e.size == best->size && e.firstLine < best->firstLine))
            best = e;
    });
    return best;
}

// Checks the diagnosis of one wrong answer against the reference: exactly the rules that
// explain it are named (an answer that is also a slip of the pen only by a single place or by
// all of a rule's places), in the order of fewest places, earliest first line, the other sign
// after any other rule, table order; each with the set the reference finds; and the step
// reported is the one after the first place, where the pupil had another value than the right
// one.
template <typename Name>
void expectDiagnosis(const Reference& ref, const Rechnung& rechnung, long long answer,
                     const Name& name) {
    const Diagnose d = rechnung.diagnose(std::to_string(answer));
    const bool slipToo = istVersehen(ref.value, answer);
    struct Expected {
        QString id;
        Explanation e;
    };
    std::vector<Expected> expected;
    for (std::size_t r = 0; r < ids.size(); ++r) {
        const std::optional<Explanation> e = explain(ref, r, answer, slipToo);
        if (e) expected.push_back({ids[static_cast<qsizetype>(r)], *e});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        if (a.e.size != b.e.size) return a.e.size < b.e.size;
        if (a.e.firstLine != b.e.firstLine) return a.e.firstLine < b.e.firstLine;
        return a.id != "vorzeichen" && b.id == "vorzeichen";
    });
    QStringList expectedIds;
    for (const Expected& x : expected)
        expectedIds << x.id;
    const auto where = [&] {
        return name() + " answer " + std::to_string(answer) + ": named " +
               q(d.fehler).join(' ').toStdString() + ", expected " +
               expectedIds.join(' ').toStdString();
    };
    ASSERT_EQ(q(d.fehler), expectedIds) << where();
    ASSERT_EQ(d.befunde.size(), expected.size()) << where();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Befund& b = d.befunde[k];
        EXPECT_EQ(b.stellen.size(), expected[k].e.size) << where() << " " << b.id;
        EXPECT_EQ(b.schritt, expected[k].e.firstLine) << where() << " " << b.id;
        // The places found give the answer when the engine applies the rule there.
        EXPECT_EQ(rechnung.wertMit(b.id, b.stellen), answer) << where() << " " << b.id;
    }
    if (expected.empty()) {
        EXPECT_FALSE(d.wo) << where();
        EXPECT_EQ(q(d.hinweise), QStringList{q(neutralerHinweis())}) << where();
    } else {
        ASSERT_TRUE(d.wo) << where();
        // A slip made by all of a rule's places may begin with a place where the rule changes
        // nothing, and a bracket left out inside another left out may change nothing in the
        // sum around it; the step is then a later one.
        const std::size_t all = ref.places[static_cast<std::size_t>(ids.indexOf(expected[0].id))].size();
        if ((slipToo && expected[0].e.size == all && all > 1) ||
            expected[0].id == "klammern-uebersehen")
            EXPECT_GE(d.wo->schritt, expected[0].e.firstLine) << where();
        else
            EXPECT_EQ(d.wo->schritt, expected[0].e.firstLine) << where();
        // What the pupil had there is never what is right there.
        EXPECT_NE(d.wo->hatte, d.wo->richtig) << where() << " " << d.wo->satz;
        EXPECT_EQ(d.hinweise.size(), std::min<std::size_t>(2, expected.size())) << where();
    }
}

// Every answer a set of a rule's places gives, and the slips of the pen of the value.
template <typename Name>
void expectMistakesNamed(const QString& text, const Name& name) {
    const Reference ref(text);
    const Rechnung rechnung(u8(text));
    std::set<long long> answers;
    for (std::size_t r = 0; r < ids.size(); ++r) {
        EXPECT_EQ(rechnung.stellen(u8(ids[static_cast<qsizetype>(r)])).size(), ref.places[r].size())
            << name() << " " << ids[static_cast<qsizetype>(r)].toStdString();
        ref.forEachSet(r, [&](const std::set<int>&, const std::vector<int>&, long long v) {
            if (v != ref.value) answers.insert(v);
        });
    }
    for (const std::int64_t s : versehen(ref.value))
        answers.insert(s);
    // A rule held at every one of its places is always named, also where its answer is a slip.
    for (const QString& id : ids) {
        const std::optional<std::int64_t> v = rechnung.fehlerWert(u8(id));
        if (v && *v != ref.value) {
            EXPECT_TRUE(q(rechnung.diagnose(std::to_string(*v)).fehler).contains(id))
                << name() << " " << id.toStdString() << " at every place gives " << *v;
        }
    }
    for (const long long a : answers) {
        expectDiagnosis(ref, rechnung, a, name);
        if (testing::Test::HasFatalFailure()) return;
    }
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
    const Loesungsweg weg = loesungsweg(u8(text));
    ASSERT_TRUE(weg.error.empty()) << name() << ": " << weg.error;
    EXPECT_EQ(weg.value, value) << name();
    const QStringList steps = q(weg.steps);
    ASSERT_GE(steps.size(), 2) << name();
    EXPECT_EQ(steps.first(), text) << name();
    EXPECT_EQ(steps.last(), QString::number(value)) << name();
    std::optional<Tree> line = readNormal(text);
    ASSERT_TRUE(line) << name();
    for (qsizetype k = 1; k < steps.size(); ++k) {
        const auto where = [&] {
            return name() + " step " + std::to_string(k) + " \"" + steps[k].toStdString() +
                   "\" after \"" + steps[k - 1].toStdString() + "\"";
        };
        ASSERT_FALSE(isValue(*line)) << where() << ": a step after the value";
        const std::optional<Tree> next = readNormal(steps[k]);
        ASSERT_TRUE(next) << where() << ": not a term";
        EXPECT_EQ(reckon(*next), value) << where() << ": the value changed";
        EXPECT_TRUE(*next == nextStep(*line)) << where() << ": not the operation the rules pick";
        expectGeneratorForm(steps[k], where);
        line = next;
    }
    EXPECT_TRUE(isValue(*line)) << name();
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

// The search over every set of places is the costly part: it runs on every tenth term, and on
// every RECHNOLO_MISTAKES_EVERY-th where that is set (./test.sh --quick takes every hundredth).
int mistakesEvery() {
    bool given = false;
    const int n = qEnvironmentVariableIntValue("RECHNOLO_MISTAKES_EVERY", &given);
    return given && n > 0 ? n : 10;
}

class WorkedOutTerms : public testing::TestWithParam<Box> {};

// Every term a row can show for this box: worked out step by step exactly as the rules pick,
// ending in its value, and every wrong rule's own value named.
TEST_P(WorkedOutTerms, AreWorkedOutAndTheirMistakesNamed) {
    runtime::RandSeed(20261217);
    const int count = termsPerBox();
    const int every = mistakesEvery();
    for (int i = 0; i < count; ++i) {
        const Term t = nextTask(GetParam().boxes);
        const auto name = [&] { return "\"" + t.text + "\""; };
        const QString text = QString::fromStdString(t.text);
        expectWorkedOut(text, t.value, name);
        if (i % every == 0) expectMistakesNamed(text, name);
        const Diagnose right = Rechnung(t.text).diagnose(std::to_string(t.value));
        EXPECT_TRUE(right.richtig && right.fehler.empty() && right.hinweise.empty() && !right.wo)
            << name();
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
                zahltext[k] = (bracketed && zahl[k] < 0 ? QStringLiteral("(%1)").arg(zahl[k])
                                                        : QString::number(zahl[k]))
                                  .toStdString();
            }
            for (int n = 1; n <= templateCount; ++n) {
                const Term t = makeTerm(n, zahl, zahltext);
                const auto name = [&] {
                    return "template " + std::to_string(n) + " \"" + t.text + "\"";
                };
                expectWorkedOut(QString::fromStdString(t.text), t.value, name);
                expectMistakesNamed(QString::fromStdString(t.text), name);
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
        const Loesungsweg weg = loesungsweg(u8(term(c.term)));
        EXPECT_EQ(q(weg.steps), expected) << c.term;
        EXPECT_EQ(weg.value, expected.last().toLongLong()) << c.term;
        EXPECT_TRUE(weg.error.empty()) << c.term;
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
        const Loesungsweg weg = loesungsweg(c.term);
        EXPECT_TRUE(weg.error.empty()) << c.term;
        EXPECT_EQ(q(weg.steps), c.steps) << c.term;
        EXPECT_EQ(weg.value, c.value) << c.term;
    }
}

// Teachers type "*" and some texts have "×": both are read as "·", and the steps write "·".
TEST(Parser, KeyboardTimesSigns) {
    for (const char* typed : {"2*3+4", "2 × 3 + 4", "2·3+4"}) {
        const Rechnung r(typed);
        ASSERT_TRUE(r.error().empty()) << typed << ": " << r.error();
        EXPECT_EQ(r.value(), 10) << typed;
        EXPECT_FALSE(q(r.steps()).join(' ').contains(u'*')) << typed;
        EXPECT_FALSE(q(r.steps()).join(' ').contains(QChar(0x00D7))) << typed;
        EXPECT_TRUE(q(r.steps()).first().contains(dot)) << typed;
        EXPECT_EQ(gesprochen(typed), "2 mal 3 plus 4") << typed;
    }
    EXPECT_EQ(Rechnung("-3*(-2)").diagnose("-6").fehler.front(), "minus-mal-minus");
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
        EXPECT_EQ(q(loesungsweg(u8(term(c.term))).spoken), QString::fromUtf8(c.spoken)) << c.term;
}

// Terms worked by hand the way a pupil holding a wrong rule at some places works them: the
// answer, every rule named for it in order, and where the working went wrong.
TEST(Mistakes, HandWorkedAnswers) {
    const struct {
        const char* term;
        const char* answer;
        QStringList expected;
        int step = 0;             // the step of the first named mistake's first place
        const char* sentence = ""; // what the window says about it
    } cases[] = {
        // The examples of the issue this diagnosis answers: - (-6) taken as - 6 at one place,
        // and 10 - (-40) right.
        {"10 - 8 * (-5) - (-6)", "44", {"minus-minus"}, 3, "Hier: 50 - (-6) ergibt 56, nicht 44."},
        // -8 fits minus times plus (2 · (-2) = 4, first) and minus-minus (6 - (-4) = 2).
        {"6 - 2 * (-2) - 10", "-8", {"minus-mal-plus", "minus-minus"}, 1,
         "Hier: 2 · (-2) ergibt -4, nicht 4."},
        // -3 - 3, or -3 + 3 with the amounts added: both at the one place, in table order.
        {"-3 - (-3)", "-6", {"minus-minus", "betraege-addiert"}, 1,
         "Hier: -3 - (-3) ergibt 0, nicht -6."},
        // The four new rules, each at one of its places.
        // (With one operation alone the other sign would tie with them: a "- 1" follows.)
        {"-3 + (-5) - 1", "7", {"zwei-minus-plus"}, 1, "Hier: -3 + (-5) ergibt -8, nicht 8."},
        {"-3 - 5 - 1", "7", {"zwei-minus-plus"}, 1, "Hier: -3 - 5 ergibt -8, nicht 8."},
        {"-9 + 2", "-11", {"betraege-addiert"}, 1, "Hier: -9 + 2 ergibt -7, nicht -11."},
        {"4 + (-9)", "-13", {"betraege-addiert"}, 1, "Hier: 4 + (-9) ergibt -5, nicht -13."},
        // A minus in front of a negative number leaves a sum behind: -3 - (-5) is -3 + 5.
        {"-3 - (-5)", "-8", {"minus-minus", "betraege-addiert"}, 1,
         "Hier: -3 - (-5) ergibt 2, nicht -8."},
        // The specific rule before the other sign, which explains only the sign.
        {"3 - 8", "5", {"minus-umgedreht", "vorzeichen"}, 1, "Hier: 3 - 8 ergibt -5, nicht 5."},
        {"2 * 3 - 8 * 1 - 1", "1", {"minus-umgedreht"}, 3, "Hier: 6 - 8 ergibt -2, nicht 2."},
        {"-3 * 4", "12", {"minus-mal-plus", "vorzeichen"}, 1, "Hier: -3 · 4 ergibt -12, nicht 12."},
        {"-3 * 4 - 1", "11", {"minus-mal-plus"}, 1, "Hier: -3 · 4 ergibt -12, nicht 12."},
        // 6 + (-7), or (-6 + 7) · (-1) left to right: the first product comes first.
        {"(-2) * 3 + 7 * (-1)", "-1", {"minus-mal-plus", "links-nach-rechts"}, 1,
         "Hier: -2 · 3 ergibt -6, nicht 6."},
        // ... the other product at its own place.
        {"(-2) * 3 + 7 * (-1)", "1", {"minus-mal-plus"}, 2, "Hier: 7 · (-1) ergibt -7, nicht 7."},
        // Left to right at one product of two: 1 - 6 - 4 · 5 taken as (1 - 6 - 4) · 5.
        {"1 - 2 * 3 - 4 * 6", "-54", {"links-nach-rechts"}, 2,
         "Hier: 1 - 6 - 4 · 6 ergibt -29, nicht -54."},
        // ... and at both: one rule at two places.
        {"1 - 2 * 3 - 4 * 6", "-42", {"links-nach-rechts"}, 1,
         "Hier: 1 - 2 · 3 - 4 · 6 ergibt -29, nicht -42."},
        // A slip of the pen (-47 is -37 off by 10) is not put down to two places of a rule
        // that has three...
        {"1 - 2 * 3 - 4 * 5 - 6 * 2", "-47", {}},
        // ... unless they are all its places: -35 is -25 off by 10, and left to right at both
        // products.
        {"1 - 2 * 3 - 4 * 5", "-35", {"links-nach-rechts"}, 1,
         "Hier: 1 - 2 · 3 - 4 · 5 ergibt -25, nicht -35."},
        // ... but to one: 5 - 6 taken as 6 - 5 is 2 off.
        {"2 * 3 - 1 - 6 + 1", "2", {"minus-umgedreht"}, 3, "Hier: 5 - 6 ergibt -1, nicht 1."},
        // A bracket left out: the sum that holds it, as the line before shows it.
        {"3 - 2 * (4 - 1)", "-6", {"klammern-uebersehen"}, 1,
         "Hier: 3 - 2 · (4 - 1) ergibt -3, nicht -6."},
        {"- (5 - 2) * 4", "-13", {"klammern-uebersehen"}, 1,
         "Hier: - (5 - 2) · 4 ergibt -12, nicht -13."},
        // Plus before minus at one "+" of two; the sum as the line before the "+" shows it.
        {"10 - 2 + 3 - 1 + 4", "8", {"plus-vor-minus"}, 2,
         "Hier: 8 + 3 - 1 + 4 ergibt 14, nicht 8."},
        // Two rules at one line: the table's order.
        {"-3 - (-2) * (-4 - (-1))", "3", {"links-nach-rechts", "minus-mal-minus"}, 2,
         "Hier: -3 - (-2) · (-3) ergibt -9, nicht 3."},
        // - (-x) taken as - x at both places: -15 is also -5 off by 10, but a rule held at
        // every place is named all the same.
        {"-10 - 4 * (-1) - (-1)", "-15", {"minus-minus", "betraege-addiert"}, 2,
         "Hier: -10 - (-4) ergibt -6, nicht -14."},
        // 4 - (-25) taken as 4 - 25, then the minus in front of the bracket around -21 left
        // out: one line shows both, and the subtraction is worked first.
        {"- (4 - 5 * (-5)) * 1 + (-4)", "-25", {"minus-minus"}, 2,
         "Hier: 4 - (-25) ergibt 29, nicht -21."},
        // The other sign; and a slip of the pen no rule gives.
        {"2 * 3 - 1", "-5", {"vorzeichen"}, 2, "Hier: Das Ergebnis ist 5, nicht -5."},
        {"2 * 3 - 1", "4", {}},
        {"2 * 3 - 1", "5", {}},
        // A term with no operation has no place: nothing is named.
        {"(-5)", "5", {}},
        {"7", "-7", {}},
    };
    for (const auto& c : cases) {
        const Diagnose d = Rechnung(u8(term(c.term))).diagnose(c.answer);
        EXPECT_EQ(q(d.fehler), c.expected) << c.term << " answer " << c.answer;
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(d.wo) << c.term << " answer " << c.answer;
            continue;
        }
        ASSERT_TRUE(d.wo) << c.term << " answer " << c.answer;
        EXPECT_EQ(d.wo->schritt, c.step) << c.term << " answer " << c.answer;
        EXPECT_EQ(q(d.wo->satz), term(c.sentence)) << c.term << " answer " << c.answer;
    }
}

// A rule behind an earlier mistake of the pupil comes first among equally small explanations,
// and its hint and its place with it; it never jumps ahead of an explanation with fewer places.
TEST(Mistakes, EarlierMistakesComeFirst) {
    const Rechnung t(u8(term("6 - 2 * (-2) - 10"))); // 0
    const Diagnose fresh = t.diagnose("-8");
    ASSERT_EQ(q(fresh.fehler).mid(0, 2), QStringList({"minus-mal-plus", "minus-minus"}));
    const Diagnose again = t.diagnose("-8", {"minus-minus"});
    ASSERT_EQ(q(again.fehler).mid(0, 2), QStringList({"minus-minus", "minus-mal-plus"}));
    EXPECT_EQ(q(again.hinweise),
              QStringList({q(hinweis("minus-minus")), q(hinweis("minus-mal-plus"))}));
    ASSERT_TRUE(again.wo);
    EXPECT_EQ(again.wo->schritt, 2);
    EXPECT_EQ(again.wo->satz, "Hier: 6 - (-4) ergibt 10, nicht 2.");
    // An earlier rule that does not explain this answer changes nothing.
    EXPECT_EQ(t.diagnose("-8", {"links-nach-rechts"}).fehler, fresh.fehler);
}

// Each rule alone at all its places, by hand; the value of a rule with no place is the right
// value.
TEST(Mistakes, EachRuleAtAllItsPlaces) {
    const struct {
        const char* term;
        const char* id;
        long long value;
    } cases[] = {
        {"1 - 2 * 3 - 4", "links-nach-rechts", -7},
        {"10 - 2 + 3", "plus-vor-minus", 5},
        {"3 - 2 * (4 - 1)", "klammern-uebersehen", -6},
        {"1 - (-2) * (3 + 1)", "klammern-uebersehen", 8},
        {"1 - (-2) * (-3)", "minus-mal-minus", 7},
        {"- (3 - 5) * 4 - (-1)", "minus-minus", -9},
        {"2 * 3 - 1", "vorzeichen", -5},
        {"-3 + (-5) - 2", "zwei-minus-plus", 6}, // 8 - 2: no two minus after the first place
        {"-9 + 2 + (-1)", "betraege-addiert", -12},
        {"3 - 8 - 9", "minus-umgedreht", 4},     // 5 - 9 = 4: 0 <= 5 < 9
        {"-3 * 4 * (-2)", "minus-mal-plus", 24},
        {"2 * 3", "minus-umgedreht", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rechnung(u8(term(c.term))).fehlerWert(c.id), c.value) << c.term << " " << c.id;
}

// Only the plain decimal text of a whole number is diagnosed, as the program writes numbers.
TEST(Mistakes, OnlyPlainNumbersAreDiagnosed) {
    const Rechnung t(u8(term("2 * 3 - 1"))); // 5; the other sign is -5
    ASSERT_EQ(q(t.diagnose("-5").fehler), QStringList{"vorzeichen"});
    for (const char* answer : {"-05", " -5", "-5 ", "- 5", "−5", "-5.0", "-5,0", "", "-", "x"}) {
        const Diagnose d = t.diagnose(answer);
        EXPECT_TRUE(d.fehler.empty() && !d.wo) << answer;
        EXPECT_EQ(q(d.hinweise), QStringList{q(neutralerHinweis())}) << answer;
    }
    // "-0" is not the program's text of any number.
    EXPECT_TRUE(Rechnung(u8(term("2 * 3 - 6"))).diagnose("-0").fehler.empty());
    const Rechnung positive(u8(term("2 - 3 * 1"))); // -1; the other sign is 1
    // 2 - 3 taken as 3 - 2 gives the other sign too.
    ASSERT_EQ(q(positive.diagnose("1").fehler), QStringList({"minus-umgedreht", "vorzeichen"}));
    for (const char* answer : {"+1", "01", " 1", "1 ", "1\n"})
        EXPECT_TRUE(positive.diagnose(answer).fehler.empty()) << answer;
    const Diagnose unread = Rechnung(u8(term("2 *"))).diagnose("1");
    EXPECT_TRUE(unread.fehler.empty() && unread.hinweise.empty() && !unread.wo);
}

// The table: ten rules with their fixed IDs, each with its own hint, short name and places; the
// window shows the hints of the first two named rules, the neutral line when none is named and
// nothing for a right answer.
TEST(Mistakes, RuleTableAndHints) {
    EXPECT_EQ(q(fehlerIds()), ids);
    QStringList hints, names;
    for (const Regel& r : regeln()) {
        const std::string id = r.id;
        EXPECT_EQ(regel(id), &r);
        for (const char* text : {r.kurzname, r.stellen, r.tut, r.hinweis, r.beispiel})
            EXPECT_GT(std::strlen(text), 3u) << r.id;
        EXPECT_FALSE(hints.contains(q(hinweis(id)))) << r.id;
        EXPECT_FALSE(names.contains(QString::fromUtf8(r.kurzname))) << r.id;
        EXPECT_NE(r.arten, 0u) << r.id;
        // A rule that does arithmetic at its places has it in the table.
        EXPECT_EQ(r.wirkung != nullptr,
                  (r.arten & (Subtraktion | Addition | Produkt | MinusVor)) != 0)
            << r.id;
        hints << q(hinweis(id));
        names << QString::fromUtf8(r.kurzname);
    }
    EXPECT_EQ(hinweis("links-nach-rechts"), "Punkt vor Strich: erst malnehmen, dann plus und minus.");
    EXPECT_EQ(hinweis("minus-mal-minus"), "Minus mal Minus ergibt Plus.");
    EXPECT_EQ(QString::fromUtf8(regel("minus-mal-plus")->kurzname), "Minus mal Plus");
    EXPECT_TRUE(hinweis("punkt-vor-strich").empty());
    EXPECT_FALSE(regel(""));

    const Rechnung t(u8(term("6 - 2 * (-2) - 10"))); // 0
    // Three rules name -4: the hints of the first two.
    const Diagnose d = t.diagnose("-8");
    ASSERT_GE(d.fehler.size(), 2);
    EXPECT_EQ(q(d.hinweise), QStringList({q(hinweis(d.fehler[0])), q(hinweis(d.fehler[1]))}));
    EXPECT_TRUE(t.diagnose("0").hinweise.empty());
    EXPECT_TRUE(t.diagnose("0").richtig);
    EXPECT_EQ(q(t.diagnose("13").hinweise), QStringList{q(neutralerHinweis())});
    EXPECT_FALSE(ids.contains(q(neutralerHinweis())));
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
        {"3\t- 4", "Stelle 2 steht ein Zeichen, das nicht in einen Term gehört"},
        {"2147483648 - 1", "Zahl „2147483648“ ist zu groß"},
        {"99999999999999999999999 · 2", "ist zu groß"},
        {"65536 · 65536", "Zwischenrechnung wird zu groß"},
        {"2147483647 + 1", "Zwischenrechnung wird zu groß"},
        {"-2147483647 - 1", "Zwischenrechnung wird zu groß"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString reason = QString::fromUtf8(c.reason);
        const Loesungsweg weg = loesungsweg(u8(text));
        EXPECT_TRUE(q(weg.error).contains(reason)) << c.text << ": " << weg.error;
        EXPECT_TRUE(weg.steps.empty()) << c.text;
        EXPECT_TRUE(weg.spoken.empty()) << c.text;
        const Rechnung rechnung(u8(text));
        EXPECT_TRUE(rechnung.diagnose("1").fehler.empty()) << c.text;
        EXPECT_FALSE(rechnung.diagnose("1").wo) << c.text;
        for (const QString& id : ids)
            EXPECT_FALSE(rechnung.fehlerWert(u8(id))) << c.text;
    }
    // The largest numbers still read, and their results in range.
    EXPECT_EQ(loesungsweg("2147483647 - 1").value, 2147483646);
    EXPECT_EQ(loesungsweg("-2147483647 + 0").value, -2147483647);
}

// Long, deep and random text: a reason or a worked solution, never a crash or a hang.
TEST(Parser, LongDeepAndRandomText) {
    const QString deep = QString(20000, u'(') + "1 + 1" + QString(20000, u')');
    EXPECT_TRUE(q(loesungsweg(u8(deep)).error).contains("zu lang"));
    const QString nested = QString(150, u'(') + "1 + 1" + QString(150, u')');
    EXPECT_TRUE(q(loesungsweg(u8(nested)).error).contains("Zu viele Klammern")) << "150 deep";
    const QString fits = QString(90, u'(') + "1 + 1" + QString(90, u')');
    EXPECT_EQ(loesungsweg(u8(fits)).value, 2);
    EXPECT_EQ(q(loesungsweg(u8(fits)).steps), QStringList({fits, "2"}));

    QString longSum = "1";
    while (longSum.size() < 990)
        longSum += " + 1";
    const Loesungsweg sum = loesungsweg(u8(longSum));
    EXPECT_TRUE(sum.error.empty());
    EXPECT_EQ(sum.value, (longSum.size() + 3) / 4);
    EXPECT_EQ(sum.steps.size(), sum.value);
    EXPECT_TRUE(q(loesungsweg(u8(QString(100000, u'7'))).error).contains("zu lang"));
    EXPECT_TRUE(q(loesungsweg(u8(QString(100000, u'-'))).error).contains("zu lang"));

    // Random text from the characters of terms: whatever is read is worked out to its value.
    const QString alphabet = term("0123456789 ()+-*-(- ");
    runtime::RandSeed(7);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = runtime::Random(30);
        for (int k = 0; k < length; ++k)
            text += alphabet[runtime::Random(static_cast<int>(alphabet.size()))];
        const Loesungsweg weg = loesungsweg(u8(text));
        if (!weg.error.empty()) continue;
        const QStringList steps = q(weg.steps);
        ASSERT_FALSE(steps.isEmpty()) << text.toStdString();
        EXPECT_EQ(steps.first(), text);
        EXPECT_EQ(steps.last(), QString::number(weg.value)) << text.toStdString();
        for (const QString& line : steps) {
            const std::optional<Tree> t = readNormal(line);
            ASSERT_TRUE(t) << text.toStdString() << " -> " << line.toStdString();
            EXPECT_EQ(reckon(*t), weg.value) << text.toStdString();
        }
        const Rechnung rechnung(u8(text));
        for (const QString& id : ids)
            rechnung.fehlerWert(u8(id));
        rechnung.diagnose(std::to_string(weg.value + 1));
    }
}

} // namespace
