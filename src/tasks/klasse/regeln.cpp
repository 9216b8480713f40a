// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regeln.h"

#include "tasks/loesungsweg.h"

namespace rechnolo::tasks::klasse::intern {

// A rule that regel() does not find is shown by its id, so the name is not lost.
std::string shortName(const std::string& id) {
    const Regel* r = regel(id);
    return r ? std::string(r->kurzname) : id;
}

// A wrong task counts once for each rule it lists, so the sum can exceed the number of wrong
// tasks.
std::map<std::string, int> ruleCounts(const Schueler& pupil) {
    std::map<std::string, int> counts;
    for (const TaskResult& r : pupil.ergebnisse)
        if (!r.right)
            for (const std::string& id : r.rules)
                ++counts[id];
    return counts;
}

} // namespace rechnolo::tasks::klasse::intern
