#include "tasks/loesungsweg.h"

#include <QRegularExpression>
#include <QVarLengthArray>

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

    const QString& text_;
    qsizetype pos_ = 0;
    Tree tree_;
    QString error_;
};

// ---------------------------------------------------------------------------------------------
// The value under the right rules or one wrong rule.

enum class Rule {
    Right,
    LinksNachRechts,
    PlusVorMinus,
    KlammernUebersehen,
    MinusMalMinus,
    MinusMinus
};

Value multiply(Value a, Value b, Rule rule) {
    if (rule == Rule::MinusMalMinus && a && b && *a < 0 && *b < 0) return neg(mul(a, b));
    return mul(a, b);
}

// a - b, where the pupil who holds "minus-minus" subtracts the amount of a negative b.
Value subtract(Value a, Value b, Rule rule) {
    if (rule == Rule::MinusMinus && b && *b < 0) return add(a, b);
    return sub(a, b);
}

// Recursion is as deep as the brackets, which the parser bounds.
Value evaluate(const Tree& tree, int index, Rule rule);

// A bracket's operators and operands; few enough in the generator's terms to stay on the stack.
using Ops = QVarLengthArray<QChar, 16>;
using Values = QVarLengthArray<Value, 16>;

// One bracket's operands joined by their operators, each operand already worked out.
Value combine(const Ops& ops, const Values& operands, Rule rule) {
    if (rule == Rule::LinksNachRechts) {
        Value result = operands[0];
        for (qsizetype i = 1; i < operands.size(); ++i) {
            if (ops[i] == middleDot)
                result = multiply(result, operands[i], rule);
            else if (ops[i] == u'+')
                result = add(result, operands[i]);
            else
                result = subtract(result, operands[i], rule);
        }
        return result;
    }
    // Products first: each is finished where a "+" or "-" or the end comes, then added to or
    // subtracted from what stands before it. The pupil who takes "+" before "-" adds up each run
    // of products joined by "+" first and subtracts the runs.
    Value done;        // the runs finished so far (for plus-vor-minus), else everything so far
    Value run;         // plus-vor-minus: the run being added up
    bool first = true; // no product finished yet
    bool firstRun = true;
    QChar sign = u'+'; // in front of the product being worked out
    Value product = operands[0];
    const auto finish = [&] {
        if (rule == Rule::PlusVorMinus) {
            if (first)
                run = product;
            else if (sign == u'+')
                run = add(run, product);
            else {
                done = firstRun ? run : sub(done, run); // nothing stands before the first run
                firstRun = false;
                run = product;
            }
        } else if (first) {
            done = product;
        } else {
            done = sign == u'+' ? add(done, product) : subtract(done, product, rule);
        }
        first = false;
    };
    for (qsizetype i = 1; i < operands.size(); ++i) {
        if (ops[i] == middleDot) {
            product = multiply(product, operands[i], rule);
            continue;
        }
        finish();
        sign = ops[i];
        product = operands[i];
    }
    finish();
    if (rule == Rule::PlusVorMinus) return firstRun ? run : sub(done, run);
    return done;
}

Value evaluate(const Tree& tree, int index, Rule rule) {
    const Node& n = tree[static_cast<std::size_t>(index)];
    switch (n.kind) {
    case Kind::Number:
        return n.value;
    case Kind::Negation: {
        const Value v = evaluate(tree, n.child, rule);
        if (rule == Rule::MinusMinus && v && *v < 0) return v;
        return neg(v);
    }
    case Kind::Bracket: {
        Ops ops;
        Values operands;
        for (const Item& item : n.items) {
            ops.push_back(item.op);
            operands.push_back(evaluate(tree, item.node, rule));
        }
        return combine(ops, operands, rule);
    }
    }
    return std::nullopt;
}

// The term as a pupil reads it who leaves out every bracket that holds an operation: its
// operands in a row, each a number with the minus signs that stand directly in front of it.
struct FlatOperand {
    QChar op;
    std::int64_t value;
    bool negated;
};

void flatten(const Tree& tree, int index, QChar op, bool negated, std::vector<FlatOperand>& out) {
    const Node& n = tree[static_cast<std::size_t>(index)];
    switch (n.kind) {
    case Kind::Number:
        out.push_back({op, n.value, negated});
        return;
    case Kind::Negation:
        // The minus in front of a left-out bracket negates only what follows it directly.
        flatten(tree, n.child, op, !negated, out);
        return;
    case Kind::Bracket:
        for (std::size_t i = 0; i < n.items.size(); ++i)
            flatten(tree, n.items[i].node, i == 0 ? op : n.items[i].op, i == 0 && negated, out);
        return;
    }
}

Value wrongValue(const Tree& tree, Rule rule) {
    if (rule != Rule::KlammernUebersehen) return evaluate(tree, 0, rule);
    std::vector<FlatOperand> flat;
    flatten(tree, 0, QChar(), false, flat);
    Ops ops;
    Values operands;
    for (const FlatOperand& f : flat) {
        ops.push_back(f.op);
        operands.push_back(f.negated ? -f.value : f.value);
    }
    return combine(ops, operands, Rule::Right);
}

// ---------------------------------------------------------------------------------------------
// The steps. Each line is the term with one more operation done. What no step has touched keeps
// its text, irregular blanks included, so the pupil finds the term's own pieces again; a number
// a step made stands with one blank after an operator and none at the start or after "(", and
// is written as the generator writes operands ("(-3)" after an operator or a minus, "-3"
// elsewhere). A minus in front of a bracket that comes out 0 is dropped with the bracket, as the
// program never writes "-0".

