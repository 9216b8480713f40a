// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form1.h"

#include "runtime/runtime.h"
#include "state/state.h"
#include "ui/readout.h"

namespace rechnolo {

using namespace vcl;

namespace {

// Lilac and sage are each shared by a memo and the boxes lying on it, so that a box blends in:
// lilac for Memo3 and CheckBox4, sage for Memo2 and CheckBox1 to CheckBox3. If a memo's colour
// changes, its boxes must follow.
const TColor lilac = rgb(0xD1, 0xC7, 0xD6);
const TColor sage = rgb(0xC9, 0xD5, 0xC8);
const TColor rose = rgb(0xDC, 0xC1, 0xC0);

TFont arialBlack19(TColor color = clWindowText, FontStyles style = 0) {
    return TFont{"Arial Black", 19, style, color};
}

TLabel* makeLabel(TForm* form, int left, int top, const std::string& caption, const TFont& font) {
    auto* label = createControl<TLabel>(form);
    label->setFont(font);
    label->setCaption(caption);
    label->setLeft(left);
    label->setTop(top);
    return label;
}

TButton* makeButton(TForm* form, int left, int top, int width, int height,
                    const std::string& caption, int tabOrder) {
    auto* button = createControl<TButton>(form);
    button->setFont(arialBlack19());
    button->setCaption(caption);
    button->setBounds(left, top, width, height);
    button->setTabOrder(tabOrder);
    return button;
}

TMemo* makeMemo(TForm* form, int left, int top, int width, int height,
                const std::vector<std::string>& lines, const TFont& font, TColor color, bool border,
                int tabOrder) {
    auto* memo = createControl<TMemo>(form);
    memo->setFont(font);
    memo->setColor(color);
    memo->setBorder(border);
    memo->setLines(lines);
    memo->setBounds(left, top, width, height);
    memo->setTabOrder(tabOrder);
    return memo;
}

TCheckBox* makeCheckBox(TForm* form, int left, int top, const std::string& caption, TColor color,
                        int tabOrder) {
    auto* box = createControl<TCheckBox>(form);
    box->setCaption(caption);
    box->setColor(color);
    box->setBounds(left, top, 17, 17);
    box->setTabOrder(tabOrder);
    return box;
}

} // namespace

TForm1::TForm1(const Einstellungen& einstellungen) {
    setCaption("Rechnolo");
    setBorderStyle(TBorderStyle::bsDialog);
    setClientSize(1149, 811);
    setPosition(-5, 1);
    setColor(clBtnFace);
    setFont(TFont{"MS Sans Serif", 11, 0, clMenuText});

    Label1 = makeLabel(this, 128, 616, "Schon", arialBlack19());
    feh = makeLabel(this, 304, 616, "fehlerfreie Aufgaben nacheinander", arialBlack19());
    fehlerfrei = makeLabel(this, 208, 592, std::string(), TFont{"Arial Black", 43, 0, clLime});
    Label4 = makeLabel(this, 128, 568, "Von", arialBlack19());
    Label5 = makeLabel(this, 280, 568, "Aufgaben waren", arialBlack19());
    Label5->setColor(clBtnFace);
    Label2 = makeLabel(this, 184, 544, std::string(), TFont{"Arial Black", 43, 0, clBlue});
    Label6 = makeLabel(this, 552, 568, "richtig gelöst", arialBlack19());
    Label3 = makeLabel(this, 459, 544, std::string(), TFont{"Arial Black", 43, 0, clRed});
    Label18 = makeLabel(this, 920, 616, "©", TFont{"MS Sans Serif", 24, 0, clWindowText});
    Label18->OnClick = [this] { Label18Click(); };
    Label18->OnMouseEnter = [this] { Memo1Change(); };
    Label18->OnMouseLeave = [this] { Label18Click(); };

    Memo3 = makeMemo(this, 728, 112, 209, 65, {"       nur positive", "                   Zahlen"},
                     arialBlack19(), lilac, false, 11);
    // Tab order is given by number and does not follow creation: buttons 0 to 3, boxes 4 to 8,
    // memos 9 to 12.
    Start = makeButton(this, 736, 360, 89, 41, "Start", 0);
    Start->OnClick = [this] { StartClick(); };
    Ende = makeButton(this, 848, 496, 89, 41, "Ende", 1);
    Ende->OnClick = [this] { EndeClick(); };
    // LoesungswegHelfer::zeigen takes this left edge as the limit for its overlay: 632 - 4 - 8
    // leaves 620, so moving the button also changes the room for the worked solution.
    fertig = makeButton(this, 632, 56, 89, 441, "fertig", 2);
    fertig->OnClick = [this] { fertigClick(); };
    weiter = makeButton(this, 632, 496, 89, 41, "weiter", 3);
    weiter->OnClick = [this] { weiterClick(); };
    CheckBox4 = makeCheckBox(this, 744, 110, "CheckBox4", lilac, 7);
    CheckBox4->OnClick = [this] { CheckBox4Click(); };
    CheckBox5 = makeCheckBox(this, 1152, 800, "CheckBox5", clBtnFace, 8);
    CheckBox5->OnClick = [this] { CheckBox5Click(); };
    Memo1 = makeMemo(this, 744, 576, 169, 65,
                     {"Rechnolo, der Rechentrainer", "Idee und Programm:", "das Rechnolo-Team",
                      "Viel Spaß beim Rechnen!"},
                     TFont{"Albany", 11, 0, clWindowText}, clWindow, true, 9);
    Memo1->Hide();
    // Assigned after makeMemo has set the lines, so filling the memo cannot run Memo1Change and
    // show it.
    Memo1->OnChange = [this] { Memo1Change(); };
    Memo2 = makeMemo(this, 728, 184, 209, 161,
                     {" mit negativen ", "                   Zahlen:", "       leicht",
                      "       schwerer", "       noch schwerer"},
                     arialBlack19(), sage, false, 10);
    // The tops step by 27 to stand beside the last three lines of Memo2; another font or line
    // there means new tops here.
    CheckBox1 = makeCheckBox(this, 744, 235, std::string(), sage, 4);
    CheckBox1->OnClick = [this] { CheckBox1Click(); };
    CheckBox2 = makeCheckBox(this, 744, 262, std::string(), sage, 5);
    CheckBox2->OnClick = [this] { CheckBox2Click(); };
    CheckBox3 = makeCheckBox(this, 744, 289, std::string(), sage, 6);
    CheckBox3->OnClick = [this] { CheckBox3Click(); };
    Memo4 = makeMemo(this, 728, 64, 209, 33, {" Aufgabenwahl"},
                     arialBlack19(clWindowText, fsUnderline), rose, false, 12);

    // The boxes show no text of their own; a screen reader names them by their caption lines.
    CheckBox4->setAccessibleName(nurPositiveName);
    CheckBox4->setAccessibleDescription("Aufgabenwahl: nur positive Zahlen");
    CheckBox1->setAccessibleName(leichtName);
    CheckBox1->setAccessibleDescription("Aufgabenwahl: mit negativen Zahlen");
    CheckBox2->setAccessibleName(schwererName);
    CheckBox2->setAccessibleDescription("Aufgabenwahl: mit negativen Zahlen");
    CheckBox3->setAccessibleName(nochSchwererName);
    CheckBox3->setAccessibleDescription("Aufgabenwahl: mit negativen Zahlen");
    // The counters show bare numbers; fertigClick names them by their sentences.
    Label2->setAccessibleDescription("Anzahl der beantworteten Aufgaben");
    Label3->setAccessibleDescription("Anzahl der richtig gelösten Aufgaben");
    fehlerfrei->setAccessibleDescription(
        "Richtige Antworten nacheinander seit der letzten falschen");

    // Must come after the buttons, because it hides three of them, and before alleHelfer, because
    // LoesungswegHelfer hooks its click handlers onto the bewertung labels created in here.
    FormCreate();

    // The helpers, made last so that their controls take nothing from the window's order.
    helfer = alleHelfer(*this, einstellungen);
    OnKeyDown = [this](WORD& key, TShiftState shift) {
        for (const auto& h : helfer)
            if (h->taste(key, shift)) return;
    };
    // Without key preview the focused control, such as an answer field, would get the key and the
    // handler above would not see it.
    setKeyPreview(true);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    fertig->Hide();
    weiter->Hide();
    Start->Hide();
    anzahl = 0;
    stufe = 0;
    punktwert = 0;
    punktestand = 0;
    smailiepunkte.fill(0);
    smailiestufe.fill(0);
    leicht = false;
    schwerer = false;
    nochschwerer = false;
    smailiezahl = 0;
    serie = 0;
    // zeilennr doubles as the state of the round: 0 before the first Start, 1 to 10 for the open
    // row, 11 when the tenth is judged. Row 0 is not in the tables, so fertigClick returns at
    // once.
    zeilennr = 0;
    runtime::Randomize();
    // The controls of all ten rows exist from here on, hidden until needed, so weiterClick can
    // empty rows 1 to 10 without asking which were opened.
    for (int i = 1; i <= 10; ++i) {
        aufgabe[i] = createControl<TLabel>(this);
        aufgabe[i]->Hide();
        eingabe[i] = createControl<TEdit>(this);
        eingabe[i]->Hide();
        eingabe[i]->setAccessibleName(answerFieldName(i));
        bewertung[i] = createControl<TLabel>(this);
        bewertung[i]->Hide();
        gleich[i] = createControl<TLabel>(this);
        gleich[i]->Hide();
    }
}

// Opens row 1, for the first round and, through weiterClick, for each later one. zeilennr is set
// before zeile(), the same order fertigClick keeps when it moves on a row. No counter is reset
// here.
void TForm1::StartClick() {
    zeilennr = 1;
    weiter->Hide();
    Start->Hide();
    fertig->Show();
    zeile();
}

void TForm1::EndeClick() {
    Close();
}

// The helpers come first, while the rows still hold their texts; LoesungswegHelfer closes its
// overlay and forgets the row judged last. The data in zeilen stays, but StartClick sets zeilennr
// back to 1, and zeigen refuses rows from the open one on.
void TForm1::weiterClick() {
    for (const auto& h : helfer)
        h->rundeEndet();
    for (int i = 1; i <= 10; ++i) {
        aufgabe[i]->setCaption(std::string());
        eingabe[i]->setText(std::string());
        eingabe[i]->Hide();
        gleich[i]->Hide();
        bewertung[i]->setCaption(std::string());
        // The form's own colour, so the red or white that fertigClick put behind the verdict
        // disappears with its text.
        bewertung[i]->setColor(clBtnFace);
        // What a screen reader reads goes with the emptied texts.
        aufgabe[i]->setAccessibleName(std::string());
        aufgabe[i]->setAccessibleDescription(std::string());
        eingabe[i]->setAccessibleDescription(std::string());
        bewertung[i]->setAccessibleName(std::string());
        bewertung[i]->setAccessibleDescription(std::string());
    }
    StartClick();
}

// Hides all three round buttons, then shows again what suits the state of the round. Unticking a
// box in mid-round therefore leaves fertig and weiter hidden until a box is ticked again.
void TForm1::difficultyClick(TCheckBox* own, TCheckBox* other1, TCheckBox* other2,
                             TCheckBox* other3) {
    fertig->Hide();
    weiter->Hide();
    Start->Hide();
    if (anzahl == 0) Start->Show();
    // With row 1 open and nothing answered yet, anzahl is still 0, so the row number has to take
    // Start away again.
    if (zeilennr > 0) Start->Hide();
    // The nested call for a box being unticked ends here, so it does not go on to untick others in
    // turn.
    if (!own->checked()) return;
    // Unticking the box that was ticked runs its handler in here, before this one goes on.
    other1->setChecked(false);
    other2->setChecked(false);
    other3->setChecked(false);
    // Only now, because a nested handler has hidden the buttons again. Changing from CheckBox1 to
    // CheckBox2 in row 4: CheckBox1Click hides fertig on its way, and the line for rows 1 to 10
    // brings it back.
    if (zeilennr == 11) weiter->Show();
    if (zeilennr >= 1 && zeilennr <= 10) fertig->Show();
}

// Index 0 is CheckBox1, the order in which fertigClick hands the boxes to afterAnswer. All four
// are false when nothing is ticked, and two can be true while difficultyClick is still unticking
// the old box.
std::array<bool, 4> TForm1::angekreuzt() const {
    return {CheckBox1->checked(), CheckBox2->checked(), CheckBox3->checked(),
            CheckBox4->checked()};
}

// The clicked box goes first in each of these four handlers; the order of the other three decides
// only which is unticked first.
void TForm1::CheckBox1Click() {
    difficultyClick(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
}
void TForm1::CheckBox2Click() {
    difficultyClick(CheckBox2, CheckBox1, CheckBox3, CheckBox4);
}
void TForm1::CheckBox3Click() {
    difficultyClick(CheckBox3, CheckBox1, CheckBox2, CheckBox4);
}
void TForm1::CheckBox4Click() {
    difficultyClick(CheckBox4, CheckBox1, CheckBox2, CheckBox3);
}

void TForm1::Memo1Change() {
    Memo1->Show();
}

// Serves both a click on Label18 and the mouse leaving it. After a click Memo1 stays hidden until
// the mouse enters the label again or the memo's text changes.
void TForm1::Label18Click() {
    Memo1->Hide();
}

} // namespace rechnolo
