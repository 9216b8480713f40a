// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its fixed controls, the forty row controls, the ledger tables and the
// handlers. Each handler body lives in ui/ (form1.cpp the round flow, zeile.cpp the task row,
// fertig.cpp the answer check, bilder.cpp and endsmailie.cpp the ledger and the smileys) and
// calls the plain functions of tasks/, check/ and rewards/.
#pragma once

#include "rewards/ledger.h"
#include "tasks/gezielt.h"
#include "tasks/loesungsweg.h"
#include "ui/blatt.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/overlay.h"
#include "vcl/table.h"

#include <optional>

namespace rechnolo {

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
    vcl::Table<vcl::TLabel*, 1, 10> aufgabe;
    vcl::Table<vcl::TLabel*, 1, 10> gleich;
    vcl::Table<vcl::TEdit*, 1, 10> eingabe;
    vcl::Table<vcl::TLabel*, 1, 10> bewertung;

    // The worked solution of one judged row, laid over the window while the pupil reads it.
    vcl::TOverlay* loesungsfeld;
    // What each row was judged on, written down when it was judged (the field may be edited
    // afterwards): the lines the worked solution shows and the sentences a reader says for them.
    // Empty for a row not judged.
    vcl::Table<QStringList, 1, 10> loesungszeilen;
    vcl::Table<QStringList, 1, 10> loesungssaetze;
    // The line of loesungszeilen marked as the step where the pupil's working went wrong; 0 for
    // none (line 0 is the heading).
    vcl::Table<int, 1, 10> markierteZeile;
    // The row judged last, 0 while no row of the round is judged.
    int zuletztGewertet = 0;
    // Set by --loesungsweg: the worked solution opens by itself after every wrong answer.
    bool loesungswegNachFehler = false;
    // Practice of the rule behind a mistake (on with --gezielt) and the count of each mistake.
    tasks::Gezielt gezielt;
    // The rule a row practises; empty for a normal row.
    vcl::Table<QString, 1, 10> uebungsregel;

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
    void bewertungClick(int zeile);
    void FormKeyDown(vcl::WORD& key, vcl::TShiftState shift);
    // Writes down the worked solution of the row just judged, for the overlay and for readers.
    // `dazu` are the sentences the practice adds at the end.
    void loesungswegAufschreiben(int zeile, const QString& antwort, const tasks::Rechnung& rechnung,
                                 const tasks::Diagnose& diagnose, const QStringList& dazu);
    // Opens the worked solution of a judged row over the window; with ansagen a reader says it.
    void loesungswegZeigen(int zeile, bool ansagen);

    // A worksheet on screen (ui/blatt.cpp): begun by --blatt or by a code typed after F2.
    Blatt blatt;
    BlattFelder blattFelder;
    // Ticks the code's box, shows "Start" and lets the rows take the sheet's tasks in order.
    void blattBeginnen(const tasks::SheetCode& code);
    // Whether tasks of a sheet are still to come or to be judged.
    bool blattLaeuft() const;
    // For zeile: the sheet's next task while its box is ticked; otherwise the sheet is left.
    std::optional<tasks::Term> blattAufgabe(int zeile);
    // For fertigClick: counts a judged sheet row; after the last, the sentence that says so.
    QString blattGewertet(int zeile, bool richtig);
    void blattFertigZeigen(const QString& satz);
    // F2, and Escape and Enter while the code is asked for; true when the key was taken.
    bool blattTaste(vcl::WORD& key, vcl::TShiftState shift);
    bool blattEingabeOffen() const;

  private:
    void blattFelderAnlegen();
    void blattEingabeOeffnen();
    void blattEingabeSchliessen();
    void blattCodePruefen();
    bool codeHatFokus() const;
    // The steps all four difficulty boxes share.
    void difficultyClick(vcl::TCheckBox* own, vcl::TCheckBox* other1, vcl::TCheckBox* other2,
                         vcl::TCheckBox* other3);
};

inline TForm1* Form1 = nullptr;

} // namespace rechnolo
