// The main window: its fixed controls, the forty row controls, the ledger tables and the
// handlers. The handlers are grouped by subsystem: round flow here in ui/, the task row in
// tasks/, the answer check in check/, the ledger and the smileys in rewards/.
#pragma once

#include "app/table.h"
#include "vcl/controls.h"
#include "vcl/forms.h"

#include <memory>

namespace rechnolo {

class TCanvas;

class TForm1 : public vcl::TForm {
  public:
    TForm1();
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
    Table<vcl::TLabel*, 1, 10> aufgabe;
    Table<vcl::TLabel*, 1, 10> gleich;
    Table<vcl::TEdit*, 1, 10> eingabe;
    Table<vcl::TLabel*, 1, 10> bewertung;

    // The reward ledger.
    Table<std::int32_t, 1, 69> smailiepunkte;
    Table<std::int32_t, 0, 70> smailiestufe;

    bool leicht = false;
    bool schwerer = false;
    bool nochschwerer = false;

    std::unique_ptr<TCanvas> Canvas;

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
