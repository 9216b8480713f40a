// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a term into the tree, with a German reason for text that is no term.
#include "lesen.h"

#include "tasks/zeichen.h"

namespace rechnolo::tasks::rechnung {

namespace {

// The text is valid UTF-8 (timesSigns makes it so). The reader walks it by bytes; a place it
// names is counted as the typist counts characters.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The tree, or the reason in `error`.
    Tree parse(std::string& error) {
        if (zeichen::utf16Length(text_) > static_cast<std::size_t>(laengsterTerm)) {
            error =
                "Der Term ist zu lang (höchstens " + std::to_string(laengsterTerm) + " Zeichen).";
            return {};
        }
        if (nurLeer()) {
            error = "Der Term ist leer.";
            return {};
        }
        tree_.reserve(text_.size() / 2 + 2);
        tree_.emplace_back();
        tree_[0].kind = Kind::Bracket;
        if (!sequence(0, 0)) {
            error = error_;
            return {};
        }
        if (pos_ < text_.size()) {
            error = text_[pos_] == ')' ? "Zur „)“ an Stelle " + platz(pos_) + " fehlt die „(“."
                                       : unexpected();
            return {};
        }
        tree_[0].source = text_;
        return std::move(tree_);
    }

  private:
    bool nurLeer() const {
        for (std::size_t i = 0; i < text_.size();) {
            const zeichen::Zeichen z = zeichen::bei(text_, i);
            if (!zeichen::isSpace(z.c)) return false;
            i += static_cast<std::size_t>(z.bytes);
        }
        return true;
    }

    // The place of the character at byte `at`, counted from 1.
    std::string platz(std::size_t at) const {
        return std::to_string(zeichen::utf16Length(text_.substr(0, at)) + 1);
    }

    std::string_view blanks() {
        const std::size_t from = pos_;
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        return slice(from);
    }

    // The text from `from` to where the reading stands.
    std::string_view slice(std::size_t from) const { return text_.substr(from, pos_ - from); }

    // The character where the reading stands, 0 at the end (as is a NUL in the text).
    zeichen::Zeichen peekZeichen() const { return zeichen::bei(text_, pos_); }
    char32_t peek() const { return peekZeichen().c; }

    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = reason;
        return false;
    }

    std::string unexpected() const {
        if (pos_ >= text_.size()) return "Der Term endet zu früh.";
        const zeichen::Zeichen z = peekZeichen();
        const char32_t c = z.c;
        if (zeichen::digitValue(c) >= 0)
            return "Vor der Zahl an Stelle " + platz(pos_) + " fehlt ein Rechenzeichen.";
        if (c == U'(') return "Vor der „(“ an Stelle " + platz(pos_) + " fehlt ein Rechenzeichen.";
        if (c == U'+' || c == U'-' || c == middleDot || c == U')')
            return "An Stelle " + platz(pos_) + " fehlt eine Zahl oder eine Klammer.";
        if (!zeichen::isPrint(c) || c == U'\t')
            return "An Stelle " + platz(pos_) +
                   " steht ein Zeichen, das nicht in einen Term gehört.";
        return "Das Zeichen „" +
               std::string(text_.substr(pos_, static_cast<std::size_t>(z.bytes))) + "“ an Stelle " +
               platz(pos_) + " gehört nicht in einen Term.";
    }

