// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tool rechnolo-weg as a script or a person uses it: JSON lines on standard output for
// TERM<TAB>ANSWER lines on standard input, --term for people, and its command line. Each output
// line is read back with Qt's JSON reader and compared with the engine.
#include "check/answer.h"
#include "run.h"
#include "tasks/loesungsweg.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace rechnolo;

using testsupport::RunResult;

RunResult weg(const QStringList& arguments, const QByteArray& input = {}) {
    testsupport::RunOptions options;
    options.input = input;
    return testsupport::run(testsupport::binaryPath("rechnolo-weg"), arguments, options);
}

// The engine's lists, to compare with the tool's.
QStringList strings(const std::vector<std::string>& engine) {
    QStringList list;
    for (const std::string& s : engine)
        list << QString::fromStdString(s);
    return list;
}

QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list << v.toString();
    return list;
}

// The keys of a JSON object line in the order they stand.
QStringList keysInOrder(const QByteArray& line, const QStringList& candidates) {
    std::vector<std::pair<qsizetype, QString>> found;
    for (const QString& key : candidates) {
        const qsizetype at = line.indexOf("\"" + key.toUtf8() + "\": ");
        if (at >= 0) found.emplace_back(at, key);
    }
    std::sort(found.begin(), found.end());
    QStringList keys;
    for (const auto& [at, key] : found)
        keys << key;
    return keys;
}

const QStringList answerKeys{"term",     "value", "steps", "answer", "verdict",
                             "mistakes", "hints", "where", "spoken"};

QByteArray utf8(const char* s) {
    return QString::fromUtf8(s).replace(u'*', QChar(0x00B7)).toUtf8();
}

