// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class overview (tasks/klasse.h) as an A4 PDF in the sheets' font: the header with the
// problems, "Was die Klasse falsch macht", "Was als Nächstes" and the grid of pupils by tasks.
// Painting fonts needs a QGuiApplication.
#pragma once

#include "tasks/klasse.h"

class QIODevice;

namespace rechnolo::sheet {

// Writes the overview to `device` as a PDF. False if nothing could be painted.
bool writeUebersichtPdf(QIODevice& device, const tasks::klasse::Uebersicht& uebersicht,
                        bool ohneNamen);

} // namespace rechnolo::sheet
