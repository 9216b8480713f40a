// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The steps of the worked solution, one operation a line.
#pragma once

#include "baum.h"
#include "stellen.h"

#include <string>
#include <vector>

namespace rechnolo::tasks::rechnung {

// The steps. Each line is the term with one more operation done. What no step has touched keeps
// its text, irregular blanks included, so the pupil finds the term's own pieces again; a number
// a step made stands with one blank after an operator and none at the start or after "(", and
// is written as the generator writes operands ("(-3)" after an operator or a minus, "-3"
// elsewhere). A minus in front of a bracket that comes out 0 is dropped with the bracket, as the
// program never writes "-0".

// What the steps did, for the places: the line on which each operation shows its result and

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
                     : items[op].op == U'+'    ? add(a, b2)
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
        tree_[target].items[at].lead = at == 0 ? std::string_view() : blank;
        dissolve(path);
        return true;
    }

    std::string print() const {
        std::string text;
        print(0, false, text);
        return text;
    }
    // One node as the line made last shows it: a bracket with its "(" ")".
    std::string print(int index) const {
        std::string text;
        print(index, false, text);
        return text;
    }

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
                p.items[i].lead = i == 0 ? std::string_view() : blank;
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
    void print(int index, bool afterOperator, std::string& text) const {
        const Node& n = tree_[static_cast<std::size_t>(index)];
        if (n.untouched) {
            text += n.source;
            return;
        }
        switch (n.kind) {
        case Kind::Number:
            if (afterOperator && n.value < 0) {
                text += '(';
                text += std::to_string(n.value);
                text += ')';
            } else {
                text += std::to_string(n.value);
            }
            return;
        case Kind::Negation:
            text += '-';
            if (!n.made) text += n.gap;
            print(n.child, true, text);
            return;
        case Kind::Bracket:
            if (index != 0) text += '(';
            for (std::size_t i = 0; i < n.items.size(); ++i) {
                const Item& item = n.items[i];
                if (i > 0) {
                    text += item.opLead;
                    if (item.op == middleDot)
                        text += "\u00B7";
                    else
                        text += static_cast<char>(item.op);
                }
                text += item.lead;
                print(item.node, i > 0, text);
            }
            text += n.closeLead;
            if (index != 0) text += ')';
            return;
        }
    }

    Tree tree_;
    Trace* trace_;
    int line_ = 0; // the line the next step writes is line_ + 1
};

} // namespace rechnolo::tasks::rechnung