// One object a line, in the input's order, with the keys in the agreed order; each judged as
// the window judges and worked out as the engine works it out. Lines that are no term give an
// error object and the tool goes on.
TEST(WegTool, WritesOneJsonObjectPerLine) {
    const struct {
        QByteArray line;
        QString term;   // as it must come back
        QString answer; // empty for an error line
        const char* error = nullptr;
    } cases[] = {
        {utf8("-3 - (-2) * (-4 - (-1))\t-9"), QString::fromUtf8(utf8("-3 - (-2) * (-4 - (-1))")),
         "-9"},
        {utf8("-3 - (-2) * (-4 - (-1))\t3"), QString::fromUtf8(utf8("-3 - (-2) * (-4 - (-1))")),
         "3"},
        {utf8("- (3 - 5) * 4\t-8"), QString::fromUtf8(utf8("- (3 - 5) * 4")), "-8"},
        {utf8("- (3 - 5) * 4\t+8"), QString::fromUtf8(utf8("- (3 - 5) * 4")), "+8"},
        {utf8("(2 + 3) * 4 - 5 * 5\t"), QString::fromUtf8(utf8("(2 + 3) * 4 - 5 * 5")), ""},
        {utf8("3 - (4\t1"), QString::fromUtf8(utf8("3 - (4")), {}, "nicht geschlossen"},
        {utf8("7 - 1"), QString::fromUtf8(utf8("7 - 1")), {}, "Antwort fehlt"},
        {"", "", {}, "Antwort fehlt"},
        {"\t5", "", {}, "leer"},
        {"\"\\\x01\t1", "\"\\\x01", {}, "gehört nicht"},
        {utf8("1 + 2\t3\t4"), "1 + 2", "3\t4"},
        {utf8("2 * 3 - 1\t-5\r"), QString::fromUtf8(utf8("2 * 3 - 1")), "-5"},
    };
    QByteArray input;
    for (const auto& c : cases)
        input += c.line + '\n';
    const RunResult run = weg({}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    ASSERT_TRUE(run.out.endsWith('\n'));
    const QList<QByteArray> lines = run.out.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(cases))) << run.out.toStdString();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const QByteArray& line = lines[static_cast<qsizetype>(i)];
        const std::string name = "line " + std::to_string(i + 1) + ": " + line.toStdString();
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        ASSERT_EQ(parseError.error, QJsonParseError::NoError) << name;
        const QJsonObject o = doc.object();
        EXPECT_EQ(o.value("term").toString(), c.term) << name;
        if (c.error) {
            EXPECT_EQ(keysInOrder(line, answerKeys + QStringList{"error"}),
                      QStringList({"term", "error"}))
                << name;
            EXPECT_TRUE(o.value("error").toString().contains(QString::fromUtf8(c.error))) << name;
            EXPECT_EQ(o.keys(), QStringList({"error", "term"})) << name << ": other keys";
            continue;
        }
        EXPECT_EQ(keysInOrder(line, answerKeys + QStringList{"error"}), answerKeys) << name;
        QStringList sorted = answerKeys;
        sorted.sort();
        EXPECT_EQ(o.keys(), sorted) << name << ": other keys";
        const tasks::Loesungsweg w = tasks::loesungsweg(c.term.toStdString());
        ASSERT_TRUE(w.error.empty()) << name;
        ASSERT_TRUE(o.value("value").isDouble()) << name;
        EXPECT_EQ(o.value("value").toInteger(), w.value) << name;
        EXPECT_EQ(strings(o.value("steps")), strings(w.steps)) << name;
        EXPECT_EQ(o.value("answer").toString(), c.answer) << name;
        EXPECT_EQ(o.value("verdict").toString(),
                  isRightAnswer(c.answer.toStdString(), static_cast<std::int32_t>(w.value))
                      ? "richtig"
                      : "falsch")
            << name;
        const tasks::Diagnose d =
            tasks::Rechnung(c.term.toStdString()).diagnose(c.answer.toStdString());
        EXPECT_EQ(strings(o.value("mistakes")), strings(d.fehler)) << name;
        EXPECT_EQ(strings(o.value("hints")), d.richtig ? QStringList() : strings(d.hinweise))
            << name;
        if (d.wo) {
            const QJsonObject where = o.value("where").toObject();
            EXPECT_EQ(where.keys(), QStringList({"had", "right", "step"})) << name;
            EXPECT_EQ(where.value("step").toInt(), d.wo->schritt + 1) << name; // 1-based for people
            EXPECT_EQ(where.value("had").toString(), QString::number(d.wo->hatte)) << name;
            EXPECT_EQ(where.value("right").toString(), QString::number(d.wo->richtig)) << name;
        } else {
            EXPECT_TRUE(o.value("where").isNull()) << name;
        }
        EXPECT_EQ(o.value("spoken").toString(), QString::fromStdString(w.spoken)) << name;
    }
    // What the lines above hold, spelled out for two of them.
    const QJsonObject right = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(right.value("verdict").toString(), "richtig");
    EXPECT_TRUE(right.value("mistakes").toArray().isEmpty());
    const QJsonObject wrong = QJsonDocument::fromJson(lines[2]).object();
    EXPECT_EQ(wrong.value("verdict").toString(), "falsch");
    // 3 - 5 taken as 2 first, then -(-2) left at -2, then the other sign.
    EXPECT_EQ(strings(wrong.value("mistakes")),
              QStringList({"minus-umgedreht", "minus-minus", "vorzeichen"}));
    EXPECT_EQ(wrong.value("where").toObject(),
              QJsonObject({{"step", 2}, {"had", "2"}, {"right", "-2"}}));
    EXPECT_TRUE(right.value("where").isNull());
    EXPECT_EQ(strings(QJsonDocument::fromJson(lines[3]).object().value("mistakes")), QStringList());
    // The multiplication sign stays UTF-8.
    EXPECT_TRUE(lines[0].contains("\xC2\xB7"));
}

// Bytes that are no UTF-8 still give a line of valid JSON.
TEST(WegTool, InvalidBytesStillGiveValidJson) {
    const RunResult run = weg({}, QByteArray("1 + \xFF\xFE\t\xC3\n\x80\t1\n"));
    ASSERT_EQ(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines) {
        QJsonParseError error;
        QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line)
            << "not UTF-8: " << line.toStdString();
    }
}

