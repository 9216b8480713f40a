// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a screen reader reads for the main window's controls. The window shows bare numbers
// and terms whose meaning comes from where they stand; these texts say it in full.
#pragma once

#include <string>
#include <vector>

namespace rechnolo {

// Names of the difficulty boxes: the caption lines beside them on the window.
inline const std::string nurPositiveName = "nur positive Zahlen";
inline const std::string leichtName = "leicht";
inline const std::string schwererName = "schwerer";
inline const std::string nochSchwererName = "noch schwerer";

// "Antwort zu Aufgabe 3": the answer field of a row.
std::string answerFieldName(int row);
// "Aufgabe 3: 12 - 4 * 2": the task label of a row.
std::string taskName(int row, const std::string& term);
// "Aufgabe 3: richtig", or "Aufgabe 3: falsch, richtig ist -7" with the value the row shows.
std::string verdictName(int row, bool right, int value);
// "Lösungsweg zu Aufgabe 3": the worked solution of a row.
std::string loesungswegName(int row);
// The term in spoken words ("minus 3 minus Klammer auf minus 2 Klammer zu mal 4"): readers skip
// brackets and name "·" by its symbol. Text that is no term stays as it is.
std::string spokenTerm(const std::string& term);
// "Von 4 Aufgaben waren 3 richtig gelöst": the sentence the two count labels stand in.
std::string countSentence(int answered, int right);
// "Schon 3 fehlerfreie Aufgaben nacheinander": the sentence the streak label stands in.
std::string streakSentence(int streak);
// The sentences of targeted practice, with the rule's short name: "Übungsaufgabe zu „Minus mal
// Minus“" for a practice row, "Minus mal Minus sitzt jetzt." when three right in a row close it,
// the count of a mistake, that tasks of its kind follow, and the hand-over to the teacher.
std::string uebungsaufgabeSatz(const std::string& id);
std::string sitztSatz(const std::string& id);
std::string wieOftSatz(int n);
std::string uebungFolgtSatz(const std::string& id);
std::string lehrerSatz(const std::string& id);

// A code as a reader spells it: group by group, each character on its own, so that letters are
// said singly ("7K3P-QQ2A-B9XZ" becomes "7 K 3 P, Q Q 2 A, B 9 X Z").
std::string spokenCode(const std::string& code);

// The texts as one message of sentences, each closed with a full stop unless it closes itself.
std::string sentences(const std::vector<std::string>& texts);

} // namespace rechnolo
