// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For the tools that write PDFs in the sheets' font (rechnolo-blatt, rechnolo-klasse): fonts
// need a GUI application, but nothing is shown, so no display is needed.
#pragma once

#include "cli/commandline.h"

#include <QGuiApplication>

#include <optional>

namespace tools {

class PdfPainting {
  public:
    // Starts the application quietly and says on the line's standard error when the sheets'
    // font is missing and which one stands in for it.
    PdfPainting(const cli::CommandLine& line, char** argv);

  private:
    int argc_ = 1; // Qt keeps a reference to it
    std::optional<QGuiApplication> app_;
};

} // namespace tools