// Standard input that cannot be read is the one failure of the line mode.
TEST(WegTool, UnreadableInputGivesStatus1) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::RunOptions options;
    options.inputFile = dir.path(); // a folder: reading it fails
    const RunResult unreadable =
        testsupport::run(testsupport::binaryPath("rechnolo-weg"), {}, options);
    ASSERT_TRUE(unreadable.finished) << unreadable.describe();
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.startsWith("rechnolo-weg: "));

    const RunResult empty = weg({}, {});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.out.isEmpty());
}

// --term prints the steps one per line; with --answer the verdict follows ("richtig" or "falsch,
// richtig ist V", as a row says it), then the hints after an empty line.
TEST(WegTool, TermOptionPrintsStepsVerdictAndHints) {
    const QString term = QString::fromUtf8(utf8("- (3 - 5) * 4"));
    const QByteArray steps = utf8("- (3 - 5) * 4\n-(-2) * 4\n2 * 4\n8\n");
    const struct {
        QStringList arguments;
        QByteArray out;
    } cases[] = {
        {{"--term", term}, steps},
        {{"--term=" + term}, steps},
        {{"--term", term, "--answer", "8"}, steps + "richtig\n"},
        {{"--answer", "-8", "--term", term},
         steps + "falsch, richtig ist 8\n\n" +
             QByteArray::fromStdString(tasks::hinweis("minus-umgedreht")) + "\n" +
             QByteArray::fromStdString(tasks::hinweis("minus-minus")) +
             "\nHier: 3 - 5 ergibt -2, nicht 2.\n"},
        {{"--term", term, "--answer", "7"},
         steps + "falsch, richtig ist 8\n\n" +
             QByteArray::fromStdString(tasks::neutralerHinweis()) + "\n"},
        // An answer that is no number is wrong too, and says so; it gets the neutral line.
        {{"--term", term, "--answer", "acht"},
         steps + "falsch, richtig ist 8\n\n" +
             QByteArray::fromStdString(tasks::neutralerHinweis()) + "\n"},
        {{"--term", "-3"}, "-3\n"},
        // A keyboard's "*" and the sign "×" are read as "·" and printed as it.
        {{"--term", "2*3+4"}, utf8("2*3+4\n6+4\n10\n")},
        {{"--term", QString::fromUtf8("2 × 3")}, utf8("2 * 3\n6\n")},
    };
    for (const auto& c : cases) {
        const RunResult run = weg(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    const RunResult bad = weg({"--term", "3 -"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.startsWith("rechnolo-weg: Der Term endet zu früh."))
        << bad.err.toStdString();
}

// A wrong command line gives a German reason, a pointer to --help and status 2; --help is German.
TEST(WegTool, WrongCommandLinesGiveStatus2) {
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"--farbe"}, "unbekannte Option »--farbe«"},
        {{"-x"}, "unbekannte Option »-x«"},
        {{"--term"}, "»--term« braucht einen Wert"},
        {{"--term", "1", "--answer"}, "»--answer« braucht einen Wert"},
        {{"--answer", "3"}, "»--answer« gilt nur zusammen mit »--term«"},
        {{"--term", "1", "--term", "2"}, "»--term« ist doppelt angegeben"},
        {{"--term", "1", "--answer", "1", "--answer", "2"}, "»--answer« ist doppelt angegeben"},
        {{"1 + 2"}, "unerwartetes Argument »1 + 2«"},
        {{"--term", "1", "2"}, "unerwartetes Argument »2«"},
    };
    for (const auto& c : cases) {
        const RunResult run = weg(c.arguments, "1\t1\n");
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_TRUE(run.out.isEmpty()) << name;
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("rechnolo-weg: %1\nHilfe gibt »rechnolo-weg --help«.\n")
                      .arg(QString::fromUtf8(c.reason)))
            << name;
    }
    for (const char* help : {"--help", "-h"}) {
        const RunResult run = weg({help});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith("Aufruf: rechnolo-weg")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--term TERM")) << run.out.toStdString();
    }
}

} // namespace
