// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pupil/spur.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/clipbrd.h"
#include "vcl/peer.h"

#include <cstdint>
#include <cstdio>

namespace rechnolo {

namespace {

std::string farbe(vcl::TColor color) {
    // Eight bytes hold "#", six digits and the closing zero. The mask drops the top byte, which
    // would otherwise add two digits: 0xFF0066CC becomes "#0066CC".
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(vcl::colorToRgb(color) & 0xFFFFFFu));
    return text;
}

// Quoted, with line breaks and quotes written out, so that every value stays on its line.
std::string zitat(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // The backslash is escaped too, so that a real line break, written as \n, differs from a
        // backslash followed by an n, written as \\n.
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + '"';
}

} // namespace

std::map<const vcl::TControl*, std::string> controlNames(const TForm1& f) {
    // The keys are the controls' addresses, so the map is of use only while this form lives.
    std::map<const vcl::TControl*, std::string> n{
        {f.Label1, "Label1"},         {f.feh, "feh"},
        {f.fehlerfrei, "fehlerfrei"}, {f.Label4, "Label4"},
        {f.Label5, "Label5"},         {f.Label2, "Label2"},
        {f.Label6, "Label6"},         {f.Label3, "Label3"},
        {f.Label18, "Label18"},       {f.Memo3, "Memo3"},
        {f.Start, "Start"},           {f.Ende, "Ende"},
        {f.fertig, "fertig"},         {f.weiter, "weiter"},
        {f.CheckBox4, "CheckBox4"},   {f.CheckBox5, "CheckBox5"},
        {f.Memo1, "Memo1"},           {f.Memo2, "Memo2"},
        {f.CheckBox1, "CheckBox1"},   {f.CheckBox2, "CheckBox2"},
        {f.CheckBox3, "CheckBox3"},   {f.Memo4, "Memo4"}};
    for (int i = 1; i <= 10; ++i) {
        const std::string nr = "[" + std::to_string(i) + "]";
        n[f.aufgabe[i]] = "aufgabe" + nr;
        n[f.gleich[i]] = "gleich" + nr;
        n[f.eingabe[i]] = "eingabe" + nr;
        n[f.bewertung[i]] = "bewertung" + nr;
    }
    return n;
}

namespace {

// A control's name in the trace: its field name, else its place among the form's controls.
std::string name(const std::map<const vcl::TControl*, std::string>& namen, const std::string& form,
                 const vcl::TControl* c) {
    // The number is the control's place in the order of creation, as in "Form1.#57". Traces can be
    // compared only if the windows create their controls in the same order.
    const auto it = namen.find(c);
    return form + "." + (it != namen.end() ? it->second : "#" + std::to_string(c->creationIndex()));
}

std::string zeile(const vcl::TControl& c) {
    // Read once, so that all parts of the line describe the same moment. The ticked state is
    // written only for check boxes, the background colour for all but buttons, and the screen
    // reader's name and description only when not empty.
    const vcl::Shown s = c.peer().shown();
    std::string z = s.visible ? "sichtbar" : "verborgen";
    z += " text=" + zitat(s.text);
    if (c.kind() == vcl::ControlKind::CheckBox) z += s.checked ? " angekreuzt" : " leer";
    if (c.kind() != vcl::ControlKind::Button) z += " farbe=" + farbe(s.color);
    z += " schrift=" + farbe(s.textColor);
    if (!s.accessibleName.empty()) z += " name=" + zitat(s.accessibleName);
    if (!s.accessibleDescription.empty()) z += " beschreibung=" + zitat(s.accessibleDescription);
    return z;
}

// FNV-1a over the pixels: equal pictures, equal hashes; a trace need not hold the pixels.
std::string bild(const vcl::Picture& p) {
    // Each round takes a whole 32-bit pixel and not a byte, so the result differs from the usual
    // bytewise FNV-1a of the same data. The product is meant to wrap at 64 bits.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::uint32_t px : p.pixels) {
        h ^= px;
        h *= 0x100000001b3ull;
    }
    // Sizes that are not negative have at most ten digits each, so 10 + 1 + 10 + 1 + 16 characters
    // and the closing zero make 39 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "%dx%d %016llx", p.width, p.height,
                  static_cast<unsigned long long>(h));
    std::string z = text;
    // The texts follow the hash with place, font and colour, so that a difference in writing can
    // be read and not merely noticed.
    for (const auto& t : p.texts)
        z += " text(" + std::to_string(t.x) + "," + std::to_string(t.y) + "," + t.font.name + "," +
             std::to_string(t.font.size) + "," + farbe(t.font.color) + ")=" + zitat(t.text);
    return z;
}

void formular(std::map<std::string, std::string>& stand, const vcl::TForm& form,
              const std::string& name_, const std::map<const vcl::TControl*, std::string>& namen) {
    // A form without a focused control is written with "-".
    const vcl::TControl* fokus = form.ActiveControl();
    stand[name_] = std::string(form.visible() ? "sichtbar" : "verborgen") +
                   " fokus=" + (fokus ? name(namen, name_, fokus) : "-") +
                   " vollbild=" + (form.fullScreen() ? "ja" : "nein") +
                   " ansage=" + zitat(form.announcement());
    // A hidden window shows no pixels; its picture is traced once it shows.
    if (form.visible()) stand[name_ + ".bild"] = bild(form.peer().picture());
    // Every control gets an entry under its own name; two with the same name would overwrite each
    // other and one would vanish from the trace.
    for (const auto& c : form.controls())
        stand[name(namen, name_, c.get())] = zeile(*c);
}

} // namespace

Spur::Spur(const TForm1& form1, const TForm2& form2) : form1_(form1), form2_(form2) {}

std::map<std::string, std::string> Spur::stand() const {
    std::map<std::string, std::string> s;
    const auto n1 = controlNames(form1_);
    formular(s, form1_, "Form1", n1);
    // Only Ende has a name on the second window; its other controls appear by their number.
    formular(s, form2_, "Form2", {{form2_.Ende, "Ende"}});
    s["Zwischenablage"] = zitat(vcl::clipboardText());
    return s;
}

void Spur::schritt(const std::string& was) {
    // The state is taken once and serves both loops. Both maps are sorted by name, so lines within
    // a step come in a fixed order. A step that changed nothing leaves only its "#" line.
    const auto jetzt = stand();
    text_ += "# " + was + "\n";
    for (const auto& [wer, wie] : jetzt) {
        const auto vorher = zuletzt_.find(wer);
        if (vorher == zuletzt_.end() || vorher->second != wie) text_ += wer + " " + wie + "\n";
    }
    // An entry can vanish: when a window is hidden, its ".bild" entry is no longer made, and the
    // trace says "Form1.bild weg". Once the window shows again, the picture is written in full,
    // even if it is the same as before.
    for (const auto& [wer, wie] : zuletzt_)
        if (!jetzt.contains(wer)) text_ += wer + " weg\n";
    // Kept for the next step, so each step is compared with the one just before it and not with
    // the first.
    zuletzt_ = jetzt;
}

} // namespace rechnolo