    // The operands and operators of one bracket, or of the whole term, into node `into`.
    bool sequence(int into, int depth) {
        Item first;
        first.id = items_++;
        first.lead = blanks();
        first.node = operand(true, depth);
        if (first.node < 0) return false;
        tree_[static_cast<std::size_t>(into)].items.push_back(first);
        for (;;) {
            const std::string_view opLead = blanks();
            const zeichen::Zeichen z = peekZeichen();
            const char32_t c = z.c;
            if (c == U'+' || c == U'-' || c == middleDot) {
                pos_ += static_cast<std::size_t>(z.bytes);
                Item item;
                item.id = items_++;
                item.op = c;
                item.opLead = opLead;
                item.lead = blanks();
                if (peek() == U'-')
                    return fail("Eine negative Zahl nach einem Rechenzeichen steht in Klammern, "
                                "etwa „(-2)“ (Stelle " +
                                platz(pos_) + ").");
                item.node = operand(false, depth);
                if (item.node < 0) return false;
                tree_[static_cast<std::size_t>(into)].items.push_back(item);
            } else if (c == U')' || c == 0) {
                tree_[static_cast<std::size_t>(into)].closeLead = opLead;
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
        const std::size_t start = pos_;
        const char32_t c = peek();
        if (c == U'-' && signAllowed) {
            ++pos_;
            const std::string_view gap = blanks();
            const char32_t next = peek();
            if (next == U'-' || next == U'+' || next == middleDot || next == 0 || next == U')') {
                fail("Nach dem Minus an Stelle " + platz(start) +
                     " fehlt eine Zahl oder eine Klammer.");
                return -1;
            }
            const int inner = operand(false, depth);
            if (inner < 0) return -1;
            const std::string_view source = slice(start);
            Node& n = tree_[static_cast<std::size_t>(inner)];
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
        if (c == U'(') {
            if (depth >= tiefsteKlammer) {
                fail("Zu viele Klammern ineinander (höchstens " + std::to_string(tiefsteKlammer) +
                     ").");
                return -1;
            }
            ++pos_;
            Node bracket;
            bracket.kind = Kind::Bracket;
            const int index = addNode(bracket);
            if (!sequence(index, depth + 1)) return -1;
            if (peek() != U')') {
                fail("Die „(“ an Stelle " + platz(start) + " wird nicht geschlossen.");
                return -1;
            }
            ++pos_;
            Node& b = tree_[static_cast<std::size_t>(index)];
            b.source = slice(start);
            if (b.items.size() == 1 &&
                tree_[static_cast<std::size_t>(b.items[0].node)].kind == Kind::Number) {
                // Only a number in brackets: that number, written with its brackets.
                Node& number = tree_[static_cast<std::size_t>(b.items[0].node)];
                number.source = b.source;
                return b.items[0].node;
            }
            return index;
        }
        if (zeichen::digitValue(c) >= 0) {
            std::int64_t value = 0;
            for (zeichen::Zeichen z = peekZeichen(); zeichen::digitValue(z.c) >= 0;
                 z = peekZeichen()) {
                value = 10 * value + zeichen::digitValue(z.c);
                pos_ += static_cast<std::size_t>(z.bytes);
                if (value > groessterBetrag) {
                    for (z = peekZeichen(); zeichen::digitValue(z.c) >= 0; z = peekZeichen())
                        pos_ += static_cast<std::size_t>(z.bytes);
                    fail("Die Zahl „" + std::string(slice(start)) + "“ ist zu groß.");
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
    std::string_view text_;
    std::size_t pos_ = 0;
    int items_ = 0;
    Tree tree_;
    std::string error_;
};

} // namespace

Gelesen lesen(std::string_view term) {
    Parser parser(term);
    Gelesen g;
    g.tree = parser.parse(g.error);
    g.items = parser.items();
    return g;
}

// A keyboard's "*" and the sign "×" are read as the program's "·", and written as it; one
// character for one, so a reason still names the place the typist sees.
std::string timesSigns(std::string_view text) {
    const std::string valid = zeichen::valid(text);
    std::string out;
    out.reserve(valid.size() + 8);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        if (valid[i] == '*') {
            out += "\u00B7";
        } else if (valid[i] == '\xC3' && i + 1 < valid.size() && valid[i + 1] == '\x97') {
            out += "\u00B7";
            ++i;
        } else {
            out += valid[i];
        }
    }
    return out;
}

// A number as the generator writes an operand after an operator: negative ones in brackets.
std::string operand(std::int64_t v) {
    return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
}

std::string opText(char32_t op) {
    std::string text(1, ' ');
    zeichen::appendUtf8(text, op);
    text += ' ';
    return text;
}

} // namespace rechnolo::tasks::rechnung
