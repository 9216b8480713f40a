// The worked solution of a term and the likely mistake behind a wrong answer: the term read as
// the generator writes it, its value worked out one operation a line, the wrong rules a pupil
// may hold, and the term in spoken words for screen readers. Plain QtCore, no widgets.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace rechnolo::tasks {

// The worked solution of one term as the generator writes it.
struct Loesungsweg {
    QString error;      // empty when the term was read; otherwise a short German reason
    std::int64_t value = 0;
    QStringList steps;  // steps[0] is the term exactly as given, the last line is the value's text
    QString spoken;     // the term in spoken German ("minus 3 minus Klammer auf minus 2 Klammer zu mal 4")
};

// Reads the term and works it out step by step.
Loesungsweg loesungsweg(const QString& term);

// The fixed IDs of the wrong rules, in this order:
// links-nach-rechts, plus-vor-minus, klammern-uebersehen, minus-mal-minus, minus-minus, vorzeichen
const QStringList& fehlerIds();

// The IDs of the wrong rules whose value equals the answer and differs from the right value, in
// the order of fehlerIds(). Empty when the term cannot be read, the answer is right, or the
// answer is not the plain decimal text of a whole number.
QStringList wahrscheinlicheFehler(const QString& term, const QString& antwort);

// The German hint for one ID (empty for an unknown ID).
QString hinweis(const QString& id);

// The hint lines for a judged answer: empty for a right answer; for a wrong answer the hints of
// every matching ID, or the one neutral line that points to the steps when none matches.
QStringList hinweise(const QString& term, const QString& antwort);

// The value a pupil holding the wrong rule `id` gets for the term; nothing when the term cannot
// be read, the ID is unknown, or that reckoning leaves the range of the program's numbers.
std::optional<std::int64_t> fehlerWert(const QString& term, const QString& id);

// Largest amount of any number or intermediate result the engine accepts (the program's numbers
// are signed 32-bit), and the longest term it reads.
inline constexpr std::int64_t groessterBetrag = 2147483647;
inline constexpr int laengsterTerm = 1000;
inline constexpr int tiefsteKlammer = 100;

} // namespace rechnolo::tasks
