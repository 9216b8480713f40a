// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/loesungsweg.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace rechnolo::tasks {

namespace {

constexpr QChar middleDot(0x00B7);
constexpr QStringView blank = u" "; // before a number a step made, after an operator

// ---------------------------------------------------------------------------------------------
// The term as a tree. Nodes live in one table and refer to each other by index, so the steps can
// replace a part of the term in place. A bracket that holds only a number, such as the "(-2)" an
// operand is written with, is read as that number: it holds no operation and is never a step.
// A minus with nothing to its left in front of a number that is not negative is that number's
// sign; only a minus in front of a negative number or in front of a bracket is a node of its own.

enum class Kind { Number, Negation, Bracket };

struct Item {
    QChar op;           // the operator before the operand; none for the first one
    QStringView opLead; // the blanks before the operator
    QStringView lead;   // the blanks before the operand
    int node = -1;
    int id = -1;        // numbers the items of the term, so places and steps can name them
};

struct Node {
    Kind kind = Kind::Number;
    std::int64_t value = 0;  // Number
    int child = -1;          // Negation: the negative number or the bracket after the minus
    QStringView gap;         // Negation: the blanks between the minus and what it negates
    std::vector<Item> items; // Bracket, and the whole term, which is a bracket without "(" ")"
    QStringView closeLead;   // Bracket: the blanks before ")"; the term: its trailing blanks
    // How the steps print a node: as long as nothing in it was worked out, exactly its text in
    // the term (irregular blanks as they stand); a node that a step made is printed as the
    // generator writes numbers, and a node that holds one is put together from its parts. The
    // texts are views into the term, which outlives the tree.
    QStringView source;
    bool untouched = true;
    bool made = false;
};

using Tree = std::vector<Node>; // the whole term is node 0

// The result of an arithmetic operation; nothing when it leaves the program's range.
using Value = std::optional<std::int64_t>;

Value checked(std::int64_t v) {
    if (v > groessterBetrag || v < -groessterBetrag) return std::nullopt;
    return v;
}
Value add(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_add_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
Value sub(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_sub_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
Value mul(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_mul_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
Value neg(Value a) {
    if (!a) return std::nullopt;
    return -*a; // within range: the range is symmetric
}

// ---------------------------------------------------------------------------------------------
// Reading the term.

class Parser {
  public:
    explicit Parser(const QString& text) : text_(text) {}

    // The tree, or the reason in `error`.
    Tree parse(QString& error) {
        if (text_.size() > laengsterTerm) {
            error =
                QStringLiteral("Der Term ist zu lang (höchstens %1 Zeichen).").arg(laengsterTerm);
            return {};
        }
        if (text_.trimmed().isEmpty()) {
            error = QStringLiteral("Der Term ist leer.");
            return {};
        }
        tree_.reserve(static_cast<std::size_t>(text_.size()) / 2 + 2);
        tree_.emplace_back();
        tree_[0].kind = Kind::Bracket;
        if (!sequence(0, 0)) {
            error = error_;
            return {};
        }
        if (pos_ < text_.size()) {
            error = text_[pos_] == u')'
                        ? QStringLiteral("Zur „)“ an Stelle %1 fehlt die „(“.").arg(pos_ + 1)
                        : unexpected();
            return {};
        }
        tree_[0].source = text_;
        return std::move(tree_);
    }

  private:
    QStringView blanks() {
        const qsizetype from = pos_;
        while (pos_ < text_.size() && text_[pos_] == u' ')
            ++pos_;
        return slice(from);
    }

    // The text from `from` to where the reading stands.
    QStringView slice(qsizetype from) const { return QStringView(text_).mid(from, pos_ - from); }

    QChar peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }

    bool fail(const QString& reason) {
        if (error_.isEmpty()) error_ = reason;
        return false;
    }

    QString unexpected() const {
        if (pos_ >= text_.size()) return QStringLiteral("Der Term endet zu früh.");
        const QChar c = text_[pos_];
        if (c.isDigit())
            return QStringLiteral("Vor der Zahl an Stelle %1 fehlt ein Rechenzeichen.")
                .arg(pos_ + 1);
        if (c == u'(')
            return QStringLiteral("Vor der „(“ an Stelle %1 fehlt ein Rechenzeichen.")
                .arg(pos_ + 1);
        if (c == u'+' || c == u'-' || c == middleDot || c == u')')
            return QStringLiteral("An Stelle %1 fehlt eine Zahl oder eine Klammer.").arg(pos_ + 1);
        if (!c.isPrint() || c == u'\t')
            return QStringLiteral("An Stelle %1 steht ein Zeichen, das nicht in einen Term gehört.")
                .arg(pos_ + 1);
        return QStringLiteral("Das Zeichen „%1“ an Stelle %2 gehört nicht in einen Term.")
            .arg(QString(c))
            .arg(pos_ + 1);
    }

    // The operands and operators of one bracket, or of the whole term, into node `into`.
    bool sequence(int into, int depth) {
        Item first;
        first.id = items_++;
        first.lead = blanks();
        first.node = operand(true, depth);
        if (first.node < 0) return false;
        tree_[into].items.push_back(first);
        for (;;) {
            const QStringView opLead = blanks();
            const QChar c = peek();
            if (c == u'+' || c == u'-' || c == middleDot) {
                ++pos_;
                Item item;
                item.id = items_++;
                item.op = c;
                item.opLead = opLead;
                item.lead = blanks();
                if (peek() == u'-')
                    return fail(QStringLiteral("Eine negative Zahl nach einem Rechenzeichen steht "
                                               "in Klammern, etwa „(-2)“ (Stelle %1).")
                                    .arg(pos_ + 1));
                item.node = operand(false, depth);
                if (item.node < 0) return false;
                tree_[into].items.push_back(item);
            } else if (c == u')' || c.isNull()) {
                tree_[into].closeLead = opLead;
                return true;
            } else {
                return fail(unexpected());
            }
        }
    }

    int addNode(Node node) {
        tree_.push_back(std::move(node));
        return static_cast<int>(tree_.size()) - 1;
    }

    // A number, a bracket or, where `signAllowed`, a minus in front of one of them.
    int operand(bool signAllowed, int depth) {
        const qsizetype start = pos_;
        const QChar c = peek();
        if (c == u'-' && signAllowed) {
            ++pos_;
            const QStringView gap = blanks();
            if (peek() == u'-' || peek() == u'+' || peek() == middleDot || peek().isNull() ||
                peek() == u')') {
                fail(
                    QStringLiteral("Nach dem Minus an Stelle %1 fehlt eine Zahl oder eine Klammer.")
                        .arg(start + 1));
                return -1;
            }
            const int inner = operand(false, depth);
            if (inner < 0) return -1;
            const QStringView source = slice(start);
            Node& n = tree_[inner];
            if (n.kind == Kind::Number && n.value >= 0) {
                // The number's own sign.
                n.value = -n.value;
                n.source = source;
                return inner;
            }
            Node negation;
            negation.kind = Kind::Negation;
            negation.child = inner;
            negation.gap = gap;
            negation.source = source;
            return addNode(negation);
        }
        if (c == u'(') {
            if (depth >= tiefsteKlammer) {
                fail(QStringLiteral("Zu viele Klammern ineinander (höchstens %1).")
                         .arg(tiefsteKlammer));
                return -1;
            }
            ++pos_;
            Node bracket;
            bracket.kind = Kind::Bracket;
            const int index = addNode(bracket);
            if (!sequence(index, depth + 1)) return -1;
            if (peek() != u')') {
                fail(QStringLiteral("Die „(“ an Stelle %1 wird nicht geschlossen.").arg(start + 1));
                return -1;
            }
            ++pos_;
            Node& b = tree_[static_cast<std::size_t>(index)];
            b.source = slice(start);
            if (b.items.size() == 1 && tree_[b.items[0].node].kind == Kind::Number) {
                // Only a number in brackets: that number, written with its brackets.
                Node& number = tree_[b.items[0].node];
                number.source = b.source;
                return b.items[0].node;
            }
            return index;
        }
        if (c.isDigit()) {
            std::int64_t value = 0;
            while (pos_ < text_.size() && text_[pos_].isDigit()) {
                value = 10 * value + text_[pos_].digitValue();
                ++pos_;
                if (value > groessterBetrag) {
                    while (pos_ < text_.size() && text_[pos_].isDigit())
                        ++pos_;
                    fail(QStringLiteral("Die Zahl „%1“ ist zu groß.")
                             .arg(text_.mid(start, pos_ - start)));
                    return -1;
                }
            }
            Node number;
            number.value = value;
            number.source = slice(start);
            return addNode(number);
        }
        fail(unexpected());
        return -1;
    }

  public:
    int items() const { return items_; }

  private:
    const QString& text_;
    qsizetype pos_ = 0;
    int items_ = 0;
    Tree tree_;
    QString error_;
};


// ---------------------------------------------------------------------------------------------
// The wrong rules. Each does its arithmetic at a place from the values the pupil has there; a
// rule that does not change that operation gives nothing, and the right result stands.

using Result = std::optional<std::int64_t>;

Result minusMinus(QChar op, std::int64_t a, std::int64_t b) {
    if (op.isNull()) return a < 0 ? Result(a) : std::nullopt; // -(-3) left at -3
    if (op == u'-' && b < 0) return a + b;                     // 5 - (-2) taken as 5 - 2
    return std::nullopt;
}

Result minusMalMinus(QChar, std::int64_t a, std::int64_t b) {
    return a < 0 && b < 0 ? Result(-(a * b)) : std::nullopt;
}

Result zweiMinusPlus(QChar op, std::int64_t a, std::int64_t b) {
    if (op == u'+' && a < 0 && b < 0) return -(a + b); // -3 + (-5) taken as 8
    if (op == u'-' && a < 0 && b > 0) return -a + b;   // -3 - 5 taken as 8
    return std::nullopt;
}

Result betraegeAddiert(QChar op, std::int64_t a, std::int64_t b) {
    // A minus in front of a negative number leaves a sum behind: -3 - (-5) is -3 + 5.
    if (op == u'-' && b < 0) b = -b;
    else if (op != u'+') return std::nullopt;
    if ((a < 0) == (b < 0) || a == 0 || b == 0) return std::nullopt;
    return -(std::llabs(a) + std::llabs(b)); // -9 + 2 taken as -11
}

Result minusUmgedreht(QChar op, std::int64_t a, std::int64_t b) {
    return op == u'-' && 0 <= a && a < b ? Result(b - a) : std::nullopt; // 3 - 8 taken as 5
}

Result minusMalPlus(QChar, std::int64_t a, std::int64_t b) {
    return (a < 0) != (b < 0) && a != 0 && b != 0 ? Result(std::llabs(a * b)) : std::nullopt;
}

// Adding a rule is one row here. The order is the order in which rules that explain an answer
// equally well are listed.
const std::array<Regel, 10> regelTabelle{{
    {"links-nach-rechts", "Punkt vor Strich",
     "jedes Produkt, das in seiner Klammer oder ganz außen hinter einem „+“ oder „-“ steht",
     "rechnet von links nach rechts: erst das Plus oder Minus vor dem Produkt, dann mal",
     "Punkt vor Strich: erst malnehmen, dann plus und minus.", "1 - 2 · 3 = -1 · 3 = -3",
     PunktNachStrich, nullptr, false},
    {"plus-vor-minus", "Plus und Minus von links nach rechts",
     "jedes „+“, links von dem in derselben Klammer ein „-“ zwischen zwei Zahlen steht",
     "rechnet das Plus vor dem Minus links davon",
     "Plus und Minus sind gleich stark: rechne sie von links nach rechts.",
     "10 - 2 + 3 = 10 - 5 = 5", PlusNachMinus, nullptr, false},
    {"klammern-uebersehen", "Klammern zuerst", "jede Klammer, in der gerechnet wird",
     "lässt die Klammer weg; ein Minus davor gilt nur der ersten Zahl darin",
     "Klammern zuerst: rechne erst aus, was in der Klammer steht.",
     "3 - 2 · (4 - 1) = 3 - 8 - 1 = -6", Klammer, nullptr, false},
    {"minus-mal-minus", "Minus mal Minus", "jedes Produkt zweier negativer Zahlen",
     "nimmt das Produkt negativ", "Minus mal Minus ergibt Plus.", "-2 · (-3) = -6", Produkt,
     minusMalMinus, false},
    {"minus-minus", "Minus vor einer negativen Zahl",
     "jede Subtraktion einer negativen Zahl und jedes Minus vor einer Klammer, deren Wert "
     "negativ ist",
     "zieht nur den Betrag ab oder lässt das Minus vor der Klammer weg",
     "Minus vor einer negativen Zahl ergibt Plus: 5 - (-2) = 7.", "5 - (-2) = 3",
     Subtraktion | MinusVor, minusMinus, false},
    {"vorzeichen", "das Vorzeichen", "das Ergebnis", "schreibt es mit dem anderen Vorzeichen",
     "Die Zahl stimmt, aber das Vorzeichen nicht.", "2 · 3 - 1 = -5", Ergebnis, nullptr, true},
    {"zwei-minus-plus", "Minus plus Minus",
     "jede Summe zweier negativer Zahlen und jede Subtraktion einer positiven Zahl von einer "
     "negativen",
     "nimmt das Ergebnis positiv: -a + (-b) und -a - b als a + b",
     "Zwei Minus beim Plus und Minus ergeben kein Plus: -3 + (-5) = -8 und -3 - 5 = -8.",
     "-3 + (-5) = 8, -3 - 5 = 8", Addition | Subtraktion, zweiMinusPlus, false},
    {"betraege-addiert", "Plus mit einer negativen Zahl",
     "jede Summe einer negativen und einer positiven Zahl, auch die Summe, die ein Minus vor "
     "einer negativen Zahl hinterlässt (-3 - (-5) ist -3 + 5)",
     "addiert die Beträge und behält das Minus",
     "Bei Plus und Minus gemischt ziehst du die kleinere Zahl von der größeren ab: -9 + 2 = -7.",
     "-9 + 2 = -11", Addition | Subtraktion, betraegeAddiert, false},
    {"minus-umgedreht", "kleine minus große Zahl",
     "jede Subtraktion a - b mit 0 ≤ a < b", "rechnet b - a",
     "Ziehst du eine größere Zahl ab, wird das Ergebnis negativ: 3 - 8 = -5.", "3 - 8 = 5",
     Subtraktion, minusUmgedreht, false},
    {"minus-mal-plus", "Minus mal Plus",
     "jedes Produkt einer negativen und einer positiven Zahl", "nimmt das Produkt positiv",
     "Minus mal Plus ergibt Minus: -3 · 4 = -12.", "-3 · 4 = 12", Produkt, minusMalPlus, false},
}};

// ---------------------------------------------------------------------------------------------
// The places of a term.

struct Place {
    Stellenart art;
    int node = -1;     // Klammer, MinusVor: the bracket or the minus; else the bracket holding the item
    int item = -1;     // the item whose operator it is (PunktNachStrich: the product's first factor)
    int lineItem = -1; // the item whose operator shows the result (PunktNachStrich: the first "·")
    int line = 0;      // the step line that shows the result of the operation
    int order = 0;     // when the operation was done; places on one line keep that order
};

// The places each part of the term has, by item id and by node; -1 for none.
struct PlaceIndex {
    std::vector<int> op;      // by item id: the operator before the item (Subtraktion, Addition, Produkt)
    std::vector<int> run;     // by item id: the product starting at the item (PunktNachStrich)
    std::vector<int> plus;    // by item id: PlusNachMinus
    std::vector<int> minus;   // by node: MinusVor
    std::vector<int> bracket; // by node: Klammer
    int result = -1;

    // Sized for a term, with no place yet.
    PlaceIndex(int items = 0, std::size_t nodes = 0)
        : op(static_cast<std::size_t>(items), -1), run(op), plus(op), minus(nodes, -1),
          bracket(minus) {}
};

// ---------------------------------------------------------------------------------------------
// The value as a pupil reckons it who applies one rule at some of its places and works right
// everywhere else. With no rule this is the right value. Recursion is as deep as the brackets,
// which the parser bounds.

// A bracket's operators and operands; few enough in the generator's terms to stay on the stack.
using Ops = QVarLengthArray<QChar, 16>;
using Values = QVarLengthArray<Value, 16>;
using Ids = QVarLengthArray<int, 16>;

class Reckoner {
  public:
    Reckoner(const Tree& tree, const PlaceIndex& places, const Regel* rule,
             const std::uint8_t* active)
        : tree_(tree), places_(places), rule_(rule), active_(active) {}

    static Value rightOf(QChar op, Value a, Value b) { return right(op, a, b); }

    Value node(int index) {
        const Node& n = tree_[static_cast<std::size_t>(index)];
        switch (n.kind) {
        case Kind::Number:
            return n.value;
        case Kind::Negation: {
            const Value v = node(n.child);
            if (v && on(places_.minus[static_cast<std::size_t>(index)]) && rule_->wirkung)
                if (const Result r = rule_->wirkung(QChar(), *v, 0)) return checked(*r);
            return neg(v);
        }
        case Kind::Bracket: {
            Ops ops;
            Values values;
            Ids ids;
            for (const Item& item : n.items)
                collect(item.node, item.op, item.id, false, ops, values, ids);
            return sequence(ops, values, ids);
        }
        }
        return std::nullopt;
    }

    // The whole term, with the final result's place.
    Value whole() {
        const Value v = node(0);
        if (v && *v != 0 && on(places_.result)) return -*v;
        return v;
    }

  private:
    bool on(int place) const { return place >= 0 && active_ && active_[place]; }

    // One operand of a bracket; a bracket the pupil leaves out gives its own operands instead,
    // the first of them with the operator before the bracket and the minus in front of it.
    void collect(int index, QChar op, int id, bool negate, Ops& ops, Values& values, Ids& ids) {
        const Node& n = tree_[static_cast<std::size_t>(index)];
        if (n.kind == Kind::Bracket && on(places_.bracket[static_cast<std::size_t>(index)])) {
            for (std::size_t i = 0; i < n.items.size(); ++i)
                collect(n.items[i].node, i == 0 ? op : n.items[i].op, i == 0 ? id : n.items[i].id,
                        i == 0 && negate, ops, values, ids);
            return;
        }
        if (n.kind == Kind::Negation &&
            tree_[static_cast<std::size_t>(n.child)].kind == Kind::Bracket &&
            on(places_.bracket[static_cast<std::size_t>(n.child)])) {
            collect(n.child, op, id, !negate, ops, values, ids);
            return;
        }
        const Value v = node(index);
        ops.push_back(op);
        values.push_back(negate ? neg(v) : v);
        ids.push_back(id);
    }

  private:
    static Value right(QChar op, Value a, Value b) {
        return op == middleDot ? mul(a, b) : op == u'+' ? add(a, b) : sub(a, b);
    }

    // a op b at the place `place`, where the rule may change it.
    Value operation(QChar op, Value a, Value b, int place) const {
        if (a && b && on(place) && rule_->wirkung)
            if (const Result r = rule_->wirkung(op, *a, *b)) return checked(*r);
        return right(op, a, b);
    }

    int placeOf(const std::vector<int>& table, int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < table.size()
                   ? table[static_cast<std::size_t>(id)]
                   : -1;
    }

    // Products first, each finished where a "+" or "-" or the end comes, then the sums from the
    // left. A product the pupil works left to right takes what stands before it along; a "+" the
    // pupil works first joins its product to the group before it.
    Value sequence(const Ops& ops, const Values& values, const Ids& ids) const {
        const qsizetype n = values.size();
        Value done;          // everything finished so far
        Value group;         // the group being added up: one product, or more where plus comes first
        QChar groupOp;       // the operator in front of that group; none for the first
        int groupPlace = -1; // the place of that operator
        bool open = false;   // a group is being added up
        const auto close = [&] {
            if (!open) return;
            done = groupOp.isNull() ? group : operation(groupOp, done, group, groupPlace);
            open = false;
        };
        for (qsizetype s = 0; s < n;) {
            qsizetype e = s + 1;
            while (e < n && ops[e] == middleDot)
                ++e;
            if (s > 0 && e - s > 1 && on(placeOf(places_.run, ids[s]))) {
                // Left to right: (done - a) · b · c.
                close();
                Value x = right(ops[s], done, values[s]);
                for (qsizetype j = s + 1; j < e; ++j)
                    x = mul(x, values[j]);
                done = x;
                s = e;
                continue;
            }
            Value product = values[s];
            for (qsizetype j = s + 1; j < e; ++j)
                product = operation(middleDot, product, values[j], placeOf(places_.op, ids[j]));
            if (open && ops[s] == u'+' && on(placeOf(places_.plus, ids[s]))) {
                group = add(group, product);
            } else {
                close();
                group = product;
                groupOp = s == 0 ? QChar() : ops[s];
                groupPlace = s == 0 ? -1 : placeOf(places_.op, ids[s]);
                open = true;
            }
            s = e;
        }
        close();
        return done;
    }

    const Tree& tree_;
    const PlaceIndex& places_;
    const Regel* rule_;
    const std::uint8_t* active_;
};

// ---------------------------------------------------------------------------------------------
// The steps. Each line is the term with one more operation done. What no step has touched keeps
// its text, irregular blanks included, so the pupil finds the term's own pieces again; a number
// a step made stands with one blank after an operator and none at the start or after "(", and
// is written as the generator writes operands ("(-3)" after an operator or a minus, "-3"
// elsewhere). A minus in front of a bracket that comes out 0 is dropped with the bracket, as the
// program never writes "-0".

// What the steps did, for the places: the line on which each operation shows its result and
// the right values it was done on.
struct Trace {
    std::vector<int> itemStep;            // by item id: the line of the operator before the item
    std::vector<std::int64_t> itemLeft;   // by item id: the operands of that operator
    std::vector<std::int64_t> itemRight;
    std::vector<int> nodeStep;            // by node: the line where a bracket goes or a minus is done
    std::vector<std::int64_t> negOperand; // by node: what a minus with nothing to its left negated
    // The order in which the operations were done, by item id and by node. One line can do
    // several: its operation, then the brackets it leaves holding one number and a minus in front
    // of such a bracket, from the inside out.
    std::vector<int> itemOrder;
    std::vector<int> nodeOrder;
    int done = 0;
};

class Worker {
  public:
    // With a trace, the lines the operations were done on are written into it.
    Worker(Tree tree, Trace* trace) : tree_(std::move(tree)), trace_(trace) {
        if (!trace_) return;
        trace_->nodeStep.assign(tree_.size(), 0);
        trace_->negOperand.assign(tree_.size(), 0);
        trace_->nodeOrder.assign(tree_.size(), 0);
    }

    // The next line, or false when the term is down to its value. `overflow` is set when the
    // operation leaves the program's range.
    bool step(bool& overflow) {
        std::vector<int> path{0};
        if (!innermost(0, path)) path = {0};
        const int target = path.back();
        if (target == 0 && tree_[0].items.size() == 1 &&
            tree_[tree_[0].items[0].node].kind == Kind::Number)
            return false;
        for (int p : path)
            tree_[p].untouched = false;

        std::vector<Item>& items = tree_[target].items;
        Value result;
        std::size_t at = items.size();
        // A minus in front of a negative number.
        for (std::size_t i = 0; i < items.size() && at == items.size(); ++i)
            if (tree_[items[i].node].kind == Kind::Negation) at = i;
        ++line_;
        if (at < items.size()) {
            const std::int64_t negated = tree_[tree_[items[at].node].child].value;
            result = neg(negated);
            noteNode(items[at].node, negated);
        } else {
            // Else the first "·", else the first "+" or "-".
            std::size_t op = 0;
            for (std::size_t i = 1; i < items.size() && op == 0; ++i)
                if (items[i].op == middleDot) op = i;
            if (op == 0) op = 1;
            const Value a = tree_[items[op - 1].node].value;
            const Value b2 = tree_[items[op].node].value;
            result = items[op].op == middleDot ? mul(a, b2)
                     : items[op].op == u'+'    ? add(a, b2)
                                               : sub(a, b2);
            if (trace_ && a && b2) {
                const auto id = static_cast<std::size_t>(items[op].id);
                trace_->itemStep[id] = line_;
                trace_->itemOrder[id] = ++trace_->done;
                trace_->itemLeft[id] = *a;
                trace_->itemRight[id] = *b2;
            }
            at = op - 1;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(op));
        }
        if (!result) {
            overflow = true;
            return false;
        }
        const int made = madeNumber(*result);
        tree_[target].items[at].node = made;
        tree_[target].items[at].lead = at == 0 ? QStringView() : blank;
        dissolve(path);
        return true;
    }

    QString print() const { return print(0, false); }
    // One node as the line made last shows it: a bracket with its "(" ")".
    QString print(int index) const { return print(index, false); }

  private:
    void noteNode(int index, std::int64_t negated = 0) {
        if (!trace_ || static_cast<std::size_t>(index) >= trace_->nodeStep.size()) return;
        trace_->nodeStep[static_cast<std::size_t>(index)] = line_;
        trace_->nodeOrder[static_cast<std::size_t>(index)] = ++trace_->done;
        trace_->negOperand[static_cast<std::size_t>(index)] = negated;
    }

    // The first bracket, by its "(", that holds an operation and no bracket that does; the path
    // to it from the whole term. False when no bracket holds an operation.
    bool innermost(int index, std::vector<int>& path) const {
        const Node& n = tree_[index];
        if (n.kind == Kind::Negation) {
            path.push_back(n.child);
            if (innermost(n.child, path)) return true;
            path.pop_back();
            return false;
        }
        if (n.kind != Kind::Bracket) return false;
        for (const Item& item : n.items) {
            path.push_back(item.node);
            if (innermost(item.node, path)) return true;
            path.pop_back();
        }
        if (index == 0) return false;
        return true; // a bracket that holds an operation and, as its items show, no other
    }

    int madeNumber(std::int64_t value) {
        Node n;
        n.value = value;
        n.untouched = false;
        n.made = true;
        tree_.push_back(n);
        return static_cast<int>(tree_.size()) - 1;
    }

    // Replaces node `from` with node `to` in `parent`.
    void replace(int parent, int from, int to) {
        Node& p = tree_[parent];
        if (p.kind == Kind::Negation) {
            p.child = to;
            return;
        }
        for (std::size_t i = 0; i < p.items.size(); ++i)
            if (p.items[i].node == from) {
                p.items[i].node = to;
                p.items[i].lead = i == 0 ? QStringView() : blank;
            }
    }

    // A bracket left holding one number disappears in the same step, and so on outwards. A
    // positive number takes a minus in front of the bracket as its sign; a negative one stays
    // behind that minus, in brackets; zero drops the minus, as the program never writes "-0".
    void dissolve(const std::vector<int>& path) {
        for (std::size_t k = path.size() - 1; k > 0; --k) {
            const int index = path[k];
            const Node& b = tree_[index];
            if (b.kind != Kind::Bracket || b.items.size() != 1) return;
            const Node& inner = tree_[b.items[0].node];
            if (inner.kind != Kind::Number) return;
            const std::int64_t v = inner.value;
            const int number = b.items[0].node;
            const int parent = path[k - 1];
            noteNode(index);
            if (tree_[parent].kind == Kind::Negation) {
                Node& negation = tree_[parent];
                if (v < 0) {
                    negation.child = number;
                    negation.made = true;
                    return; // the minus still has to be worked out
                }
                noteNode(parent, v);
                const int signedNumber = madeNumber(-v);
                replace(path[k - 2], parent, signedNumber);
                --k; // the negation is gone with its bracket
                if (k == 0) return;
                continue;
            }
            replace(parent, index, number);
        }
    }

    // `afterOperator`: the node follows an operator or a minus, so a negative number made by a
    // step is written in brackets, as the generator writes its operands.
    QString print(int index, bool afterOperator) const {
        const Node& n = tree_[index];
        if (n.untouched) return n.source.toString();
        switch (n.kind) {
        case Kind::Number: {
            const QString digits = QString::number(n.value);
            return afterOperator && n.value < 0 ? QStringLiteral("(%1)").arg(digits) : digits;
        }
        case Kind::Negation: {
            QString text(1, u'-');
            if (!n.made) text += n.gap;
            return text + print(n.child, true);
        }
        case Kind::Bracket: {
            QString text = index == 0 ? QString() : QStringLiteral("(");
            for (std::size_t i = 0; i < n.items.size(); ++i) {
                const Item& item = n.items[i];
                if (i > 0) {
                    text += item.opLead;
                    text += item.op;
                }
                text += item.lead;
                text += print(item.node, i > 0);
            }
            text += n.closeLead;
            if (index != 0) text += QLatin1Char(')');
            return text;
        }
        }
        return {};
    }

    Tree tree_;
    Trace* trace_;
    int line_ = 0; // the line the next step writes is line_ + 1
};

// ---------------------------------------------------------------------------------------------

QString spokenForm(const QString& term) {
    QStringList words;
    for (qsizetype i = 0; i < term.size();) {
        const QChar c = term[i];
        if (c.isDigit()) {
            qsizetype end = i;
            while (end < term.size() && term[end].isDigit())
                ++end;
            // Leading zeros are not spoken; the parser has already bounded the number.
            words << QString::number(term.mid(i, end - i).toLongLong());
            i = end;
            continue;
        }
        if (c == u'(')
            words << QStringLiteral("Klammer auf");
        else if (c == u')')
            words << QStringLiteral("Klammer zu");
        else if (c == middleDot)
            words << QStringLiteral("mal");
        else if (c == u'+')
            words << QStringLiteral("plus");
        else if (c == u'-')
            words << QStringLiteral("minus");
        ++i;
    }
    return words.join(QLatin1Char(' '));
}

// A keyboard's "*" and the sign "×" are read as the program's "·", and written as it; one
// character for one, so a reason still names the place the typist sees.
QString timesSigns(QString text) {
    for (QChar& c : text)
        if (c == u'*' || c == QChar(0x00D7)) c = middleDot;
    return text;
}

// The answer as the program writes numbers: no "+", no leading zero, no blank, no "-0".
std::optional<std::int64_t> plainNumber(const QString& answer) {
    static const QRegularExpression plain(QStringLiteral("\\A(?:0|-?[1-9][0-9]{0,9})\\z"));
    if (!plain.match(answer).hasMatch()) return std::nullopt;
    return answer.toLongLong();
}

// A number as the generator writes an operand after an operator: negative ones in brackets.
QString operand(std::int64_t v) {
    return v < 0 ? QStringLiteral("(%1)").arg(v) : QString::number(v);
}

QString opText(QChar op) {
    return QLatin1Char(' ') + op + QLatin1Char(' ');
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct Rechnung::Data {
    QString term;
    QString error;
    std::int64_t value = 0;
    QStringList steps;
    Tree tree;
    Trace trace;
    std::vector<Place> places; // in the order of the steps
    PlaceIndex index;          // into places
    std::vector<int> holder;   // by node: the nearest bracket around it; node 0 is the whole term
    std::array<std::vector<int>, regelTabelle.size()> ofRule; // each rule's places, in order

    explicit Data(const QString& text);
    void findHolders(int index, int bracket);
    void makePlaces(int items);
    Value reckon(const Regel* rule, const std::uint8_t* active) const {
        return Reckoner(tree, index, rule, active).whole();
    }
    Abweichung where(const Regel& rule, const std::vector<int>& set) const;
    Abweichung at(const Regel& rule, const std::vector<int>& set, int place) const;
};

Rechnung::Data::Data(const QString& text) : term(timesSigns(text)) {
    Parser parser(term);
    tree = parser.parse(error);
    if (!error.isEmpty()) return;
    holder.assign(tree.size(), 0);
    findHolders(0, 0);
    makePlaces(parser.items());
    const Value v = reckon(nullptr, nullptr);
    const auto tooLarge = [this] {
        error = QStringLiteral("Eine Zwischenrechnung wird zu groß.");
        tree.clear();
        places.clear();
        steps.clear();
    };
    if (!v) {
        tooLarge();
        return;
    }
    value = *v;

    trace.itemStep.assign(static_cast<std::size_t>(parser.items()), 0);
    trace.itemLeft.assign(static_cast<std::size_t>(parser.items()), 0);
    trace.itemRight.assign(static_cast<std::size_t>(parser.items()), 0);
    trace.itemOrder.assign(static_cast<std::size_t>(parser.items()), 0);
    steps << term;
    Worker worker(tree, &trace);
    bool overflow = false;
    while (worker.step(overflow))
        steps << worker.print();
    if (overflow) {
        tooLarge();
        return;
    }
    // A term that is only a number in brackets or with blanks around it needs no operation, but
    // the last line is still the value.
    const QString valueText = QString::number(value);
    if (steps.last() != valueText) steps << valueText;

    // Each place's line, now that the steps are known; then the places in the order of the steps.
    for (Place& p : places) {
        const auto item = static_cast<std::size_t>(p.lineItem);
        switch (p.art) {
        case Subtraktion:
        case Addition:
        case Produkt:
        case PlusNachMinus:
        case PunktNachStrich:
            p.line = trace.itemStep[item];
            p.order = trace.itemOrder[item];
            break;
        case MinusVor:
        case Klammer:
            p.line = trace.nodeStep[static_cast<std::size_t>(p.node)];
            p.order = trace.nodeOrder[static_cast<std::size_t>(p.node)];
            break;
        case Ergebnis:
            p.line = static_cast<int>(steps.size()) - 1;
            p.order = trace.done + 1;
            break;
        }
    }
    // In the order the operations are done: "- (4 - (-25))" subtracts before the minus in front
    // of the bracket, though one line shows both.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.order < b.order; });
    index = PlaceIndex(parser.items(), tree.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& p = places[k];
        const int id = static_cast<int>(k);
        switch (p.art) {
        case Subtraktion:
        case Addition:
        case Produkt:
            index.op[static_cast<std::size_t>(p.item)] = id;
            break;
        case PunktNachStrich:
            index.run[static_cast<std::size_t>(p.item)] = id;
            break;
        case PlusNachMinus:
            index.plus[static_cast<std::size_t>(p.item)] = id;
            break;
        case MinusVor:
            index.minus[static_cast<std::size_t>(p.node)] = id;
            break;
        case Klammer:
            index.bracket[static_cast<std::size_t>(p.node)] = id;
            break;
        case Ergebnis:
            index.result = id;
            break;
        }
        for (std::size_t r = 0; r < regelTabelle.size(); ++r)
            if (regelTabelle[r].arten & p.art) ofRule[r].push_back(id);
    }
}

void Rechnung::Data::findHolders(int index, int bracket) {
    const Node& n = tree[static_cast<std::size_t>(index)];
    holder[static_cast<std::size_t>(index)] = bracket;
    if (n.kind == Kind::Negation) findHolders(n.child, bracket);
    if (n.kind == Kind::Bracket)
        for (const Item& item : n.items)
            findHolders(item.node, index);
}

// Every place of the term; their lines come with the steps. While the lines are not known the
// places are indexed by their making, so the right value can already be reckoned.
void Rechnung::Data::makePlaces(int items) {
    index = PlaceIndex(items, tree.size());
    bool anyOperation = false;
    const auto add = [&](Stellenart art, int node, int item, int lineItem = -1) {
        places.push_back(Place{art, node, item, lineItem < 0 ? item : lineItem, 0});
        anyOperation = true;
    };
    // From the whole term down: the parser leaves the brackets around a lone number behind,
    // unreached, and they are no places.
    const auto visit = [&](const auto& self, int node) -> void {
        const Node& n = tree[static_cast<std::size_t>(node)];
        if (n.kind == Kind::Negation) {
            add(MinusVor, node, -1);
            self(self, n.child);
        }
        if (n.kind != Kind::Bracket) return;
        if (node != 0) add(Klammer, node, -1);
        bool minusBefore = false;
        for (std::size_t i = 0; i < n.items.size(); ++i) {
            const Item& item = n.items[i];
            self(self, item.node);
            if (i == 0) continue;
            add(item.op == middleDot ? Produkt : item.op == u'+' ? Addition : Subtraktion, node,
                item.id);
            const bool product = i + 1 < n.items.size() && n.items[i + 1].op == middleDot;
            // A product is known by its first factor; its line is that of its first "·".
            if (item.op != middleDot && product)
                add(PunktNachStrich, node, item.id, n.items[i + 1].id);
            if (item.op == u'+' && minusBefore) add(PlusNachMinus, node, item.id);
            if (item.op == u'-') minusBefore = true;
        }
    };
    visit(visit, 0);
    if (anyOperation) add(Ergebnis, 0, -1);
    // Only the parse-time index; the final one is made once the places are in step order.
}

Abweichung Rechnung::Data::where(const Regel& rule, const std::vector<int>& set) const {
    // The first place at which the pupil's working leaves the right one. A set of every place of
    // a rule may hold places where the rule changes nothing, such as a minus in front of a
    // bracket whose value is positive; up to the first place that changes something the pupil
    // works right, so that place's operands are the right ones. A bracket left out inside
    // another that is left out too may change nothing in the sum around it: the outer one shows
    // the difference.
    for (const int place : set) {
        Abweichung a = at(rule, set, place);
        if (a.hatte != a.richtig) return a;
    }
    return at(rule, set, set.front());
}

Abweichung Rechnung::Data::at(const Regel& rule, const std::vector<int>& set, int place) const {
    const Place& p = places[static_cast<std::size_t>(place)];
    Abweichung a;
    a.schritt = p.line + 1;
    QString rechnung;
    const auto item = static_cast<std::size_t>(p.item);
    switch (p.art) {
    case Subtraktion:
    case Addition:
    case Produkt: {
        // The first place: everything worked before it was right, so were its operands.
        const QChar op = p.art == Produkt ? middleDot : p.art == Addition ? u'+' : u'-';
        const std::int64_t x = trace.itemLeft[item];
        const std::int64_t y = trace.itemRight[item];
        a.richtig = *Reckoner::rightOf(op, x, y);
        a.hatte = rule.wirkung ? rule.wirkung(op, x, y).value_or(a.richtig) : a.richtig;
        rechnung = QString::number(x) + opText(op) + operand(y);
        break;
    }
    case MinusVor: {
        const std::int64_t v = trace.negOperand[static_cast<std::size_t>(p.node)];
        a.richtig = -v;
        a.hatte = rule.wirkung ? rule.wirkung(QChar(), v, 0).value_or(a.richtig) : a.richtig;
        rechnung = QLatin1Char('-') + operand(v);
        break;
    }
    case PunktNachStrich:
    case PlusNachMinus:
    case Klammer: {
        // The sum or bracket that holds the place, as the line before shows it.
        const int sum = p.art == Klammer ? holder[static_cast<std::size_t>(p.node)] : p.node;
        std::vector<std::uint8_t> active(places.size(), 0);
        for (int s : set)
            active[static_cast<std::size_t>(s)] = 1;
        a.richtig = Reckoner(tree, index, nullptr, nullptr).node(sum).value_or(0);
        a.hatte = Reckoner(tree, index, &rule, active.data()).node(sum).value_or(0);
        Worker worker(tree, nullptr);
        bool overflow = false;
        for (int line = 1; line < p.line && worker.step(overflow); ++line) {
        }
        rechnung = worker.print(sum);
        break;
    }
    case Ergebnis:
        a.richtig = value;
        a.hatte = -value;
        break;
    }
    a.rechnung = rechnung;
    a.satz = rechnung.isEmpty()
                 ? QStringLiteral("Hier: Das Ergebnis ist %1, nicht %2.").arg(a.richtig).arg(a.hatte)
                 : QStringLiteral("Hier: %1 ergibt %2, nicht %3.")
                       .arg(rechnung, QString::number(a.richtig), QString::number(a.hatte));
    return a;
}

Rechnung::Rechnung(const QString& term) : d_(std::make_shared<const Data>(term)) {}
Rechnung::~Rechnung() = default;
Rechnung::Rechnung(const Rechnung&) = default;
Rechnung& Rechnung::operator=(const Rechnung&) = default;

const QString& Rechnung::term() const {
    return d_->term;
}
const QString& Rechnung::error() const {
    return d_->error;
}
std::int64_t Rechnung::value() const {
    return d_->value;
}
const QStringList& Rechnung::steps() const {
    return d_->steps;
}

QString Rechnung::spoken() const {
    return d_->error.isEmpty() ? spokenForm(d_->term) : QString();
}

Loesungsweg Rechnung::loesungsweg() const {
    if (!d_->error.isEmpty()) return Loesungsweg{d_->error, 0, {}, {}};
    return Loesungsweg{QString(), d_->value, d_->steps, spoken()};
}

namespace {

int ruleIndex(QStringView id) {
    for (std::size_t r = 0; r < regelTabelle.size(); ++r)
        if (id == QLatin1StringView(regelTabelle[r].id)) return static_cast<int>(r);
    return -1;
}

} // namespace

std::vector<int> Rechnung::stellen(QStringView id) const {
    const int r = ruleIndex(id);
    std::vector<int> lines;
    if (r < 0 || !d_->error.isEmpty()) return lines;
    for (int p : d_->ofRule[static_cast<std::size_t>(r)])
        lines.push_back(d_->places[static_cast<std::size_t>(p)].line);
    return lines;
}

std::optional<std::int64_t> Rechnung::wertMit(QStringView id, std::span<const int> stellen) const {
    const int r = ruleIndex(id);
    if (r < 0 || !d_->error.isEmpty()) return std::nullopt;
    const std::vector<int>& own = d_->ofRule[static_cast<std::size_t>(r)];
    std::vector<std::uint8_t> active(d_->places.size(), 0);
    for (int k : stellen) {
        if (k < 0 || static_cast<std::size_t>(k) >= own.size()) return std::nullopt;
        active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 1;
    }
    return d_->reckon(&regelTabelle[static_cast<std::size_t>(r)], active.data());
}

std::optional<std::int64_t> Rechnung::fehlerWert(QStringView id) const {
    const int r = ruleIndex(id);
    if (r < 0 || !d_->error.isEmpty()) return std::nullopt;
    std::vector<int> all(d_->ofRule[static_cast<std::size_t>(r)].size());
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k] = static_cast<int>(k);
    return wertMit(id, all);
}

Diagnose Rechnung::diagnose(const QString& antwort, const QStringList& frueher) const {
    Diagnose dg;
    if (!d_->error.isEmpty()) return dg;
    dg.richtig = antwort == QString::number(d_->value);
    if (dg.richtig) return dg;
    if (const std::optional<std::int64_t> answer = plainNumber(antwort)) {
        // A slip of the pen explains such an answer as well as one wrong step does, and better
        // than a few wrong steps that happen to add up to it; but a rule held at every one of
        // its places is the clearest sign of a misconception there is, slip or not.
        const bool slip = istVersehen(d_->value, *answer);
        std::vector<std::uint8_t> active(d_->places.size(), 0);
        for (std::size_t r = 0; r < regelTabelle.size(); ++r) {
            const Regel& rule = regelTabelle[r];
            const std::vector<int>& own = d_->ofRule[r];
            const int n = static_cast<int>(own.size());
            int tried = 0;
            bool fullTried = false;
            std::optional<std::vector<int>> found;
            const auto gives = [&](const std::vector<int>& set) {
                ++tried;
                if (static_cast<int>(set.size()) == n) fullTried = true;
                for (int k : set)
                    active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 1;
                const Value v = d_->reckon(&rule, active.data());
                for (int k : set)
                    active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 0;
                return v && *v == *answer;
            };
            // Smallest sets first; within a size in the order of their places, so the first set
            // found also has the earliest first place.
            // For a slip only single places and the full set count (above).
            const auto nextSize = [&](int size) {
                return slip && size < n ? std::max(size + 1, n) : size + 1;
            };
            for (int size = 1; size <= n && !found && tried < suchgrenze; size = nextSize(size)) {
                std::vector<int> set(static_cast<std::size_t>(size));
                for (int k = 0; k < size; ++k)
                    set[static_cast<std::size_t>(k)] = k;
                for (;;) {
                    if (gives(set)) {
                        found = set;
                        break;
                    }
                    if (tried >= suchgrenze) break;
                    int k = size - 1;
                    while (k >= 0 && set[static_cast<std::size_t>(k)] == n - size + k)
                        --k;
                    if (k < 0) break;
                    ++set[static_cast<std::size_t>(k)];
                    for (int j = k + 1; j < size; ++j)
                        set[static_cast<std::size_t>(j)] = set[static_cast<std::size_t>(j - 1)] + 1;
                }
            }
            if (!found && !fullTried && n > 0) {
                std::vector<int> all(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k)
                    all[static_cast<std::size_t>(k)] = k;
                if (gives(all)) found = all;
            }
            if (!found) continue;
            Befund b;
            b.id = QString::fromLatin1(rule.id);
            b.stellen = *found;
            b.ersterSchritt =
                d_->places[static_cast<std::size_t>(own[static_cast<std::size_t>(found->front())])]
                    .line;
            dg.befunde.push_back(std::move(b));
        }
        // Fewest places first; then a rule that explained an earlier mistake of the pupil ("again
        // the same mistake"); then the earlier first place; then a specific rule before a
        // catch-all that only names the result's sign; the table's order stays on ties.
        const auto key = [&](const Befund& b) {
            const Regel* r = regel(b.id);
            return std::tuple(b.stellen.size(), !frueher.contains(b.id), b.ersterSchritt,
                              r->auffang);
        };
        std::stable_sort(dg.befunde.begin(), dg.befunde.end(),
                         [&](const Befund& a, const Befund& b) { return key(a) < key(b); });
    }
    for (const Befund& b : dg.befunde)
        dg.fehler << b.id;
    for (std::size_t k = 0; k < dg.befunde.size() && k < 2; ++k)
        dg.hinweise << hinweis(dg.befunde[k].id);
    if (dg.hinweise.isEmpty()) dg.hinweise << neutralerHinweis();
    if (!dg.befunde.empty()) {
        const Befund& first = dg.befunde.front();
        const int r = ruleIndex(first.id);
        std::vector<int> set;
        for (int k : first.stellen)
            set.push_back(d_->ofRule[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
        dg.wo = d_->where(regelTabelle[static_cast<std::size_t>(r)], set);
    }
    return dg;
}

Loesungsweg loesungsweg(const QString& term) {
    return Rechnung(term).loesungsweg();
}

std::vector<std::int64_t> versehen(std::int64_t value) {
    std::vector<std::int64_t> out;
    for (const std::int64_t d : {1, 2, 10}) {
        out.push_back(value + d);
        out.push_back(value - d);
    }
    const QString text = QString::number(value);
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    for (qsizetype i = first; i + 1 < text.size(); ++i) {
        QString swapped = text;
        std::swap(swapped[i], swapped[i + 1]);
        // Equal digits swap into the same number; a leading zero is no way to write one.
        if (swapped == text || swapped[first] == u'0') continue;
        out.push_back(swapped.toLongLong());
    }
    return out;
}

bool istVersehen(std::int64_t value, std::int64_t answer) {
    const std::vector<std::int64_t> all = versehen(value);
    return std::find(all.begin(), all.end(), answer) != all.end();
}

std::optional<QString> gesprochen(const QString& text) {
    const QString term = timesSigns(text);
    QString error;
    const Tree tree = Parser(term).parse(error);
    if (!error.isEmpty()) return std::nullopt;
    return spokenForm(term);
}

std::span<const Regel> regeln() {
    return regelTabelle;
}

const Regel* regel(QStringView id) {
    const int r = ruleIndex(id);
    return r < 0 ? nullptr : &regelTabelle[static_cast<std::size_t>(r)];
}

const QStringList& fehlerIds() {
    static const QStringList ids = [] {
        QStringList list;
        for (const Regel& r : regelTabelle)
            list << QString::fromLatin1(r.id);
        return list;
    }();
    return ids;
}

QString hinweis(const QString& id) {
    const Regel* r = regel(id);
    return r ? QString::fromUtf8(r->hinweis) : QString();
}

QString neutralerHinweis() {
    return QStringLiteral("Vergleiche deine Rechnung Schritt für Schritt mit dem Lösungsweg.");
}

} // namespace rechnolo::tasks
