// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A term read once: what Rechnung keeps of it. Internal to the engine.
#pragma once

#include "baum.h"
#include "rechnen.h"
#include "stellen.h"
#include "tasks/loesungsweg.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks {

using namespace rechnung;

struct Rechnung::Data {
    std::string term; // what the tree's views point into
    std::string error;
    std::int64_t value = 0;
    std::vector<std::string> steps;
    Tree tree;
    Trace trace;
    std::vector<Place> places; // in the order of the steps
    PlaceIndex index;          // into places
    std::vector<int> holder;   // by node: the nearest bracket around it; node 0 is the whole term
    std::vector<std::vector<int>> ofRule; // by rule: its places, in order

    explicit Data(std::string_view text);
    void findHolders(int index, int bracket);
    void makePlaces(int items);
    Value reckon(const Regel* rule, const std::uint8_t* active) const {
        return Reckoner(tree, index, rule, active).whole();
    }
    Abweichung where(const Regel& rule, const std::vector<int>& set) const;
    Abweichung at(const Regel& rule, const std::vector<int>& set, int place) const;
};

} // namespace rechnolo::tasks
