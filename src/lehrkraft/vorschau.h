// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The preview of a print: its pages one under the other, as wide as the view allows, each
// painted by the code that paints it into the PDF (sheet::PagePlan). Only the pages in view are
// painted, so a class set of many pages follows each change at once.
#pragma once

#include "sheet/worksheet.h"

#include <QScrollArea>

namespace lehrkraft {

class SeitenVorschau : public QScrollArea {
  public:
    explicit SeitenVorschau(QWidget* parent = nullptr);

    void zeige(const rechnolo::sheet::PagePlan& plan);
    int seitenZahl() const { return plan_.count(); }
    // The pages painted by the last paint, 0-based: what is in view.
    const std::vector<int>& zuletztGemalt() const { return gemalt_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Seiten;
    void einpassen();

    rechnolo::sheet::PagePlan plan_;
    Seiten* seiten_;
    std::vector<int> gemalt_;
};

} // namespace lehrkraft
