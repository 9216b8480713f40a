// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The print's page plan in the core (tasks/blattsatz.h), which the PDF and the browser's page both
// follow: for a table of choices, every task stands once on its sheet's pages in order, each sheet
// begins on a page of its own (an odd one when printed on both sides), every key entry stands
// once within the printed area, keys share pages only where they fit whole, and the codes read
// back to the choices. The PDF's pages themselves are checked against it in blatt_test.cpp.
#include "tasks/blattsatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace rechnolo::tasks;

namespace {

const Blattwahl faelle[] = {
    {1, 20, 5, 0, false, false},  {2, 22, 6, 3, false, true},   {3, 12, 7, 4, true, true},
    {4, 45, 11, 5, false, false}, {2, 200, 9, 0, true, false},  {1, 1, 8, 40, false, true},
    {0, 150, 3, 7, false, true},  {3, 146, 1, 2, false, false}, {2, 21, 4, 2, true, true},
    {4, 69, 2, 3, false, true},
};

std::string name(const Blattwahl& w) {
    return "box " + std::to_string(w.box) + ", " + std::to_string(w.aufgaben) + " Aufgaben, " +
           std::to_string(w.varianten) + " Varianten" + (w.loesungsweg ? ", Lösungsweg" : "") +
           (w.doppelseitig ? ", doppelseitig" : "");
}

} // namespace

TEST(Blattsatz, SheetsCarryTheirLetterAndACodeThatReadsBackToTheChoices) {
    for (const Blattwahl& w : faelle) {
        SCOPED_TRACE(name(w));
        const Blattsatz satz = blattsatz(w);
        ASSERT_EQ(satz.blaetter.size(), std::size_t(std::max(w.varianten, 1)));
        EXPECT_EQ(satz.startwert, w.startwert);
        for (std::size_t b = 0; b < satz.blaetter.size(); ++b) {
            const Blatt& blatt = satz.blaetter[b];
            EXPECT_EQ(blatt.name, w.varianten > 0 ? variantName(int(b)) : std::string());
            const CodeReading gelesen = readCode(blatt.code);
            ASSERT_TRUE(gelesen.code) << blatt.code;
            EXPECT_EQ(*gelesen.code, (SheetCode{w.box, w.aufgaben, w.startwert, int(b)}));
            EXPECT_EQ(blatt.aufgaben.size(), std::size_t(w.aufgaben));
        }
        EXPECT_EQ(satzcode(w), satz.blaetter.front().code);
    }
}

TEST(Seitenplan, EveryTaskStandsOnceInOrderAndEachSheetBeginsAPage) {
    for (const Blattwahl& w : faelle) {
        SCOPED_TRACE(name(w));
        const Seitenplan plan = seitenplan(blattsatz(w));
        const std::size_t blaetter = plan.satz.blaetter.size();
        ASSERT_EQ(plan.ersteSeiten.size(), blaetter);
        std::vector<int> naechste(blaetter, 0); // each sheet's next task
        int vorigesBlatt = -1;
        for (std::size_t p = 0; p < plan.blattSeiten.size(); ++p) {
            const Seite& s = plan.blattSeiten[p];
            if (s.art == Seite::Art::leer) {
                // Only as the back of a sheet's last page, before the next sheet.
                EXPECT_TRUE(w.doppelseitig) << "Seite " << p + 1;
                ASSERT_LT(p + 1, plan.blattSeiten.size());
                EXPECT_EQ(plan.blattSeiten[p + 1].nummer, 1) << "Seite " << p + 1;
                continue;
            }
            ASSERT_EQ(s.art, Seite::Art::blatt);
            ASSERT_GE(s.blatt, vorigesBlatt) << "Seite " << p + 1;
            if (s.blatt != vorigesBlatt) {
                EXPECT_EQ(s.nummer, 1);
                EXPECT_EQ(plan.ersteSeiten[std::size_t(s.blatt)], int(p) + 1);
                if (w.doppelseitig) {
                    EXPECT_EQ(p % 2, 0u) << "Blatt " << s.blatt;
                }
                vorigesBlatt = s.blatt;
            }
            const int platz = s.nummer == 1 ? aufgabenErsteSeite : aufgabenWeitereSeite;
            EXPECT_EQ(s.erste, naechste[std::size_t(s.blatt)]) << "Seite " << p + 1;
            EXPECT_LE(s.letzte - s.erste, platz);
            // Only a sheet's last page has room left.
            if (s.nummer < s.von) {
                EXPECT_EQ(s.letzte - s.erste, platz) << "Seite " << p + 1;
            }
            EXPECT_EQ(s.von, aufgabenSeiten(w.aufgaben));
            naechste[std::size_t(s.blatt)] = s.letzte;
            EXPECT_EQ(s.fussLinks, "Startwert " + std::to_string(w.startwert) + " \u00b7 " +
                                       codeText(plan.satz.blaetter[std::size_t(s.blatt)]));
        }
        EXPECT_EQ(naechste, std::vector<int>(blaetter, w.aufgaben));
    }
}

