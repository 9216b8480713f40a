// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The value as a pupil reckons it who holds a wrong rule at some of its places.
#pragma once

#include "baum.h"
#include "stellen.h"
#include "tasks/loesungsweg.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rechnolo::tasks::rechnung {

// The value as a pupil reckons it who applies one rule at some of its places and works right
// everywhere else. With no rule this is the right value. Recursion is as deep as the brackets,
// which the parser bounds.

// A bracket's operators and operands; few enough in the generator's terms to stay on the stack,
// and moved to the heap only for a longer bracket.
template <typename T, std::size_t N = 16> class Kurzliste {
  public:
    void push_back(const T& v) {
        if (size_ < N) {
            fest_[size_] = v;
        } else {
            if (size_ == N) mehr_.assign(fest_.begin(), fest_.end());
            mehr_.push_back(v);
        }
        ++size_;
    }
    const T& operator[](std::ptrdiff_t i) const {
        const auto k = static_cast<std::size_t>(i);
        return size_ <= N ? fest_[k] : mehr_[k];
    }
    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(size_); }

  private:
    std::array<T, N> fest_; // filled as pushed, so left unset here
    std::vector<T> mehr_;
    std::size_t size_ = 0;
};
using Ops = Kurzliste<char32_t>;
using Values = Kurzliste<Value>;
using Ids = Kurzliste<int>;

class Reckoner {
  public:
    Reckoner(const Tree& tree, const PlaceIndex& places, const Regel* rule,
             const std::uint8_t* active)
        : tree_(tree), places_(places), rule_(rule), active_(active) {}

    static Value rightOf(char32_t op, Value a, Value b) { return right(op, a, b); }

    Value node(int index) {
        const Node& n = tree_[static_cast<std::size_t>(index)];
        switch (n.kind) {
        case Kind::Number:
            return n.value;
        case Kind::Negation: {
            const Value v = node(n.child);
            if (v && on(places_.minus[static_cast<std::size_t>(index)]) && rule_->wirkung)
                if (const Value r = rule_->wirkung(0, *v, 0)) return checked(*r);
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
    void collect(int index, char32_t op, int id, bool negate, Ops& ops, Values& values, Ids& ids) {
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
    static Value right(char32_t op, Value a, Value b) {
        return op == middleDot ? mul(a, b) : op == U'+' ? add(a, b) : sub(a, b);
    }

    // a op b at the place `place`, where the rule may change it.
    Value operation(char32_t op, Value a, Value b, int place) const {
        if (a && b && on(place) && rule_->wirkung)
            if (const Value r = rule_->wirkung(op, *a, *b)) return checked(*r);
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
        const std::ptrdiff_t n = values.size();
        Value done;          // everything finished so far
        Value group;         // the group being added up: one product, or more where plus comes first
        char32_t groupOp = 0; // the operator in front of that group; none (0) for the first
        int groupPlace = -1; // the place of that operator
        bool open = false;   // a group is being added up
        const auto close = [&] {
            if (!open) return;
            done = groupOp == 0 ? group : operation(groupOp, done, group, groupPlace);
            open = false;
        };
        for (std::ptrdiff_t s = 0; s < n;) {
            std::ptrdiff_t e = s + 1;
            while (e < n && ops[e] == middleDot)
                ++e;
            if (s > 0 && e - s > 1 && on(placeOf(places_.run, ids[s]))) {
                // Left to right: (done - a) · b · c.
                close();
                Value x = right(ops[s], done, values[s]);
                for (std::ptrdiff_t j = s + 1; j < e; ++j)
                    x = mul(x, values[j]);
                done = x;
                s = e;
                continue;
            }
            Value product = values[s];
            for (std::ptrdiff_t j = s + 1; j < e; ++j)
                product = operation(middleDot, product, values[j], placeOf(places_.op, ids[j]));
            if (open && ops[s] == U'+' && on(placeOf(places_.plus, ids[s]))) {
                group = add(group, product);
            } else {
                close();
                group = product;
                groupOp = s == 0 ? 0 : ops[s];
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

} // namespace rechnolo::tasks::rechnung
