// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's golden vectors: named results of the core layers, computed by the same file natively
// and as WebAssembly and compared with one checked-in file (tests/data/kern-vektoren.txt, lines
// "name<TAB>value"). A build computes the vectors of the layers it has (RECHNOLO_KERN_<LAYER>);
// the file's lines of other layers are passed over. Every differing vector is named.
//   kern-vektoren FILE          compares, exit code 1 when any vector differs, is missing or is new
//   kern-vektoren --schreiben   prints the file anew (from the native build, which has every layer)
// A vector's name begins with its layer ("raster/..."). A layer's vectors are one function below.
#ifdef RECHNOLO_KERN_RASTER
#include "raster/raster.h"
#endif
#ifdef RECHNOLO_KERN_RUNTIME
#include "runtime/runtime.h"
#endif
#ifdef RECHNOLO_KERN_TASKS
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"
#include "tasks/wegzeile.h"
#endif
#ifdef RECHNOLO_KERN_CHECK
#include "check/answer.h"
#endif
#ifdef RECHNOLO_KERN_KLASSE
#include "tasks/klasse.h"
#include "tasks/resultcode.h"
#endif
#ifdef RECHNOLO_KERN_REWARDS
#include "raster/canvas.h"
#include "rewards/ledger.h"
#include "rewards/points.h"
#include "rewards/slots.h"
#include "rewards/smiley.h"
#endif

#include "kern/kern-text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kern::text;
using kern::Utf8;

struct Vektoren {
    std::vector<std::pair<std::string, std::string>> liste;
    void add(std::string name, std::string wert) {
        liste.emplace_back(std::move(name), std::move(wert));
    }
};

// FNV-1a, 64 bits, over the bytes as given; pixels go in byte by byte, lowest first, so that
// the hash is the same on every machine.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void byte(unsigned char b) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    void word(std::uint32_t w) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<unsigned char>(w >> (8 * i)));
    }
    void text(std::string_view s) {
        for (char c : s)
            byte(static_cast<unsigned char>(c));
    }
};