TEST(Seitenplan, EveryKeyEntryStandsOnceInsideThePrintedArea) {
    for (const Blattwahl& w : faelle) {
        SCOPED_TRACE(name(w));
        const Seitenplan plan = seitenplan(blattsatz(w));
        std::vector<int> naechste(plan.satz.blaetter.size(), 0);
        std::vector<std::vector<int>> seitenJeBlatt(plan.satz.blaetter.size());
        for (std::size_t p = 0; p < plan.loesungsSeiten.size(); ++p) {
            const Seite& s = plan.loesungsSeiten[p];
            ASSERT_EQ(s.art, Seite::Art::loesungen);
            ASSERT_FALSE(s.teile.empty());
            EXPECT_EQ(s.nummer, int(p) + 1);
            EXPECT_EQ(s.von, int(plan.loesungsSeiten.size()));
            double unten = 0; // the last baseline of the part before
            for (const Loesungsteil& t : s.teile) {
                EXPECT_GT(t.oben, unten) << "Seite " << p + 1 << ": Teile übereinander";
                seitenJeBlatt[std::size_t(t.blatt)].push_back(int(p));
                for (const Loesungseintrag& e : t.eintraege) {
                    EXPECT_EQ(e.aufgabe, naechste[std::size_t(t.blatt)]++);
                    EXPECT_GT(e.grundlinie, t.oben + blattmass::loesungUnterzeile);
                    EXPECT_LE(e.grundlinie, blattmass::letzteGrundlinie);
                    EXPECT_LT(e.spalte,
                              w.loesungsweg ? blattmass::wegSpalten : blattmass::loesungSpalten);
                    unten = std::max(unten, e.grundlinie);
                }
            }
            if (s.teile.size() > 1) {
                const std::string erste =
                    plan.satz.blaetter[std::size_t(s.teile.front().blatt)].name;
                const std::string letzte =
                    plan.satz.blaetter[std::size_t(s.teile.back().blatt)].name;
                EXPECT_NE(s.fussLinks.find("Lösungen " + erste + " bis " + letzte),
                          std::string::npos);
            }
        }
        EXPECT_EQ(naechste, std::vector<int>(plan.satz.blaetter.size(), w.aufgaben));
        for (std::size_t b = 0; b < seitenJeBlatt.size(); ++b) {
            const std::vector<int>& seiten = seitenJeBlatt[b];
            // A key that fits on a page is not split, and a worked key has pages of its own.
            if (!w.loesungsweg && w.aufgaben <= loesungenJeSeite) {
                EXPECT_EQ(seiten.size(), 1u) << "Blatt " << b;
            }
            if (w.loesungsweg) {
                for (const int p : seiten) {
                    EXPECT_EQ(plan.loesungsSeiten[std::size_t(p)].teile.size(), 1u);
                }
            }
        }
        if (w.loesungsweg) {
            ASSERT_EQ(plan.wege.size(), plan.satz.blaetter.size());
            EXPECT_EQ(plan.wege[0][0].front(), plan.satz.blaetter[0].aufgaben[0].text);
            EXPECT_EQ(plan.wege[0][0].back(),
                      std::to_string(plan.satz.blaetter[0].aufgaben[0].value));
        }
    }
}

// One file: the sheets, an empty back where the keys would begin on an even page, the keys.
TEST(Seitenplan, InOneFileTheKeysBeginWhereDoubleSidedPrintingWantsThem) {
    for (const Blattwahl& w : faelle) {
        SCOPED_TRACE(name(w));
        const Seitenplan plan = seitenplan(blattsatz(w));
        const std::vector<Seite> alle = plan.eineDatei();
        const int ab = plan.loesungenAb();
        ASSERT_EQ(alle.size(), std::size_t(ab - 1) + plan.loesungsSeiten.size());
        if (w.doppelseitig) {
            EXPECT_EQ(ab % 2, 1);
        }
        EXPECT_EQ(ab - 1 - int(plan.blattSeiten.size()),
                  w.doppelseitig && plan.blattSeiten.size() % 2 == 1 ? 1 : 0);
        for (int p = int(plan.blattSeiten.size()); p < ab - 1; ++p) {
            EXPECT_EQ(alle[std::size_t(p)].art, Seite::Art::leer);
        }
        EXPECT_EQ(alle[std::size_t(ab - 1)].art, Seite::Art::loesungen);
        EXPECT_EQ(alle[std::size_t(ab - 1)].nummer, 1);
    }
}
