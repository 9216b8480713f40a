// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a term into the tree, with a German reason for text that is no term.
#include "lesen.h"

#include <QString>

namespace rechnolo::tasks::rechnung {

namespace {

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

} // namespace

Gelesen lesen(const QString& term) {
    Parser parser(term);
    Gelesen g;
    g.tree = parser.parse(g.error);
    g.items = parser.items();
    return g;
}

// A keyboard's "*" and the sign "×" are read as the program's "·", and written as it; one
// character for one, so a reason still names the place the typist sees.
QString timesSigns(QString text) {
    for (QChar& c : text)
        if (c == u'*' || c == QChar(0x00D7)) c = middleDot;
    return text;
}

// A number as the generator writes an operand after an operator: negative ones in brackets.
QString operand(std::int64_t v) {
    return v < 0 ? QStringLiteral("(%1)").arg(v) : QString::number(v);
}

QString opText(QChar op) {
    return QLatin1Char(' ') + op + QLatin1Char(' ');
}

} // namespace rechnolo::tasks::rechnung