class Worker {
  public:
    explicit Worker(Tree tree) : tree_(std::move(tree)) {}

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
        if (at < items.size()) {
            result = neg(tree_[tree_[items[at].node].child].value);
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

  private:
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
            if (tree_[parent].kind == Kind::Negation) {
                Node& negation = tree_[parent];
                if (v < 0) {
                    negation.child = number;
                    negation.made = true;
                    return; // the minus still has to be worked out
                }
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

struct Reading {
    QString error;
    Tree tree;
    std::int64_t value = 0;
};

Reading read(const QString& term) {
    Reading r;
    r.tree = Parser(term).parse(r.error);
    if (!r.error.isEmpty()) return r;
    const Value v = evaluate(r.tree, 0, Rule::Right);
    if (!v) {
        r.error = QStringLiteral("Eine Zwischenrechnung wird zu groß.");
        r.tree.clear();
        return r;
    }
    r.value = *v;
    return r;
}

const Rule ruleOfId[] = {Rule::LinksNachRechts, Rule::PlusVorMinus, Rule::KlammernUebersehen,
                         Rule::MinusMalMinus, Rule::MinusMinus};

// The value of wrong rule number `k` in fehlerIds().
Value wrongValueOf(const Reading& r, qsizetype k) {
    if (k == 5) return r.value == 0 ? Value() : Value(-r.value);
    return wrongValue(r.tree, ruleOfId[k]);
}

// The answer as the program writes numbers: no "+", no leading zero, no blank, no "-0".
std::optional<std::int64_t> plainNumber(const QString& answer) {
    static const QRegularExpression plain(QStringLiteral("\\A(?:0|-?[1-9][0-9]{0,9})\\z"));
    if (!plain.match(answer).hasMatch()) return std::nullopt;
    return answer.toLongLong();
}

} // namespace

Loesungsweg loesungsweg(const QString& term) {
    Loesungsweg result;
    const Reading r = read(term);
    if (!r.error.isEmpty()) {
        result.error = r.error;
        return result;
    }
    result.value = r.value;
    result.spoken = spokenForm(term);
    result.steps << term;
    Worker worker(r.tree);
    bool overflow = false;
    while (worker.step(overflow))
        result.steps << worker.print();
    if (overflow)
        return Loesungsweg{QStringLiteral("Eine Zwischenrechnung wird zu groß."), 0, {}, {}};
    // A term that is only a number in brackets or with blanks around it needs no operation, but
    // the last line is still the value.
    const QString valueText = QString::number(r.value);
    if (result.steps.last() != valueText) result.steps << valueText;
    return result;
}

const QStringList& fehlerIds() {
    static const QStringList ids{
        QStringLiteral("links-nach-rechts"),   QStringLiteral("plus-vor-minus"),
        QStringLiteral("klammern-uebersehen"), QStringLiteral("minus-mal-minus"),
        QStringLiteral("minus-minus"),         QStringLiteral("vorzeichen"),
    };
    return ids;
}

namespace {

QStringList mistakesOf(const Reading& r, const QString& antwort) {
    const std::optional<std::int64_t> answer = plainNumber(antwort);
    if (!r.error.isEmpty() || !answer || *answer == r.value) return {};
    QStringList found;
    for (qsizetype k = 0; k < fehlerIds().size(); ++k) {
        const Value v = wrongValueOf(r, k);
        if (v && *v != r.value && *v == *answer) found << fehlerIds()[k];
    }
    return found;
}

} // namespace

QStringList wahrscheinlicheFehler(const QString& term, const QString& antwort) {
    if (!plainNumber(antwort)) return {};
    return mistakesOf(read(term), antwort);
}

QString hinweis(const QString& id) {
    static const QStringList hints{
        QStringLiteral("Punkt vor Strich: erst malnehmen, dann plus und minus."),
        QStringLiteral("Plus und Minus sind gleich stark: rechne sie von links nach rechts."),
        QStringLiteral("Klammern zuerst: rechne erst aus, was in der Klammer steht."),
        QStringLiteral("Minus mal Minus ergibt Plus."),
        QStringLiteral("Minus vor einer negativen Zahl ergibt Plus: 5 - (-2) = 7."),
        QStringLiteral("Die Zahl stimmt, aber das Vorzeichen nicht."),
    };
    const qsizetype k = fehlerIds().indexOf(id);
    return k < 0 ? QString() : hints[k];
}

QStringList hinweise(const QString& term, const QString& antwort) {
    const Reading r = read(term);
    if (!r.error.isEmpty() || antwort == QString::number(r.value)) return {};
    QStringList lines;
    for (const QString& id : mistakesOf(r, antwort))
        lines << hinweis(id);
    if (lines.isEmpty())
        lines << QStringLiteral(
            "Vergleiche deine Rechnung Schritt für Schritt mit dem Lösungsweg.");
    return lines;
}

std::optional<std::int64_t> fehlerWert(const QString& term, const QString& id) {
    const qsizetype k = fehlerIds().indexOf(id);
    if (k < 0) return std::nullopt;
    const Reading r = read(term);
    if (!r.error.isEmpty()) return std::nullopt;
    return wrongValueOf(r, k);
}

} // namespace rechnolo::tasks
