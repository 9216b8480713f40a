// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its fixed controls, the forty row controls, the ledger tables and the
// handlers. Each handler body lives in ui/ (form1.cpp the round flow, zeile.cpp the task row,
// fertig.cpp the answer check, bilder.cpp and endsmailie.cpp the ledger and the smileys) and
// calls the plain functions of tasks/, check/ and rewards/. What the window does beside the
// round is done by its helpers (ui/helfer.h), which the handlers call at a few fixed points.
#pragma once

#include "rewards/ledger.h"
#include "ui/einstellungen.h"
#include "ui/helfer.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/table.h"

#include <array>
#include <memory>
#include <vector>

namespace rechnolo {

class TForm1 : public vcl::TForm {
  public:
    explicit TForm1(const Einstellungen& einstellungen = {});
    ~TForm1() override;

    // Fixed controls, in creation order.
    vcl::TLabel* Label1;
    vcl::TLabel* feh;
    vcl::TLabel* fehlerfrei;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label2;
    vcl::TLabel* Label6;
    vcl::TLabel* Label3;
    vcl::TLabel* Label18;
    vcl::TMemo* Memo3;
    vcl::TButton* Start;
    vcl::TButton* Ende;
    vcl::TButton* fertig;
    vcl::TButton* weiter;
    vcl::TCheckBox* CheckBox4;
    vcl::TCheckBox* CheckBox5;
    vcl::TMemo* Memo1;
    vcl::TMemo* Memo2;
    vcl::TCheckBox* CheckBox1;
    vcl::TCheckBox* CheckBox2;
    vcl::TCheckBox* CheckBox3;
    vcl::TMemo* Memo4;

    // Row controls, created by FormCreate.
    vcl::Table<vcl::TLabel*, 1, 10> aufgabe;
    vcl::Table<vcl::TLabel*, 1, 10> gleich;
    vcl::Table<vcl::TEdit*, 1, 10> eingabe;
    vcl::Table<vcl::TLabel*, 1, 10> bewertung;

    // Each row's data, written whole when the row opens.
    vcl::Table<Zeile, 1, 10> zeilen;
    // The helpers, called in this order at the fixed points of ui/helfer.h.
    std::vector<std::unique_ptr<Helfer>> helfer;
    // The helper of this class, or null.
    template <class H> H* finde() const {
        for (const auto& h : helfer)
            if (auto* gefunden = dynamic_cast<H*>(h.get())) return gefunden;
        return nullptr;
    }
    // The ticked difficulty boxes, CheckBox1 first.
    std::array<bool, 4> angekreuzt() const;

    // The reward ledger.
    PointsTable smailiepunkte;
    LevelTable smailiestufe;

    bool leicht = false;
    bool schwerer = false;
    bool nochschwerer = false;

    void StartClick();
    void EndeClick();
    void zeile();
    void fertigClick();
    void weiterClick();
    void FormCreate();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void smailie();
    void bilder();
    void leeresbild();
    void CheckBox5Click();
    void Memo1Change();
    void endsmailie();
    void Label18Click();

  private:
    // The steps all four difficulty boxes share.
    void difficultyClick(vcl::TCheckBox* own, vcl::TCheckBox* other1, vcl::TCheckBox* other2,
                         vcl::TCheckBox* other3);
};

inline TForm1* Form1 = nullptr;

} // namespace rechnolo