std::string hex(std::uint64_t value, int digits) {
    static const char ziffern[] = "0123456789abcdef";
    std::string s(std::size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        s[std::size_t(i)] = ziffern[value & 15];
    return s;
}

// Long text as its hash and length in bytes.
[[maybe_unused]] std::string kurz(const std::string& s) {
    Fnv fnv;
    fnv.text(s);
    return hex(fnv.h, 16) + " " + std::to_string(s.size());
}

#ifdef RECHNOLO_KERN_RASTER
// Every primitive with pens of several widths, with and without a brush, in boxes inside, across
// the edges of and reversed in a small buffer: the pixels' hash and the rectangle written.
void rasterVektoren(Vektoren& v) {
    constexpr int breite = 40, hoehe = 32;
    constexpr std::uint32_t grund = 0xFF101010u;
    struct Box {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Box boxen[] = {{"innen", 4, 3, 35, 28},         {"klein", 10, 10, 13, 12},
                         {"punkt", 9, 9, 10, 10},         {"verkehrt", 30, 25, 5, 4},
                         {"flach", 5, 5, 30, 7},          {"hoch", 18, 2, 21, 30},
                         {"geschnitten", -8, -6, 20, 18}, {"draussen", 50, 40, 60, 50}};
    struct Bogen {
        const char* name;
        int x3, y3, x4, y4;
    };
    const Bogen boegen[] = {{"viertel", 35, 15, 19, 3},
                            {"halb", 35, 15, 4, 15},
                            {"ganz", 35, 15, 35, 15},
                            {"schmal", 35, 14, 35, 17},
                            {"unten", 4, 28, 35, 28}};
    struct Linie {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Linie linien[] = {{"waagrecht", 3, 5, 36, 5},   {"senkrecht", 7, 2, 7, 29},
                            {"diagonal", 2, 2, 29, 29},   {"steil", 5, 30, 12, 1},
                            {"flach", 38, 4, 1, 13},      {"kurz", 20, 20, 21, 21},
                            {"leer", 15, 15, 15, 15},     {"geschnitten", -10, 40, 50, -8},
                            {"gleichstand", 2, 3, 12, 8}, {"zurueck", 30, 20, 4, 7}};
    const int stiftbreiten[] = {0, 1, 2, 3, 4, 5, 8, 13};
    const raster::Brush pinsel[] = {{0xFF80F020u, true}, {0xFF80F020u, false}};

    std::vector<std::uint32_t> pixel(std::size_t(breite * hoehe));
    const raster::PixelBuffer buffer{pixel.data(), breite, hoehe, breite};
    auto merke = [&](const std::string& name, raster::PixelRect rect) {
        Fnv fnv;
        for (std::uint32_t p : pixel)
            fnv.word(p);
        v.add("raster/" + name, hex(fnv.h, 16) + " " + std::to_string(rect.left) + "," +
                                    std::to_string(rect.top) + "," + std::to_string(rect.right) +
                                    "," + std::to_string(rect.bottom));
    };
    auto leeren = [&] { std::fill(pixel.begin(), pixel.end(), grund); };

    for (int w : stiftbreiten) {
        const raster::Pen stift{0xFF2040C0u, w};
        const std::string b = "/w" + std::to_string(w) + "/";
        for (const Box& box : boxen) {
            for (const raster::Brush& p : pinsel) {
                const std::string art = p.solid ? "/voll" : "/hohl";
                leeren();
                merke("ellipse" + b + box.name + art,
                      raster::ellipse(buffer, box.x1, box.y1, box.x2, box.y2, stift, p));
                leeren();
                merke("rechteck" + b + box.name + art,
                      raster::rectangle(buffer, box.x1, box.y1, box.x2, box.y2, stift, p));
            }
        }
        for (const Bogen& bogen : boegen) {
            leeren();
            merke("bogen" + b + bogen.name,
                  raster::arc(buffer, 4, 3, 35, 28, bogen.x3, bogen.y3, bogen.x4, bogen.y4, stift));
        }
        for (const Linie& linie : linien) {
            leeren();
            merke("linie" + b + linie.name,
                  raster::line(buffer, linie.x1, linie.y1, linie.x2, linie.y2, stift));
        }
    }
    for (int w = 2; w <= 24; ++w) {
        Fnv fnv;
        for (const raster::DiskRow& row : raster::penDisk(w))
            fnv.text(std::to_string(row.dy) + ":" + std::to_string(row.left) + ".." +
                     std::to_string(row.right) + ";");
        v.add("raster/stiftscheibe/w" + std::to_string(w),
              hex(fnv.h, 16) + " " + std::to_string(raster::penDisk(w).size()));
    }
}
#endif

#ifdef RECHNOLO_KERN_RUNTIME
// The generator's draws (a worksheet is made again from its seed years later), integer text and
// rounding.
void runtimeVektoren(Vektoren& v) {
    const std::uint32_t saaten[] = {0u, 1u, 5489u, 0xDEADBEEFu, 0xFFFFFFFFu};
    for (std::uint32_t saat : saaten) {
        for (std::uint32_t strom : {0u, 7u}) {
            const std::string name =
                "runtime/generator/" + std::to_string(saat) + "/" + std::to_string(strom);
            runtime::Generator g(saat, strom);
            std::string next;
            for (int i = 0; i < 8; ++i)
                next += (i ? " " : "") + hex(g.next(), 8);
            v.add(name + "/next", next);
            for (int n : {-5, 0, 1, 2, 3, 10, 1000, 65537, INT_MAX}) {
                std::string below;
                for (int i = 0; i < 12; ++i)
                    below += (i ? " " : "") + std::to_string(g.below(n));
                v.add(name + "/below/" + std::to_string(n), below);
            }
        }
    }
    runtime::RandSeed(20260);
    std::string gemeinsam;
    for (int i = 0; i < 16; ++i)
        gemeinsam += (i ? " " : "") + std::to_string(runtime::Random(100));
    v.add("runtime/Random/20260", gemeinsam);
    for (int zahl : {INT_MIN, -1000000, -1, 0, 7, 42, 123456789, INT_MAX})
        v.add("runtime/IntToStr/" + std::to_string(zahl), text(runtime::IntToStr(zahl)));
    const double werte[] = {0.5,       1.5,       2.5,       -0.5,  -1.5, -2.5,
                            2.4999999, 2.5000001, 1e9 + 0.5, -7.49, 0.0};
    std::string runden;
    for (double w : werte)
        runden += (runden.empty() ? "" : " ") + std::to_string(runtime::Round(w));
    v.add("runtime/Round", runden);
}
#endif

#ifdef RECHNOLO_KERN_TASKS
using rechnolo::tasks::Term;

// Terms written by hand beside the generated ones: brackets, leading minus, the largest values
// and terms the engine refuses.
const char* const eigeneTerme[] = {
    "3 + 4 · 5",
    "-3 - (-3)",
    "(2 + 3) · (4 - 6)",
    "-(5 - 8) · -2",
    "12 - 3 + 4 · 2 - 1",
    "2147483647 · 1",
    "(-2) · (-3) · (-4)",
    "7 -",
    "",
    "3 + (4",
    "1000000 · 1000000",
};

// The tasks of every box and of all boxes together, for a few seeds: text and value.
void aufgabenVektoren(Vektoren& v) {
    const std::array<bool, 4> kaestchen[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false},  {false, false, false, true}, {true, true, true, true}};
    for (const auto& boxes : kaestchen) {
        std::string name = "tasks/aufgaben/";
        for (bool b : boxes)
            name += b ? '1' : '0';
        for (std::uint32_t saat : {1u, 42u, 20260u}) {
            runtime::Generator g(saat);
            std::string liste;
            for (int i = 0; i < 12; ++i) {
                const Term t = rechnolo::tasks::nextTask(boxes, g);
                liste += (i ? "; " : "") + text(t.text) + " = " + std::to_string(t.value);
            }
            v.add(name + "/" + std::to_string(saat), liste);
        }
    }
}

// The terms the engine's vectors are made over: a sheet of every box, and the hand-written ones.
std::vector<std::string> wegTerme() {
    std::vector<std::string> terme(std::begin(eigeneTerme), std::end(eigeneTerme));
    for (int box = 0; box <= 4; ++box)
        for (const Term& t : rechnolo::tasks::drawVariant({box, 8, 777u + std::uint32_t(box), 1}))
            terme.push_back(text(t.text));
    return terme;
}

// The worked solution of each term, and the diagnosis of the answers that every wrong rule and
// every slip give, as rechnolo-weg shows them.
void wegVektoren(Vektoren& v) {
    using namespace rechnolo::tasks;
    std::map<std::string, bool> gesehen;
    for (const std::string& term : wegTerme()) {
        if (!gesehen.emplace(term, true).second) continue;
        const Rechnung r(Utf8{term});
        const std::string name = "tasks/weg/" + term;
        if (!text(r.error()).empty()) {
            v.add(name, "Fehler: " + text(r.error()));
            continue;
        }
        v.add(name, std::to_string(r.value()) + " | " + text(r.steps()));
        v.add(name + "/gesprochen", text(r.spoken()));
        std::vector<std::int64_t> antworten = versehen(r.value());
        for (const auto& id : fehlerIds()) {
            const auto falsch = r.fehlerWert(id);
            v.add(name + "/stellen/" + text(id), [&] {
                std::string s;
                for (int stelle : r.stellen(id))
                    s += (s.empty() ? "" : " ") + std::to_string(stelle);
                return s + " -> " + (falsch ? std::to_string(*falsch) : "nichts");
            }());
            if (falsch) antworten.push_back(*falsch);
        }
        antworten.push_back(r.value());
        std::map<std::int64_t, bool> gefragt;
        for (std::int64_t antwort : antworten) {
            if (!gefragt.emplace(antwort, true).second) continue;
            const Diagnose d = r.diagnose(Utf8{std::to_string(antwort)});
            std::string wert = d.richtig ? "richtig" : "falsch";
            if (!d.fehler.empty()) wert += "; Fehler " + text(d.fehler);
            for (const Befund& b : d.befunde) {
                wert += "; " + text(b.id) + " in Schritt " + std::to_string(b.schritt) + " an";
                for (int stelle : b.stellen)
                    wert += " " + std::to_string(stelle);
            }
            if (!d.hinweise.empty()) wert += "; Hinweise " + text(d.hinweise);
            if (d.wo)
                wert += "; wo " + std::to_string(d.wo->schritt) + " " +
                        std::to_string(d.wo->hatte) + "/" + std::to_string(d.wo->richtig) + " " +
                        text(d.wo->rechnung) + " " + text(d.wo->satz);
            v.add(name + "/antwort/" + std::to_string(antwort), wert);
        }
    }
}

// rechnolo-weg's JSON lines, as the tool writes them for input lines TERM<TAB>ANSWER. Two terms of
// each box (none ticked, then boxes 1 to 4), each with the right answer, one off, the other sign,
// ten off, a word and nothing; between them the answers hit every wrong rule. Then "*" and "×"
// typed, terms that cannot be read and a line without a TAB. Every line was checked against
// what the tool wrote before the engine left Qt.
const char* const wegzeilenTerme[] = {
    "(2 + 3) · 6 - 4 · 8",
    "(3 + 2) · 3 - 9 · 5",
    "6 - 5 · (2 - 3)",
    "(3 - 2) · (-6) - 4",
    "-((4 - (-4)) · 8 + (-8)) · (-1)",
    "-((4 - (-1)) · (-4) + 10) · 1",
    "-5 · (-2) + (-(-6) + (-2) · 5)",
    "-(-3 - (-2)) · (-2) - (-7) · (3 - (-2))",
    "12 - 7 · (2 + 4)",
    "(5 + 4 · 1) · 3 - 100",
};
const char* const wegzeilenEigene[] = {
    "3 * 4 - 5\t7", "3 × -4\t-12", "-3 - (-2) · (-4 - (-1))\t-9", "((\t1", "\t2", "x\ty",
    "1 - 2 - 3\t2", "kein tab",
};

void wegzeilenVektoren(Vektoren& v) {
    std::vector<std::string> zeilen;
    for (const char* term : wegzeilenTerme) {
        const std::int64_t wert = rechnolo::tasks::Rechnung(Utf8{term}).value();
        for (const std::string& antwort :
             {std::to_string(wert), std::to_string(wert + 1), std::to_string(-wert),
              std::to_string(wert - 10), std::string("abc"), std::string()})
            zeilen.push_back(std::string(term) + "\t" + antwort);
    }
    zeilen.insert(zeilen.end(), std::begin(wegzeilenEigene), std::end(wegzeilenEigene));
    for (const std::string& zeile : zeilen) {
        std::string json = rechnolo::tasks::wegzeile(zeile);
        if (!json.empty() && json.back() == '\n') json.pop_back();
        // The vector file's names hold no TAB: the input's TAB is written as "\t".
        std::string name = zeile;
        if (const std::size_t tab = name.find('\t'); tab != std::string::npos)
            name.replace(tab, 1, "\\t");
        v.add("tasks/wegzeile/" + name, json);
    }
}

// Sheet codes written and read, the refusals of codes that are none, and a variant's tasks.
void blattcodeVektoren(Vektoren& v) {
    using namespace rechnolo::tasks;
    const SheetCode codes[] = {{0, 1, 0u, 0},
                               {1, 20, 4711u, 0},
                               {2, 20, 4711u, 3},
                               {4, 200, 0xFFFFFFFFu, 39},
                               {3, 37, 123456789u, 25}};
    for (const SheetCode& code : codes) {
        const std::string gedruckt = text(formatCode(code));
        v.add("tasks/blattcode/" + std::to_string(code.box) + "-" + std::to_string(code.count) +
                  "-" + std::to_string(code.seed) + "-" + std::to_string(code.variant),
              gedruckt + " " + text(variantName(code.variant)));
        std::string aufgaben;
        for (const Term& t : drawVariant(code))
            aufgaben +=
                (aufgaben.empty() ? "" : "; ") + text(t.text) + " = " + std::to_string(t.value);
        v.add("tasks/blatt/" + gedruckt, kurz(aufgaben));
    }
    const char* const eingaben[] = {
        "6SCH-BYHY-SZB",  "6sch byhy szb", " 6SCHBYHYSZB ", "6SCH-BYHY-SZ",
        "6SCH-BYHY-SZBB", "6SCH-BYHY-SZ1", "6SCH-ÖYHY-SZB", "",
        "22222222222",    "ZZZZZZZZZZZ"};
    for (const char* eingabe : eingaben) {
        const CodeReading gelesen = readCode(Utf8{eingabe});
        std::string wert;
        if (gelesen.code)
            wert = std::to_string(gelesen.code->box) + " " + std::to_string(gelesen.code->count) +
                   " " + std::to_string(gelesen.code->seed) + " " +
                   std::to_string(gelesen.code->variant);
        else
            wert = text(gelesen.problem);
        v.add(std::string("tasks/blattcode/lesen/") + eingabe, wert);
    }
}

void tasksVektoren(Vektoren& v) {
    aufgabenVektoren(v);
    wegVektoren(v);
    wegzeilenVektoren(v);
    blattcodeVektoren(v);
}
#endif

#ifdef RECHNOLO_KERN_CHECK
// The answer rule: nothing trimmed or parsed.
void checkVektoren(Vektoren& v) {
    const std::pair<const char*, std::int32_t> faelle[] = {{"5", 5},
                                                           {"05", 5},
                                                           {"+5", 5},
                                                           {" 5", 5},
                                                           {"5 ", 5},
                                                           {"-0", 0},
                                                           {"0", 0},
                                                           {"-7", -7},
                                                           {"−7", -7},
                                                           {"7", -7},
                                                           {"", 0},
                                                           {"2147483647", 2147483647},
                                                           {"-2147483648", INT32_MIN},
                                                           {"1e3", 1000},
                                                           {"5,0", 5},
                                                           {"٥", 5}};
    for (const auto& [antwort, wert] : faelle)
        v.add("check/antwort/" + std::string(antwort) + "=" + std::to_string(wert),
              rechnolo::isRightAnswer(Utf8{antwort}, wert) ? "richtig" : "falsch");
}
#endif

#ifdef RECHNOLO_KERN_KLASSE
// A class of 40 pupils on a set of 40 variants: each answers some tasks by a wrong rule or off by
// one. Their result codes written and read back, codes that are none refused, and the class
// overview of them all as text and CSV.
void klasseVektoren(Vektoren& v) {
    using namespace rechnolo::tasks;
    const SheetCode satz{2, 12, 4711u, 0};
    constexpr int schuelerZahl = 40;
    const kern::Klasse k = kern::klasse(satz, schuelerZahl);
    for (int p = 0; p < schuelerZahl; ++p) {
        const std::string& code = k.codes[std::size_t(p)];
        const ResultReading gelesen = readResultCode(satz, Utf8{code}, schuelerZahl);
        std::string zurueck = std::to_string(gelesen.variant) + ":";
        for (const TaskResult& e : gelesen.results)
            zurueck += " " + (e.right                 ? std::string("+")
                              : text(e.rules).empty() ? "x"
                                                      : text(e.rules));
        if (!text(gelesen.problem).empty()) zurueck += " " + text(gelesen.problem);
        v.add("klasse/ergebniscode/" + std::to_string(p), code + " -> " + zurueck);
    }
    for (const char* falsch : {"", "ABCD", "2222-2222-2222-2222", "XXXX-YYYY-ZZZZ-1"})
        v.add(std::string("klasse/ergebniscode/lesen/") + falsch,
              text(readResultCode(satz, Utf8{falsch}, schuelerZahl).problem));

    const klasse::Uebersicht u = klasse::auswerten(satz, Utf8{k.tabelle});
    v.add("klasse/uebersicht/gelesen", text(klasse::gelesenSatz(u)));
    for (bool ohneNamen : {false, true}) {
        const std::string art = ohneNamen ? "ohne-namen" : "mit-namen";
        const std::string ganz = text(klasse::alsText(u, ohneNamen));
        std::size_t anfang = 0;
        for (int zeile = 1; anfang < ganz.size(); ++zeile) {
            const std::size_t ende = std::min(ganz.find('\n', anfang), ganz.size());
            char nummer[16];
            std::snprintf(nummer, sizeof nummer, "%03d", zeile);
            v.add("klasse/uebersicht/" + art + "/text/" + nummer,
                  ganz.substr(anfang, ende - anfang));
            anfang = ende + 1;
        }
        v.add("klasse/uebersicht/" + art + "/csv", kurz(text(klasse::alsCsv(u, ohneNamen))));
    }
}
#endif

#ifdef RECHNOLO_KERN_REWARDS
// The smiley's pixels on the core's buffer canvas, which paints what the window's canvas paints
// (tests/smiley_test.cpp): every level the painters take and a little beyond, after a face and
// with the face skipped (from 65 smileys on), and each level's slot erased two columns and
// three rows off; then the ledger's arithmetic, the points rule and the slot ring.
void rewardsVektoren(Vektoren& v) {
    using namespace rechnolo;
    constexpr int seite = 100, ursprung = 30;
    auto bild = [&](const raster::BufferCanvas& c) {
        Fnv fnv;
        for (std::uint32_t p : c.pixels())
            fnv.word(p);
        return hex(fnv.h, 16);
    };
    for (int stufe = -1; stufe <= 33; ++stufe) {
        for (int smailiezahl : {1, 65}) {
            raster::BufferCanvas c(seite, seite, raster::clBtnFace);
            setAfterFaceState(c);
            paintSmiley(c, ursprung, ursprung, stufe, smailiezahl);
            v.add("rewards/smiley/" + std::to_string(stufe) +
                      (smailiezahl < 65 ? "/gesicht" : "/ohne-gesicht"),
                  bild(c));
        }
        // On white, so that the erased rectangle shows as well as what is left beside it.
        raster::BufferCanvas c(seite, seite, raster::clWhite);
        setAfterFaceState(c);
        paintSmiley(c, ursprung, ursprung, stufe, 1);
        eraseSlot(c, ursprung + 2, ursprung + 3, stufe);
        v.add("rewards/smiley/" + std::to_string(stufe) + "/geloescht", bild(c));
    }

    std::string stufen;
    for (std::int32_t punkte :
         {INT_MIN, -13, -1, 0, 1, 12, 13, 14, 24, 25, 37, 372, 373, 385, 840, 841, INT_MAX})
        stufen += (stufen.empty() ? "" : " ") + std::to_string(punkte) + ":" +
                  std::to_string(levelOf(punkte));
    v.add("rewards/levelOf", stufen);

    // Awards and losses across the table's ends: the score after each, then the points held.
    struct Buchung {
        std::int32_t smailiezahl, punktwert;
    };
    const Buchung buchungen[] = {{1, 3},   {2, 4},  {3, 6},  {3, -6},  {2, -4},  {2, 6},
                                 {0, 4},   {69, 3}, {70, 6}, {68, -3}, {69, -3}, {0, -4},
                                 {-1, -3}, {1, -6}, {1, 0},  {40, 6},  {39, -4}};
    PointsTable punkte;
    std::int32_t stand = 0;
    std::string verlauf;
    for (const Buchung& b : buchungen) {
        stand = bookChange(punkte, b.smailiezahl, b.punktwert, stand);
        verlauf += (verlauf.empty() ? "" : " ") + std::to_string(stand);
    }
    std::string gehalten;
    for (int i = PointsTable::low; i <= PointsTable::high; ++i)
        if (punkte[i] != 0) gehalten += " " + std::to_string(i) + "=" + std::to_string(punkte[i]);
    v.add("rewards/bookChange", verlauf + " |" + gehalten);

    // The points rule from every flag state through each change with every set of boxes.
    for (int flaggen = 0; flaggen < 8; ++flaggen) {
        for (LedgerChange wechsel : {LedgerChange::none, LedgerChange::award, LedgerChange::loss}) {
            const PointsState vorher{(flaggen & 1) != 0, (flaggen & 2) != 0, (flaggen & 4) != 0, 6};
            std::string werte;
            for (int kaestchen = 0; kaestchen < 16; ++kaestchen) {
                const PointsState s = afterAnswer(vorher, wechsel,
                                                  {(kaestchen & 1) != 0, (kaestchen & 2) != 0,
                                                   (kaestchen & 4) != 0, (kaestchen & 8) != 0});
                werte += (werte.empty() ? "" : " ") + std::to_string(s.punktwert) + ":" +
                         (s.leicht ? "l" : "-") + (s.schwerer ? "s" : "-") +
                         (s.nochschwerer ? "n" : "-");
            }
            const char* const namen[] = {"keine", "gewinn", "verlust"};
            v.add("rewards/afterAnswer/" + std::to_string(flaggen) + "/" +
                      namen[static_cast<int>(wechsel)],
                  werte);
        }
    }

    std::string ring;
    for (int i = 1; i <= slotCount; ++i) {
        const raster::Point p = slotOrigin(i);
        ring += (ring.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    v.add("rewards/slotOrigin", ring);
}
#endif

// The layers this build has vectors for, each with its vectors.
struct Schicht {
    const char* name;
    void (*vektoren)(Vektoren&);
};
const Schicht schichten[] = {
#ifdef RECHNOLO_KERN_RASTER
    {"raster", rasterVektoren},
#endif
#ifdef RECHNOLO_KERN_RUNTIME
    {"runtime", runtimeVektoren},
#endif
#ifdef RECHNOLO_KERN_TASKS
    {"tasks", tasksVektoren},
#endif
#ifdef RECHNOLO_KERN_CHECK
    {"check", checkVektoren},
#endif
#ifdef RECHNOLO_KERN_KLASSE
    {"klasse", klasseVektoren},
#endif
#ifdef RECHNOLO_KERN_REWARDS
    {"rewards", rewardsVektoren},
#endif
};

bool gebaut(std::string_view name) {
    const std::string_view schicht = name.substr(0, name.find('/'));
    for (const Schicht& s : schichten)
        if (schicht == s.name) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: kern-vektoren DATEI | --schreiben\n");
        return 2;
    }
    Vektoren v;
    for (const Schicht& s : schichten)
        s.vektoren(v);
    if (std::strcmp(argv[1], "--schreiben") == 0) {
        for (const auto& [name, wert] : v.liste)
            std::printf("%s\t%s\n", name.c_str(), wert.c_str());
        return 0;
    }

    std::FILE* datei = std::fopen(argv[1], "r");
    if (!datei) {
        std::fprintf(stderr, "kern-vektoren: kann %s nicht lesen\n", argv[1]);
        return 2;
    }
    std::map<std::string, std::string> erwartet;
    int uebergangen = 0;
    std::string inhalt;
    for (int c = std::fgetc(datei); c != EOF; c = std::fgetc(datei))
        inhalt += char(c);
    std::fclose(datei);
    if (!inhalt.empty() && inhalt.back() != '\n') inhalt += '\n';
    for (std::size_t anfang = 0, ende; anfang < inhalt.size(); anfang = ende + 1) {
        ende = inhalt.find('\n', anfang);
        const std::string zeile = inhalt.substr(anfang, ende - anfang);
        const std::size_t tab = zeile.find('\t');
        if (tab == std::string::npos) {
            std::fprintf(stderr, "kern-vektoren: Zeile ohne Tabulator: %s\n", zeile.c_str());
            return 2;
        }
        if (gebaut(zeile))
            erwartet.emplace(zeile.substr(0, tab), zeile.substr(tab + 1));
        else
            ++uebergangen;
    }

    int falsch = 0;
    for (const auto& [name, wert] : v.liste) {
        const auto it = erwartet.find(name);
        if (it == erwartet.end()) {
            std::printf("NEU     %s\n        erhalten %s\n", name.c_str(), wert.c_str());
            ++falsch;
            continue;
        }
        if (it->second != wert) {
            std::printf("ANDERS  %s\n        erwartet %s\n        erhalten %s\n", name.c_str(),
                        it->second.c_str(), wert.c_str());
            ++falsch;
        }
        erwartet.erase(it);
    }
    for (const auto& [name, wert] : erwartet) {
        std::printf("FEHLT   %s\n        erwartet %s\n", name.c_str(), wert.c_str());
        ++falsch;
    }
    std::string namen;
    for (const Schicht& s : schichten)
        namen += std::string(namen.empty() ? "" : ", ") + s.name;
    std::printf("kern-vektoren: %zu Vektoren (%s), %d abweichend; %d Zeilen anderer Schichten "
                "übergangen\n",
                v.liste.size(), namen.c_str(), falsch, uebergangen);
    return falsch == 0 ? 0 : 1;
}
