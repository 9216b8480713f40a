// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/klasse.h"

#include "tasks/loesungsweg.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace rechnolo::tasks::klasse {

namespace {

// Upper-cases the character before the search, so small letters count as code characters too. A
// hyphen or a blank counts only if codeAlphabet holds it; callers that allow hyphens test for them
// first.
bool isCodeCharacter(QChar c) {
    const QChar upper = c.toUpper();
    for (const char* p = codeAlphabet; *p; ++p)
        if (upper == QLatin1Char(*p)) return true;
    return false;
}

// The length of a text as a code: characters outside the alphabet are passed over, not refused, so
// a mistyped character makes the result one shorter. suggestion counts its characters differently
// for that reason.
int compactLength(const QString& text) {
    int n = 0;
    for (const QChar c : text)
        n += isCodeCharacter(c) ? 1 : 0;
    return n;
}

// A word that may be part of a code: code characters and hyphens only, and not written like a
// name (a capital followed by small letters, "Anna"), which no one types for a code.
bool codeWord(const QString& word) {
    // One pass gathers which kinds of character occur; the first character that is neither a
    // hyphen nor in the alphabet settles the answer at once.
    bool digit = false, lower = false, upper = false;
    for (const QChar c : word) {
        if (c == QLatin1Char('-')) continue;
        if (!isCodeCharacter(c)) return false;
        digit = digit || c.isDigit();
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
    }
    // A digit excuses mixed case: "7k3P" passes, while a word without digits must keep to one
    // case. A word of hyphens alone passes as well, having no letters.
    return digit || !(lower && upper);
}

// 1 for a word in capitals, 2 in small letters, 0 for one without letters or with both.
int caseOf(const QString& word) {
    bool lower = false, upper = false;
    for (const QChar c : word) {
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
    }
    // Equal flags mean no letters or both cases, and such a word fits any run: "7K3P" gives 1,
    // "7k3p" gives 2, "7k3P" and "1234" give 0.
    return lower == upper ? 0 : (upper ? 1 : 2);
}

// Long enough and marked as a code: a digit, a hyphen, or written in capitals.
bool codeShaped(const QString& text) {
    // The length is tested first, so short words never count as a code, whatever their marks.
    if (compactLength(text) < minResultCodeLength) return false;
    bool digit = false, hyphen = false, lower = false;
    for (const QChar c : text) {
        digit = digit || c.isDigit();
        hyphen = hyphen || c == QLatin1Char('-');
        lower = lower || c.isLower();
    }
    // Without a digit or hyphen, one small letter is enough to refuse the text; this keeps
    // ordinary words in small letters from being reported as unreadable codes.
    return digit || hyphen || !lower;
}

// Lines longer than this are cut: no name or code is that long, and a huge line costs no time.
constexpr int longestLine = 2000;
// A run of code words longer than this is no code; its parts are not searched either.
constexpr int longestRun = 12;

// Words that stood next to each other in one field. text() joins them with single blanks, however
// many blanks stood between them in the line.
struct Run {
    QStringList words;
    QString text() const { return words.join(QLatin1Char(' ')); }
};

// The runs of code words in one field of a line (fields end at tabs, semicolons, commas, bars).
std::vector<Run> runsOf(const QString& line) {
    // Static, so the pattern is compiled once and not for every line. Quotation marks end a field
    // too, so quoted cells of a table come apart without a CSV parser.
    static const QRegularExpression fieldEnd(QStringLiteral("[\\t;,|\"']"));
    std::vector<Run> runs;
    for (const QString& field : line.split(fieldEnd)) {
        Run run;
        int runCase = 0;
        for (const QString& word : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A code is typed in one case: "7K3P und mehr" is a group and two words.
            const int wordCase = caseOf(word);
            // The first word with a case of its own sets the case of the run; words of case 0 fit
            // before and after it.
            if (codeWord(word) && (runCase == 0 || wordCase == 0 || wordCase == runCase)) {
                run.words << word;
                runCase = runCase == 0 ? wordCase : runCase;
                continue;
            }
            // The word does not fit, so the run so far is complete. It must be stored before the
            // reset, or its words would be lost.
            if (!run.words.isEmpty()) runs.push_back(run);
            run = Run();
            runCase = 0;
            // A word refused only because of its case is still a code word and opens the next run;
            // any other word just separates two runs.
            if (codeWord(word)) {
                run.words << word;
                runCase = wordCase;
            }
        }
        // The end of a field closes a run as well, so no run reaches over two columns.
        if (!run.words.isEmpty()) runs.push_back(run);
    }
    return runs;
}

// The name on a line: the fields that hold a letter, without the code; fields of numbers alone
// (row numbers, dates, points) are left out.
QString nameOf(const QString& line, const QString& code) {
    QString rest = line;
    const qsizetype at = rest.indexOf(code);
    // A tab takes the code's place, so the text before it and the text after it become fields of
    // their own and are judged separately for letters.
    if (at >= 0) rest.replace(at, code.size(), QStringLiteral("\t"));
    static const QRegularExpression separators(QStringLiteral("[\\t;,|\"']"));
    QStringList fields;
    for (const QString& field : rest.split(separators)) {
        const QString f = field.simplified();
        if (std::any_of(f.begin(), f.end(), [](QChar c) { return c.isLetter(); })) fields << f;
    }
    // Fields are joined by one blank and the result is cut to 60 characters, so a long remark on
    // the line cannot swell the name.
    return fields.join(QLatin1Char(' ')).left(60);
}

// An ID that regel does not know is shown as it is, so a caller always has something to print for
// it.
QString shortName(const QString& id) {
    const Regel* r = regel(id);
    return r ? QString::fromUtf8(r->kurzname) : id;
}

// `who` holds indices into u.schueler, not variants; the names come out in the order of that list.
QString groupNames(const Uebersicht& u, const std::vector<int>& who, bool ohneNamen) {
    QStringList names;
    for (const int i : who)
        names << u.schueler[static_cast<std::size_t>(i)].anzeige(ohneNamen);
    return names.join(QStringLiteral(", "));
}

// The values a wrong rule gives in a term, at every set of its places.
std::vector<std::int64_t> ruleValues(const Rechnung& rechnung, const QString& id) {
    std::vector<std::int64_t> values;
    const int count = static_cast<int>(rechnung.stellen(id).size());
    // The loop below tries every set of places, which doubles with each place: 12 places give 4095
    // sets. Beyond that only the single value from fehlerWert is taken.
    if (count > 12) {
        if (const auto v = rechnung.fehlerWert(id)) values.push_back(*v);
        return values;
    }
    // Each number is a set of places, bit p standing for place p. With three places it runs from 1
    // to 7, and 5 (binary 101) picks places 0 and 2. Starting at 1 leaves out the empty set, which
    // would apply the rule nowhere.
    for (unsigned set = 1; set < (1u << count); ++set) {
        std::vector<int> chosen;
        for (int p = 0; p < count; ++p)
            if (set >> p & 1u) chosen.push_back(p);
        const auto v = rechnung.wertMit(id, chosen);
        // Sets that give no value, the right value or a value already found are dropped. The rest
        // keep the order of discovery, on which the choice in exampleOf depends.
        if (v && *v != rechnung.value() &&
            std::find(values.begin(), values.end(), *v) == values.end())
            values.push_back(*v);
    }
    return values;
}

// A wrong value for the task that the diagnosis names as the pupil's code says; failing that,
// one the rule gives.
Beispiel exampleOf(const SheetCode& set, const Schueler& pupil, int task, const QString& id) {
    // `task` counts from 0 and must be an index into pupil.ergebnisse. The term is found by
    // drawing the pupil's variant again from the sheet's code.
    SheetCode sheet = set;
    sheet.variant = pupil.variante;
    const std::vector<Term> tasks = drawVariant(sheet);
    Beispiel example;
    example.nummer = task + 1;
    example.variante = pupil.variante;
    // With no such task the example goes back without a term; regelZeilen takes an empty term as
    // the sign to print no example.
    if (task >= static_cast<int>(tasks.size())) return example;
    example.aufgabe = tasks[static_cast<std::size_t>(task)].text;
    const Rechnung rechnung(example.aufgabe);
    const TaskResult& wanted = pupil.ergebnisse[static_cast<std::size_t>(task)];
    std::optional<std::int64_t> fallback;
    // All rules named for the task are tried, not just `id`, since a value that leads to the same
    // result may come from any of them. The fallback is the first value that `id` itself gives.
    for (const QString& rule : wanted.rules) {
        for (const std::int64_t v : ruleValues(rechnung, rule)) {
            if (rule == id && !fallback) fallback = v;
            // The check goes the whole way round: the value is diagnosed like an answer, and the
            // outcome must equal the result read from the pupil's code, with all its rules and not
            // `id` alone.
            if (taskResult(rechnung.diagnose(QString::number(v))) == wanted) {
                example.falscherWert = v;
                example.hatWert = true;
                return example;
            }
        }
    }
    // No value reproduced the result, so the one from the rule itself must do. Without even that,
    // hatWert is not set here and the printed example shows only the term.
    if (fallback) {
        example.falscherWert = *fallback;
        example.hatWert = true;
    }
    return example;
}

// How often each rule counts in one pupil's wrong tasks.
std::map<QString, int> ruleCounts(const Schueler& pupil) {
    // A task that names two rules counts once for each of them, so the counts may add up to more
    // than the number of wrong tasks.
    std::map<QString, int> counts;
    for (const TaskResult& r : pupil.ergebnisse)
        if (!r.right)
            for (const QString& id : r.rules)
                ++counts[id];
    return counts;
}

// The place in resultRuleIds, used only to order rules that are otherwise equal; an ID not in the
// list gives -1 and sorts first.
int ruleNumber(const QString& id) { return static_cast<int>(resultRuleIds().indexOf(id)); }

// Tries the parts of a run of words, longest first, for a code of the set.
struct Attempt {
    // The exact words that were read, joined by single blanks: the caller takes them out of the
    // run and treats what is left as part of the name.
    QString text;
    ResultReading reading;
};
std::optional<Attempt> readRun(const SheetCode& set, const Run& run, int variants) {
    const int n = static_cast<int>(run.words.size());
    // For three words the order is 1-3, then 1-2 and 2-3, then each alone. The longest readable
    // part wins, so a code typed in groups is tried whole before a piece of it.
    for (int span = n; span >= 1; --span)
        for (int first = 0; first + span <= n; ++first) {
            const QString text = run.words.mid(first, span).join(QLatin1Char(' '));
            const int length = compactLength(text);
            // Only lengths that are a multiple of four, and not too short, are worth a reading;
            // this spares most parts the costlier readResultCode.
            if (length < minResultCodeLength || length % 4 != 0) continue;
            ResultReading reading = readResultCode(set, text, variants);
            if (reading.ok()) return Attempt{text, std::move(reading)};
        }
    return std::nullopt;
}

// A run without the words at its ends that have neither a digit nor a hyphen, while a code's
// length remains: "ANNA 7K3P-QQ2A-B9XZ" is a name and a code.
QString trimmedRun(const Run& run) {
    // A word with a digit or hyphen is taken for a piece of a code, and trimming from either end
    // stops at the first such word.
    const auto marked = [](const QString& w) {
        return std::any_of(w.begin(), w.end(),
                           [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
    };
    QStringList words = run.words;
    // Words leave the front first, then the back, and only while what remains is long enough for a
    // code. At least one word always stays, so a run without marked words is not emptied.
    while (words.size() > 1 && !marked(words.front()) &&
           compactLength(words.mid(1).join(QLatin1Char(' '))) >= minResultCodeLength)
        words.removeFirst();
    while (words.size() > 1 && !marked(words.back()) &&
           compactLength(words.mid(0, words.size() - 1).join(QLatin1Char(' '))) >= minResultCodeLength)
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

// The one code of the set within one changed character of `text`, if there is exactly one.
std::optional<std::pair<QString, ResultReading>> suggestion(const SheetCode& set,
                                                            const QString& text, int variants) {
    QString compact;
    for (const QChar c : text)
        if (c != QLatin1Char('-') && !c.isSpace()) compact += c.toUpper();
    // Unlike compactLength, this counts every character, foreign ones included, because a mistyped
    // character still holds its place in the code. Only exchanges are tried, so a code with a
    // character lost or added finds no suggestion.
    if (compact.size() < minResultCodeLength || compact.size() % 4 != 0 ||
        compact.size() > maxResultCodeLength(set.count))
        return std::nullopt;
    int foreign = 0;
    for (const QChar c : compact)
        foreign += isCodeCharacter(c) ? 0 : 1;
    // One exchange can mend only one foreign character; with two or more no candidate could be
    // read.
    if (foreign > 1) return std::nullopt;
    std::optional<std::pair<QString, ResultReading>> found;
    for (int i = 0; i < compact.size(); ++i) {
        // When there is a foreign character, the exchange must happen there, so all other places
        // are skipped. Without one, every place is tried with every other character of the
        // alphabet.
        if (foreign == 1 && isCodeCharacter(compact[i])) continue;
        for (const char* p = codeAlphabet; *p; ++p) {
            if (compact[i] == QLatin1Char(*p)) continue;
            QString candidate = compact;
            candidate[i] = QLatin1Char(*p);
            ResultReading reading = readResultCode(set, candidate, variants);
            if (!reading.ok()) continue;
            // A second readable candidate makes the first uncertain, so neither is offered; the
            // search may stop here because a third would change nothing.
            if (found) return std::nullopt; // two: the teacher must ask
            QString shown;
            for (int k = 0; k < candidate.size(); ++k) {
                if (k > 0 && k % 4 == 0) shown += QLatin1Char('-');
                shown += candidate[k];
            }
            found = std::make_pair(shown, std::move(reading));
        }
    }
    return found;
}

// Gives every read code one spelling: "7k3p qq2a" and "7K3P-QQ2A" both become "7K3P-QQ2A". The
// test for doubles in auswerten compares these strings and relies on that.
QString formatted(const QString& text) {
    QString compact;
    for (const QChar c : text)
        if (c != QLatin1Char('-') && !c.isSpace()) compact += c.toUpper();
    QString shown;
    for (int k = 0; k < compact.size(); ++k) {
        if (k > 0 && k % 4 == 0) shown += QLatin1Char('-');
        shown += compact[k];
    }
    return shown;
}


} // namespace

// Without a name, or when names are to be left out, the variant stands for the pupil, so the
// result is never empty for want of a name.
QString Schueler::anzeige(bool ohneNamen) const {
    if (ohneNamen || name.isEmpty()) return QStringLiteral("Variante %1").arg(variantName(variante));
    return name;
}

std::vector<Fund> findeCodes(const QString& text) {
    std::vector<Fund> funde;
    int number = 0;
    qsizetype start = 0;
    // The comparison lets the position equal the size, so a last line without a line break is
    // handled like the others. An empty text counts as one empty line and gives no finds.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        ++number;
        // Only the copy is cut; `end` still marks the true end of the line, so the next line
        // starts at the right place and the line numbers stay correct.
        QString line = text.mid(start, std::min<qsizetype>(end - start, longestLine));
        // Control characters and odd blanks become blanks; tabs stay, they part the columns.
        for (QChar& c : line)
            if (c != QLatin1Char('\t') && (c.isSpace() || !c.isPrint())) c = QLatin1Char(' ');
        std::vector<Fund> here;
        for (const Run& run : runsOf(line))
            if (run.words.size() <= longestRun && codeShaped(run.text()))
                here.push_back(Fund{number, run.text(), QString()});
        // The name goes with the code when it is the only one on its line.
        if (here.size() == 1) here.front().name = nameOf(line, here.front().text);
        funde.insert(funde.end(), here.begin(), here.end());
        // A carriage return followed by a line feed is one line end. Without this step every line
        // of such a text would be counted twice and the reported numbers would be wrong.
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return funde;
}

Uebersicht auswerten(const SheetCode& blatt, const QString& text,
                     const Einstellungen& einstellungen) {
    return auswerten(blatt, findeCodes(text), einstellungen);
}

// Each find becomes either a pupil or an unreadable entry. Doubles, missing variants, rules and
// suggestions are then worked out from the pupils alone, in that order, as each step uses the
// lists before it.
Uebersicht auswerten(const SheetCode& blatt, const std::vector<Fund>& funde,
                     const Einstellungen& einstellungen) {
    Uebersicht u;
    u.blatt = blatt;
    u.blattText = QStringLiteral("Rechenblatt %1: %2 Aufgaben, Startwert %3")
                      .arg(formatCode(blatt))
                      .arg(blatt.count)
                      .arg(blatt.seed);
    const int variants = einstellungen.varianten;
    for (const Fund& fund : funde) {
        ++u.gefunden;
        Run run;
        run.words = fund.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (const auto attempt = readRun(blatt, run, variants)) {
            Schueler s;
            s.zeile = fund.zeile;
            s.name = fund.name;
            if (attempt->text != fund.text) {
                // Words of the run that are not the code belong to the name.
                QString rest = fund.text;
                rest.remove(attempt->text);
                // Left-over words of the run come before the name found in the other fields;
                // simplified() removes the blank that stays when one of the two is empty.
                s.name = (rest.simplified() + QLatin1Char(' ') + fund.name).simplified();
            }
            s.variante = attempt->reading.variant;
            s.code = formatted(attempt->text);
            s.ergebnisse = attempt->reading.results;
            u.schueler.push_back(std::move(s));
            continue;
        }
        Unlesbar bad;
        bad.zeile = fund.zeile;
        // The whole run may be a code with one character wrong; else the words at its ends
        // are taken for a name.
        auto s = suggestion(blatt, fund.text, variants);
        // With a suggestion for the whole run, the full text is reported; otherwise the trimmed
        // text, which then gets a second try of its own.
        bad.text = s ? fund.text : trimmedRun(run);
        if (!s) s = suggestion(blatt, bad.text, variants);
        QString name = fund.name;
        if (bad.text != fund.text) {
            QString rest = fund.text;
            rest.remove(bad.text);
            name = (rest.simplified() + QLatin1Char(' ') + fund.name).simplified();
        }
        // Read once more for the reason alone: readRun keeps only successes, so the message of a
        // failed reading is not at hand here.
        const ResultReading reading = readResultCode(blatt, bad.text, variants);
        bad.grund = reading.problem;
        // A sheet's own code, typed in place of a result code, gets its own message. It is tested
        // before the suggestion, so no correction is offered for it.
        if (const CodeReading sheet = readCode(bad.text); sheet.code) {
            bad.grund = QStringLiteral("»%1« ist der Code eines Rechenblatts, kein Ergebniscode.")
                            .arg(bad.text.simplified());
        } else if (s) {
            bad.vorschlag = s->first;
            bad.vorschlagVariante = s->second.variant;
            bad.vorschlagName = name.isEmpty()
                                    ? QStringLiteral("Variante %1").arg(variantName(s->second.variant))
                                    : name;
        }
        u.unlesbar.push_back(std::move(bad));
    }
    u.gelesen = u.schuelerZahl();

    // The same variant twice.
    std::map<int, std::vector<int>> byVariant;
    // Indices are gathered under their variant. The map is sorted, so doubles are later listed in
    // the order of the variants.
    for (int i = 0; i < u.schuelerZahl(); ++i)
        byVariant[u.schueler[static_cast<std::size_t>(i)].variante].push_back(i);
    int highest = -1;
    for (const auto& [variant, who] : byVariant) {
        highest = std::max(highest, variant);
        if (who.size() < 2) continue;
        Doppelt d;
        d.variante = variant;
        d.schueler = who;
        // Distinguishes one code handed in several times from different results under the same
        // variant; every code is compared with the first.
        d.gleich = std::all_of(who.begin(), who.end(), [&](int i) {
            return u.schueler[static_cast<std::size_t>(i)].code ==
                   u.schueler[static_cast<std::size_t>(who.front())].code;
        });
        u.doppelt.push_back(std::move(d));
    }
    // Without a given number of variants, the set is taken to reach up to the highest one read:
    // variants 1 and 3 give a set of 4, with 0 and 2 missing. With no pupils, highest stays -1 and
    // nothing is missing.
    const int set = variants > 0 ? variants : highest + 1;
    for (int v = 0; v < set; ++v)
        if (!byVariant.count(v)) u.fehlend.push_back(v);

    // The rules: likely and possible per pupil.
    std::map<QString, RegelBild> rules;
    for (int i = 0; i < u.schuelerZahl(); ++i) {
        const Schueler& pupil = u.schueler[static_cast<std::size_t>(i)];
        const std::map<QString, int> counts = ruleCounts(pupil);
        // The pupil's highest count for one rule, needed before any rule can be judged, hence a
        // loop of its own.
        int most = 0;
        for (const auto& [id, n] : counts)
            most = std::max(most, n);
        for (const auto& [id, n] : counts) {
            RegelBild& bild = rules[id];
            if (bild.id.isEmpty()) {
                bild.id = id;
                bild.kurzname = shortName(id);
                bild.hinweis = hinweis(id);
            }
            bild.aufgaben += n;
            // Likely means named in at least two tasks and by no other rule more often. Counts of
            // 3, 3 and 1 make the first two likely and the last possible; counts of 1 and 1 make
            // both only possible. A pupil is in exactly one of the two lists for each rule.
            if (n >= 2 && n == most)
                bild.beiWahrscheinlich.push_back(i);
            else
                bild.beiMoeglich.push_back(i);
        }
    }
    for (auto& [id, bild] : rules) {
        bild.wahrscheinlich = static_cast<int>(bild.beiWahrscheinlich.size());
        bild.moeglich = static_cast<int>(bild.beiMoeglich.size());
        // The example: the first pupil with the rule likely, else the first with it at all.
        const std::vector<int>& from =
            bild.beiWahrscheinlich.empty() ? bild.beiMoeglich : bild.beiWahrscheinlich;
        // front() has an element here: a rule enters the map only through a pupil, who is put into
        // one of the two lists at once.
        const Schueler& pupil = u.schueler[static_cast<std::size_t>(from.front())];
        for (int t = 0; t < static_cast<int>(pupil.ergebnisse.size()); ++t) {
            const TaskResult& r = pupil.ergebnisse[static_cast<std::size_t>(t)];
            if (!r.right && r.rules.contains(id)) {
                bild.beispiel = exampleOf(blatt, pupil, t, id);
                break;
            }
        }
        u.regeln.push_back(bild);
    }
    // Most likely pupils first, then most possible ones, then the order of the rule IDs, so that
    // equal counts still give the same order on every run.
    std::sort(u.regeln.begin(), u.regeln.end(), [](const RegelBild& a, const RegelBild& b) {
        if (a.wahrscheinlich != b.wahrscheinlich) return a.wahrscheinlich > b.wahrscheinlich;
        if (a.moeglich != b.moeglich) return a.moeglich > b.moeglich;
        return ruleNumber(a.id) < ruleNumber(b.id);
    });

    // What comes next, from the pupils who have the rule likely: one slip flags no one.
    const Schwellen& s = einstellungen.schwellen;
    for (const RegelBild& bild : u.regeln) {
        if (bild.wahrscheinlich == 0) continue;
        Vorschlag v;
        v.id = bild.id;
        v.kurzname = bild.kurzname;
        // The tiny allowance absorbs rounding: 0.55 times 100 is 55.00000000000001 in double
        // arithmetic, and 55 of 100 pupils would miss that share without it. The list of pupils
        // stays empty for the whole class.
        if (u.schuelerZahl() > 0 &&
            bild.wahrscheinlich >= s.ganzeKlasse * u.schuelerZahl() - 1e-9) {
            v.art = Vorschlag::Art::GanzeKlasse;
        } else if (bild.wahrscheinlich >= std::max(s.kleineGruppe, 2)) {
            // The lower bound of 2 holds even with a threshold of 1, so one pupil alone is never
            // called a group but falls to the last case.
            v.art = Vorschlag::Art::KleineGruppe;
            v.schueler = bild.beiWahrscheinlich;
        } else {
            v.art = Vorschlag::Art::EinzelnerSchueler;
            v.schueler = bild.beiWahrscheinlich;
        }
        u.vorschlaege.push_back(std::move(v));
    }
    return u;
}

// Rows and cells are filled together, one of each per pupil in the order of u.schueler; alsText
// and alsCsv index them side by side. Each pupil must have a result for every task of the sheet.
Raster raster(const Uebersicht& u, bool ohneNamen) {
    Raster r;
    r.aufgaben = u.blatt.count;
    // The bound at 0 matters for the cast: a negative count would turn into a huge unsigned size.
    r.richtigProAufgabe.assign(static_cast<std::size_t>(std::max(r.aufgaben, 0)), 0);
    for (const Schueler& pupil : u.schueler) {
        r.zeilen << pupil.anzeige(ohneNamen);
        const std::map<QString, int> counts = ruleCounts(pupil);
        QStringList cells;
        for (int t = 0; t < r.aufgaben; ++t) {
            const TaskResult& result = pupil.ergebnisse[static_cast<std::size_t>(t)];
            if (result.right) {
                cells << QStringLiteral("✓");
                ++r.richtigProAufgabe[static_cast<std::size_t>(t)];
            } else if (result.rules.isEmpty()) {
                cells << QStringLiteral("✗");
            } else {
                // Of the task's rules, the one that counts most often for this pupil.
                QString best = result.rules.front();
                // Only a strictly higher count replaces the choice, so with equal counts the rule
                // named first for the task stays. at() finds every rule, because ruleCounts has
                // counted all rules of the wrong tasks.
                for (const QString& id : result.rules)
                    if (counts.at(id) > counts.at(best)) best = id;
                cells << shortName(best);
            }
        }
        r.zellen.push_back(cells);
    }
    return r;
}

QString gelesenSatz(const Uebersicht& u) {
    return QStringLiteral("%1 von %2 Codes gelesen").arg(u.gelesen).arg(u.gefunden);
}

QStringList problemZeilen(const Uebersicht& u, bool ohneNamen) {
    QStringList lines;
    // A page of them is enough to see what went wrong with an input.
    constexpr int shownUnreadable = 40;
    for (const Unlesbar& bad : u.unlesbar) {
        // So far `lines` holds nothing but unreadable entries, so its size is their count. Of 43
        // entries, 40 are printed and the last line speaks of 3 more; exactly 40 get no such line.
        if (lines.size() == shownUnreadable) {
            lines << QStringLiteral("… und %1 weitere Zeilen, die nicht gelesen werden konnten.")
                         .arg(u.unlesbar.size() - shownUnreadable);
            break;
        }
        QString line = QStringLiteral("Zeile %1: %2").arg(bad.zeile).arg(bad.grund);
        // Code and name are filled in by one arg call, so a percent sign with a digit in a name is
        // not taken for a placeholder.
        if (!bad.vorschlag.isEmpty())
            line += QStringLiteral(" Gemeint ist vielleicht %1 (%2); bitte nachfragen.")
                        .arg(bad.vorschlag,
                             ohneNamen ? QStringLiteral("Variante %1")
                                             .arg(variantName(bad.vorschlagVariante))
                                       : bad.vorschlagName);
        lines << line;
    }
    // With names left out, the pupils of a double would all show the same variant, so the numbers
    // of their input lines tell them apart instead.
    for (const Doppelt& d : u.doppelt)
        lines << QStringLiteral("Variante %1 ist %2-mal abgegeben%3: %4.")
                     .arg(variantName(d.variante))
                     .arg(d.schueler.size())
                     .arg(d.gleich ? QStringLiteral(", mit demselben Code")
                                   : QStringLiteral(", mit verschiedenen Codes"))
                     .arg(ohneNamen ? QStringLiteral("Zeilen %1")
                                          .arg([&] {
                                              QStringList z;
                                              for (int i : d.schueler)
                                                  z << QString::number(
                                                      u.schueler[static_cast<std::size_t>(i)].zeile);
                                              return z.join(QStringLiteral(", "));
                                          }())
                                    : groupNames(u, d.schueler, false));
    if (!u.fehlend.empty()) {
        QStringList names;
        for (const int v : u.fehlend)
            names << variantName(v);
        // The wording depends on the count: a single missing variant is named as such, several are
        // listed after "ein Code der Varianten".
        lines << QStringLiteral("Es fehlt %1 %2.")
                     .arg(names.size() == 1 ? QStringLiteral("Variante")
                                            : QStringLiteral("ein Code der Varianten"),
                          names.join(QStringLiteral(", ")));
    }
    return lines;
}

// The example names a variant and no pupil, so these lines are the same with and without names.
QStringList regelZeilen(const Uebersicht& u, bool ohneNamen) {
    Q_UNUSED(ohneNamen);
    QStringList lines;
    const int n = u.schuelerZahl();
    for (const RegelBild& r : u.regeln) {
        QString line = QStringLiteral("%1: wahrscheinlich bei %2 von %3, möglich bei %4 von %3.")
                           .arg(r.kurzname)
                           .arg(r.wahrscheinlich)
                           .arg(n)
                           .arg(r.moeglich);
        if (!r.beispiel.aufgabe.isEmpty()) {
            line += QStringLiteral(" Beispiel (Variante %1, Aufgabe %2): %3")
                        .arg(variantName(r.beispiel.variante))
                        .arg(r.beispiel.nummer)
                        .arg(r.beispiel.aufgabe);
            // The right value is worked out again from the term's text, as the example stores only
            // the wrong one. For the term 3 + 4 with the wrong value 8, the line reads "= 8 statt
            // 7".
            if (r.beispiel.hatWert)
                line += QStringLiteral(" = %1 statt %2")
                            .arg(r.beispiel.falscherWert)
                            .arg(Rechnung(r.beispiel.aufgabe).value());
            line += QLatin1Char('.');
        }
        line += QStringLiteral(" Hinweis: %1").arg(r.hinweis);
        lines << line;
    }
    return lines;
}

// Keeps the order of u.vorschlaege, which follows the sorted rules. A suggestion for the whole
// class lists no one, the other two name their pupils or, without names, the variants.
QStringList vorschlagZeilen(const Uebersicht& u, bool ohneNamen) {
    QStringList lines;
    for (const Vorschlag& v : u.vorschlaege) {
        switch (v.art) {
        case Vorschlag::Art::GanzeKlasse:
            lines << QStringLiteral("%1: mit der ganzen Klasse.").arg(v.kurzname);
            break;
        case Vorschlag::Art::KleineGruppe:
            lines << QStringLiteral("%1: in einer kleinen Gruppe mit %2.")
                         .arg(v.kurzname, groupNames(u, v.schueler, ohneNamen));
            break;
        case Vorschlag::Art::EinzelnerSchueler:
            lines << QStringLiteral("%1: einzeln mit %2.")
                         .arg(v.kurzname, groupNames(u, v.schueler, ohneNamen));
            break;
        }
    }
    return lines;
}

// The report for reading: sheet, count of codes, problems, rules, next steps and grid. Empty lists
// of rules or suggestions get a sentence of their own, so a heading never stands without text.
QString alsText(const Uebersicht& u, bool ohneNamen) {
    QString out;
    out += u.blattText + QLatin1Char('\n');
    out += gelesenSatz(u) + QLatin1Char('\n');
    for (const QString& line : problemZeilen(u, ohneNamen))
        out += line + QLatin1Char('\n');
    out += QStringLiteral("\nWas die Klasse falsch macht\n");
    const QStringList rules = regelZeilen(u, ohneNamen);
    if (rules.isEmpty()) out += QStringLiteral("Keine falsche Regel erkannt.\n");
    for (const QString& line : rules)
        out += QStringLiteral("- ") + line + QLatin1Char('\n');
    out += QStringLiteral("\nWas als Nächstes\n");
    const QStringList next = vorschlagZeilen(u, ohneNamen);
    if (next.isEmpty()) out += QStringLiteral("Keine Regel ist bei einem Schüler wahrscheinlich.\n");
    for (const QString& line : next)
        out += QStringLiteral("- ") + line + QLatin1Char('\n');
    out += QStringLiteral("\nRaster (✓ richtig, ✗ falsch ohne erkannte Regel)\n");
    const Raster r = raster(u, ohneNamen);
    for (std::size_t p = 0; p < r.zellen.size(); ++p)
        out += r.zeilen[static_cast<qsizetype>(p)] + QStringLiteral(": ") +
               r.zellen[p].join(QStringLiteral(" | ")) + QLatin1Char('\n');
    QStringList foot;
    for (const int n : r.richtigProAufgabe)
        foot << QString::number(n);
    out += QStringLiteral("Richtig je Aufgabe: ") + foot.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return out;
}

QByteArray alsCsv(const Uebersicht& u, bool ohneNamen) {
    // Takes its text by value, as it changes it. A text "=1+1" becomes "'=1+1" within the
    // quotation marks, and a quotation mark inside a cell is doubled, as CSV readers expect.
    const auto cell = [](QString text) {
        // Quoted, and a leading sign that a spreadsheet would take for a formula defused.
        if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
            text.prepend(QLatin1Char('\''));
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QStringLiteral("\"%1\"").arg(text);
    };
    const Raster r = raster(u, ohneNamen);
    QStringList lines;
    QStringList head{cell(QStringLiteral("Schüler")), cell(QStringLiteral("Variante"))};
    for (int t = 1; t <= r.aufgaben; ++t)
        head << cell(QStringLiteral("Aufgabe %1").arg(t));
    lines << head.join(QLatin1Char(';'));
    for (std::size_t p = 0; p < r.zellen.size(); ++p) {
        // The grid has one row per pupil in the order of u.schueler, so p fits both. The variant
        // has a column of its own, whether names are shown or not.
        QStringList row{cell(r.zeilen[static_cast<qsizetype>(p)]),
                        cell(variantName(u.schueler[p].variante))};
        for (const QString& c : r.zellen[p])
            row << cell(c);
        lines << row.join(QLatin1Char(';'));
    }
    // The empty second cell stands under the variants, so that the counts line up with their
    // tasks. They are written without quotation marks, as plain numbers.
    QStringList foot{cell(QStringLiteral("Richtig")), cell(QString())};
    for (const int n : r.richtigProAufgabe)
        foot << QString::number(n);
    lines << foot.join(QLatin1Char(';'));
    // Lines end in carriage return and line feed, the last one too. toUtf8 puts no byte order mark
    // in front.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace rechnolo::tasks::klasse
