// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regeln.h"

#include "tasks/loesungsweg.h"

namespace rechnolo::tasks::klasse::intern {

QString shortName(const QString& id) {
    const Regel* r = regel(id.toStdString());
    return r ? QString::fromUtf8(r->kurzname) : id;
}

std::map<QString, int> ruleCounts(const Schueler& pupil) {
    std::map<QString, int> counts;
    for (const TaskResult& r : pupil.ergebnisse)
        if (!r.right)
            for (const QString& id : r.rules)
                ++counts[id];
    return counts;
}

} // namespace rechnolo::tasks::klasse::intern
