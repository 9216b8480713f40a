// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A term read once: its value, its steps and its places.
#include "daten.h"
#include "lesen.h"
#include "regeln.h"
#include "schritte.h"

#include <algorithm>

namespace rechnolo::tasks {

Rechnung::Data::Data(std::string_view text) : term(rechnung::timesSigns(text)) {
    rechnung::Gelesen gelesen = rechnung::lesen(term);
    error = std::move(gelesen.error);
    tree = std::move(gelesen.tree);
    if (!error.empty()) return;
    ofRule.resize(regeln().size());
    holder.assign(tree.size(), 0);
    findHolders(0, 0);
    makePlaces(gelesen.items);
    const Value v = reckon(nullptr, nullptr);
    const auto tooLarge = [this] {
        error = "Eine Zwischenrechnung wird zu groß.";
        tree.clear();
        places.clear();
        steps.clear();
    };
    if (!v) {
        tooLarge();
        return;
    }
    value = *v;

    trace.itemStep.assign(static_cast<std::size_t>(gelesen.items), 0);
    trace.itemLeft.assign(static_cast<std::size_t>(gelesen.items), 0);
    trace.itemRight.assign(static_cast<std::size_t>(gelesen.items), 0);
    trace.itemOrder.assign(static_cast<std::size_t>(gelesen.items), 0);
    steps.push_back(term);
    Worker worker(tree, &trace);
    bool overflow = false;
    while (worker.step(overflow))
        steps.push_back(worker.print());
    if (overflow) {
        tooLarge();
        return;
    }
    // A term that is only a number in brackets or with blanks around it needs no operation, but
    // the last line is still the value.
    std::string valueText = std::to_string(value);
    if (steps.back() != valueText) steps.push_back(std::move(valueText));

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
    index = PlaceIndex(gelesen.items, tree.size());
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
        for (std::size_t r = 0; r < regeln().size(); ++r)
            if (regeln()[r].arten & p.art) ofRule[r].push_back(id);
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
            add(item.op == middleDot ? Produkt
                : item.op == U'+'    ? Addition
                                     : Subtraktion,
                node, item.id);
            const bool product = i + 1 < n.items.size() && n.items[i + 1].op == middleDot;
            // A product is known by its first factor; its line is that of its first "·".
            if (item.op != middleDot && product)
                add(PunktNachStrich, node, item.id, n.items[i + 1].id);
            if (item.op == U'+' && minusBefore) add(PlusNachMinus, node, item.id);
            if (item.op == U'-') minusBefore = true;
        }
    };
    visit(visit, 0);
    if (anyOperation) add(Ergebnis, 0, -1);
    // Only the parse-time index; the final one is made once the places are in step order.
}

Rechnung::Rechnung(std::string_view term) : d_(std::make_shared<const Data>(term)) {}
Rechnung::~Rechnung() = default;
Rechnung::Rechnung(const Rechnung&) = default;
Rechnung& Rechnung::operator=(const Rechnung&) = default;

const std::string& Rechnung::term() const {
    return d_->term;
}
const std::string& Rechnung::error() const {
    return d_->error;
}
std::int64_t Rechnung::value() const {
    return d_->value;
}
const std::vector<std::string>& Rechnung::steps() const {
    return d_->steps;
}

Loesungsweg Rechnung::loesungsweg() const {
    if (!d_->error.empty()) return Loesungsweg{d_->error, 0, {}, {}};
    return Loesungsweg{std::string(), d_->value, d_->steps, spoken()};
}

std::vector<int> Rechnung::stellen(std::string_view id) const {
    const int r = regelIndex(id);
    std::vector<int> lines;
    if (r < 0 || !d_->error.empty()) return lines;
    for (int p : d_->ofRule[static_cast<std::size_t>(r)])
        lines.push_back(d_->places[static_cast<std::size_t>(p)].line);
    return lines;
}

std::optional<std::int64_t> Rechnung::wertMit(std::string_view id,
                                              std::span<const int> stellen) const {
    const int r = regelIndex(id);
    if (r < 0 || !d_->error.empty()) return std::nullopt;
    const std::vector<int>& own = d_->ofRule[static_cast<std::size_t>(r)];
    std::vector<std::uint8_t> active(d_->places.size(), 0);
    for (int k : stellen) {
        if (k < 0 || static_cast<std::size_t>(k) >= own.size()) return std::nullopt;
        active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 1;
    }
    return d_->reckon(&regeln()[static_cast<std::size_t>(r)], active.data());
}

std::optional<std::int64_t> Rechnung::fehlerWert(std::string_view id) const {
    const int r = regelIndex(id);
    if (r < 0 || !d_->error.empty()) return std::nullopt;
    std::vector<int> all(d_->ofRule[static_cast<std::size_t>(r)].size());
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k] = static_cast<int>(k);
    return wertMit(id, all);
}

Loesungsweg loesungsweg(std::string_view term) {
    return Rechnung(term).loesungsweg();
}

} // namespace rechnolo::tasks
