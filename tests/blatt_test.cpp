// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet tool rechnolo-blatt and the sheet writer behind it, read back the way a teacher's
// PDF viewer reads them: pdftotext for the text layer and the word boxes, pdfinfo and pdffonts for
// the pages and fonts. The tasks are compared with what rechnolo-terms prints for the same box,
// count and seed.
#include "notice/version.h"
#include "run.h"
#include "sheet/worksheet.h"
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using testsupport::RunResult;

RunResult runBlatt(const QStringList& arguments) {
    return testsupport::run(testsupport::binaryPath("rechnolo-blatt"), arguments);
}

// Runs a poppler tool; an empty result if it is missing or fails.
QByteArray poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " is missing: scripts/install-deps.sh test installs poppler-utils";
        return {};
    }
    const RunResult run = testsupport::run(program, arguments);
    EXPECT_EQ(run.exitCode, 0) << tool << ": " << run.err.toStdString();
    return run.out;
}

using Task = testsupport::GeneratedTask;

// What rechnolo-terms prints for the box, count and seed.
std::vector<Task> termsToolTasks(const QString& box, int count, quint32 seed) {
    return testsupport::generatedTasks(box, count, QString::number(seed));
}

// A sheet as its text layer reads in content order, page by page.
struct ReadSheet {
    QStringList pages;
    std::vector<std::pair<int, QString>> tasks; // number, term as printed
    std::vector<std::pair<int, int>> key;       // number, value
    std::vector<int> tasksPerPage;              // for every page, key pages included
    int firstKeyPage = -1;                      // 0-based
    std::vector<QString> seeds;                 // the "Startwert" at the foot of each page
};

ReadSheet readSheet(const QString& pdf) {
    ReadSheet sheet;
    const QString text = QString::fromUtf8(poppler("pdftotext", {"-raw", pdf, "-"}));
    sheet.pages = text.split(u'\f');
    if (!sheet.pages.isEmpty() && sheet.pages.last().trimmed().isEmpty()) sheet.pages.removeLast();
    static const QRegularExpression taskLine(QStringLiteral("^(\\d+)\\) (.+) =$"));
    static const QRegularExpression keyEntry(QStringLiteral("(?:^| )(\\d+)\\) (-?\\d+)(?= |$)"));
    static const QRegularExpression seed(QStringLiteral("Startwert (\\d+)"));
    for (qsizetype p = 0; p < sheet.pages.size(); ++p) {
        const QStringList lines = sheet.pages[p].split(u'\n', Qt::SkipEmptyParts);
        if (sheet.firstKeyPage < 0 && !lines.isEmpty() && lines.first() == "Lösungen")
            sheet.firstKeyPage = static_cast<int>(p);
        const bool keyPage = sheet.firstKeyPage >= 0;
        int tasksHere = 0;
        for (const QString& line : lines) {
            if (const auto m = seed.match(line); m.hasMatch()) sheet.seeds.push_back(m.captured(1));
            if (keyPage) {
                for (auto it = keyEntry.globalMatch(line); it.hasNext();) {
                    const auto m = it.next();
                    sheet.key.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
                }
            } else if (const auto m = taskLine.match(line); m.hasMatch()) {
                sheet.tasks.emplace_back(m.captured(1).toInt(), m.captured(2));
                ++tasksHere;
            }
        }
        sheet.tasksPerPage.push_back(tasksHere);
    }
    return sheet;
}

// The sheet's tasks and key agree with `expected`: numbered 1..n in order, the same texts, and
// the key gives each task's value under its number.
void expectSheetHolds(const ReadSheet& sheet, const std::vector<Task>& expected) {
    ASSERT_EQ(sheet.tasks.size(), expected.size());
    ASSERT_EQ(sheet.key.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(sheet.tasks[i].first, number);
        EXPECT_EQ(sheet.tasks[i].second, expected[i].text) << "task " << number;
        EXPECT_EQ(sheet.key[i], std::make_pair(number, expected[i].value)) << "key " << number;
    }
}

int pdfPages(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromUtf8(poppler("pdfinfo", {pdf})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Words with their boxes in points, as pdftotext -bbox reports them in content order.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
    double height() const { return yMax - yMin; }
};

struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};

std::vector<Page> wordBoxes(const QString& pdf) {
    const QString html = QString::fromUtf8(poppler("pdftotext", {"-raw", "-bbox", pdf, "-"}));
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Page> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble(),
                                          m.captured(7)});
        }
    }
    return pages;
}

// One task line found among the words: its number, the words of its term and its "=".
struct TaskWords {
    int page;
    Word number;
    std::vector<Word> term;
    std::optional<Word> equals;
};

std::vector<TaskWords> taskWords(const std::vector<Page>& pages) {
    static const QRegularExpression number(QStringLiteral("^\\d+\\)$"));
    std::vector<TaskWords> tasks;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& words = pages[p].words;
        if (!words.empty() && words.front().text == "Lösungen") break;
        bool open = false;
        for (const Word& w : words) {
            if (!open && number.match(w.text).hasMatch()) {
                tasks.push_back({static_cast<int>(p), w, {}, std::nullopt});
                open = true;
            } else if (open && w.text == "=") {
                tasks.back().equals = w;
                open = false;
            } else if (open) {
                tasks.back().term.push_back(w);
            }
        }
    }
    return tasks;
}

constexpr double pointsPerMm = 72 / 25.4;

// Every task stands whole on one page, inside the page's margins and above the footer, on its
// own line; its term ends before the "=" that starts the answer space, and all "=" stand in one
// column, left of the answer line.
void expectTasksKeepTheirPlace(const std::vector<Page>& pages,
                               const std::vector<TaskWords>& tasks) {
    ASSERT_FALSE(tasks.empty());
    ASSERT_TRUE(tasks.front().equals);
    const double equalsLeft = tasks.front().equals->xMin;
    double previousBottom = 0;
    int previousPage = -1;
    for (const TaskWords& t : tasks) {
        const auto name = testing::Message() << "task " << t.number.text.toStdString();
        ASSERT_TRUE(t.equals) << name;
        ASSERT_FALSE(t.term.empty()) << name;
        const Page& page = pages[static_cast<std::size_t>(t.page)];
        EXPECT_NEAR(t.equals->xMin, equalsLeft, 0.01) << name;
        EXPECT_LT(t.equals->xMax, page.width - 20 * pointsPerMm - 30 * pointsPerMm)
            << name << ": the answer line needs room";
        if (t.page != previousPage) previousBottom = 0;
        for (const Word& w : t.term) {
            EXPECT_LT(w.xMax, equalsLeft - 2 * pointsPerMm)
                << name << " \"" << w.text.toStdString() << "\" runs into the answer space";
            EXPECT_GE(w.yMin, t.number.yMin - 0.01) << name;
            EXPECT_LE(w.yMax, t.number.yMax + 0.01) << name;
        }
        EXPECT_GT(t.number.yMin, previousBottom) << name << " overlaps the line above";
        EXPECT_GT(t.number.yMin, 10 * pointsPerMm) << name;
        EXPECT_LT(t.number.yMax, page.height - 20 * pointsPerMm) << name << " reaches the footer";
        EXPECT_GE(t.number.xMin, 15 * pointsPerMm) << name;
        previousBottom = t.number.yMax;
        previousPage = t.page;
    }
}

struct BoxCase {
    const char* name;
    const char* box;
    const char* difficulty;
    std::array<bool, 4> boxes;
};

const BoxCase boxCases[] = {
    {"NoBox",
     "none",
     "keine Stufe gewählt (nur positive Zahlen, immer dieselbe Form)",
     {false, false, false, false}},
    {"Leicht", "1", "mit negativen Zahlen, leicht", {true, false, false, false}},
    {"Schwerer", "2", "mit negativen Zahlen, schwerer", {false, true, false, false}},
    {"NochSchwerer", "3", "mit negativen Zahlen, noch schwerer", {false, false, true, false}},
    {"NurPositive", "4", "nur positive Zahlen", {false, false, false, true}},
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BlattTool : public testing::TestWithParam<BoxCase> {};

// 45 tasks for each box: the heading with the difficulty in words and the name lines on page 1;
// the same tasks and values as rechnolo-terms prints, 21 on the first page and the rest on the
// second; the answer key from page 3; every task whole on its page and clear of the answer space.
TEST_P(BlattTool, SheetHoldsTheTermsToolsTasksAndKey) {
    const BoxCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("blatt.pdf");
    const quint32 seed = 4711;
    const RunResult run =
        runBlatt({"--box", c.box, "--count", "45", "--seed", QString::number(seed), "--out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    EXPECT_EQ(pdfPages(pdf), 3);
    const ReadSheet sheet = readSheet(pdf);
    ASSERT_EQ(sheet.pages.size(), 3);
    const QStringList head = sheet.pages[0].split(u'\n').mid(0, 3);
    EXPECT_EQ(head, QStringList({"Rechenblatt", QStringLiteral("Schwierigkeit: ") + c.difficulty,
                                 "Name: Datum:"}));
    EXPECT_EQ(sheet.tasksPerPage, std::vector<int>({21, 24, 0}));
    EXPECT_EQ(sheet.firstKeyPage, 2);
    EXPECT_EQ(sheet.seeds, std::vector<QString>(3, QString::number(seed)));
    expectSheetHolds(sheet, termsToolTasks(c.box, 45, seed));

    const std::vector<Page> pages = wordBoxes(pdf);
    expectTasksKeepTheirPlace(pages, taskWords(pages));
}

INSTANTIATE_TEST_SUITE_P(Boxes, BlattTool, testing::ValuesIn(boxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.name);
                         });

// The longest sheet of the hardest box: 200 tasks over 9 pages and a key over 2, all matching
// rechnolo-terms, none cut at a page edge or running into the answer space; A4 pages with the
// font embedded, so the text layer works in any viewer.
TEST(BlattToolLongSheet, TwoHundredHardTasksStayInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("lang.pdf");
    const RunResult run = runBlatt({"--box", "3", "--count", "200", "--seed", "99", "--out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QString info = QString::fromUtf8(poppler("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << info.toStdString();
    EXPECT_EQ(pdfPages(pdf), 11);

    const QStringList fonts =
        QString::fromUtf8(poppler("pdffonts", {pdf})).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.startsWith("LiberationSans")) << font.toStdString();
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << font.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << font.toStdString();
        EXPECT_EQ(columns[columns.size() - 3], "yes") << "no text mapping: " << font.toStdString();
    }

    const ReadSheet sheet = readSheet(pdf);
    EXPECT_EQ(sheet.tasksPerPage, std::vector<int>({21, 24, 24, 24, 24, 24, 24, 24, 11, 0, 0}));
    EXPECT_EQ(sheet.firstKeyPage, 9);
    expectSheetHolds(sheet, termsToolTasks("3", 200, 99));

    const std::vector<Page> pages = wordBoxes(pdf);
    ASSERT_EQ(pages.size(), 11u);
    for (const Page& page : pages) {
        EXPECT_NEAR(page.width, 595, 1);
        EXPECT_NEAR(page.height, 842, 1);
    }
    expectTasksKeepTheirPlace(pages, taskWords(pages));
}

// Without --count the sheet has 20 tasks; without --seed the clock chooses, and the seed printed
// at the foot of the pages makes the same tasks with rechnolo-terms.
TEST(BlattToolDefaults, TwentyTasksFromThePrintedSeed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("blatt.pdf");
    const RunResult run = runBlatt({"--box", "2", "--out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 2);
    const ReadSheet sheet = readSheet(pdf);
    ASSERT_EQ(sheet.seeds.size(), 2u);
    EXPECT_EQ(sheet.seeds[0], sheet.seeds[1]);
    bool ok = false;
    const quint32 seed = sheet.seeds[0].toUInt(&ok);
    ASSERT_TRUE(ok) << sheet.seeds[0].toStdString();
    expectSheetHolds(sheet, termsToolTasks("2", 20, seed));
}

// Every mistake in the arguments or the output file gives a message and status 2, and leaves
// the folder as it was: no new file, no temporary file, an existing sheet untouched.
TEST(BlattToolArguments, BadArgumentsGiveAMessageStatus2AndNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = dir.filePath("alt.pdf");
    const QString plain = dir.filePath("notiz.txt");
    for (const QString& path : {old, plain}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vorher");
    }
    const QString out = dir.filePath("neu.pdf");
    const QStringList cases[] = {
        {},
        {"--count", "3", "--seed", "1", "--out", out},
        {"--box", "5", "--out", out},
        {"--box", "0", "--out", out},
        {"--box", "01", "--out", out},
        {"--box", "alle", "--out", out},
        {"--box", "", "--out", out},
        {"--box", "2", "--count", "0", "--out", out},
        {"--box", "2", "--count", "201", "--out", out},
        {"--box", "2", "--count", "-5", "--out", out},
        {"--box", "2", "--count", "viele", "--out", out},
        {"--box", "2", "--count", "1e2", "--out", out},
        {"--box", "2", "--seed", "x", "--out", out},
        {"--box", "2", "--seed", "-1", "--out", out},
        {"--box", "2", "--seed", "4294967296", "--out", out},
        {"--box", "2", "--box", "3", "--out", out},
        {"--box", "2", "--out", out, "--out", out},
        {"--box", "2", "--out", out, "--farbe", "rot"},
        {"--box", "2", "--out", out, "--count"},
        {"--box", "2", "--count", "3"},
        {"--box", "2", "--out", ""},
        {"--box", "9", "--out", old},
        {"--box", "2", "--out", dir.path()},
        {"--box", "2", "--out", dir.filePath("fehlt/neu.pdf")},
        {"--box", "2", "--out", plain + "/neu.pdf"},
        {"--box", "2", "--varianten", "0", "--out", out},
        {"--box", "2", "--varianten", "41", "--out", out},
        {"--box", "2", "--varianten", "zwei", "--out", out},
        {"--box", "2", "--varianten", "02", "--out", out},
        {"--box", "2", "--loesungen", out, "--out", out},
        {"--box", "2", "--loesungen", "", "--out", out},
        {"--box", "2", "--loesungen", plain + "/l.pdf", "--out", out},
        {"--box", "2", "--loesungen", dir.filePath("l.pdf"), "--out", dir.path()},
        {"--code", "2222-8M3E-HT8", "--box", "1", "--out", out},
        {"--code", "2222-8M3E-HT8", "--count", "20", "--out", out},
        {"--code", "2222-8M3E-HT8", "--seed", "4711", "--out", out},
        {"--code", "2222-8M3E-HT8", "--varianten", "2", "--out", out},
        {"--code", "2222-8M3E-H8T", "--out", out},
        {"--code", "", "--out", out},
        {"--code", "2222-8M3E-HT8"},
    };
    for (const QStringList& arguments : cases) {
        const auto name = testing::Message() << '"' << arguments.join(u' ').toStdString() << '"';
        const RunResult run = runBlatt(arguments);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_TRUE(run.err.startsWith("rechnolo-blatt: ")) << name << run.err.toStdString();
        EXPECT_TRUE(run.errors().contains(QStringLiteral("»rechnolo-blatt --help«")) ||
                    run.errors().contains(QStringLiteral("kann ")))
            << name << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << name;
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"alt.pdf", "notiz.txt"}))
            << name;
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "vorher") << name;
    }
}

TEST(BlattToolArguments, HelpIsGermanOnStandardOutput) {
    const RunResult run = runBlatt({"-h"});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.output().startsWith(QStringLiteral(
        "Aufruf: rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--varianten N] "
        "[--loesungsweg]\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.output().contains(
        QStringLiteral("\n       rechnolo-blatt --code CODE [--loesungsweg] [--doppelseitig]\n")))
        << run.out.toStdString();
    for (const char* option :
         {"--box B", "--count N", "--seed S", "--varianten N", "--code CODE", "--doppelseitig",
          "--loesungen DATEI.pdf", "--loesungsweg", "--out DATEI.pdf"})
        EXPECT_TRUE(run.output().contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(run.err.isEmpty());
}

// --version names the tool, the package's version and the licence, wherever it stands on the
// line, and writes no sheet even when one was asked for.
TEST(BlattToolArguments, VersionNamesTheLicenceAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("neu.pdf");
    const QStringList cases[] = {
        {"--version"},
        {"--box", "2", "--out", out, "--version"},
        {"--version", "--count", "3"},
    };
    for (const QStringList& arguments : cases) {
        const auto name = testing::Message() << '"' << arguments.join(u' ').toStdString() << '"';
        const RunResult run = runBlatt(arguments);
        EXPECT_EQ(run.exitCode, 0) << name << run.describe();
        EXPECT_EQ(run.output(), QStringLiteral("rechnolo-blatt %1\n").arg(QString::fromUtf8(rechnolo::version)) +
                                    testsupport::licenceLines)
            << name;
        EXPECT_TRUE(run.err.isEmpty()) << name << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << name;
    }
}

// The smaller-size rule, with terms longer than the generator's own: the two longest terms the
// generator can make (every signed operand negative and as long as its range allows), and one
// made longer still. Short terms keep the full size; a term too long for its line is set
// smaller until it ends before the "=", and its text stays whole.
TEST(SheetWriter, TooLongTermsAreSetSmallerAndStayClearOfTheAnswer) {
    using namespace rechnolo;
    tasks::Pool zahl{};
    for (int k = 1; k <= 21; ++k)
        zahl[k] = (k >= 1 && k <= 6) ? -10 : (k >= 7 && k <= 10) || k == 21 ? -5 : 10;
    tasks::PoolText zahltext;
    for (int k = 1; k <= 21; ++k) {
        const bool bracketed = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
        zahltext[k] = (bracketed ? QStringLiteral("(%1)").arg(zahl[k]) : QString::number(zahl[k]))
                          .toStdString();
    }
    const tasks::Term longest14 = tasks::makeTerm(14, zahl, zahltext);
    const tasks::Term longest16 = tasks::makeTerm(16, zahl, zahltext);
    ASSERT_EQ(QString::fromStdString(longest14.text).size(), 49);
    ASSERT_EQ(QString::fromStdString(longest16.text).size(), 49);
    const tasks::Term tooLong{longest14.text + " - " + longest16.text,
                              longest14.value - longest16.value};
    const tasks::Term shortTerm = tasks::makeTerm(22, zahl, zahltext);

    sheet::Worksheet worksheet;
    worksheet.difficulty = QStringLiteral("Probe");
    worksheet.variants.push_back({QString(), QStringLiteral("2222-2222-222"),
                                  {shortTerm, longest14, tooLong, longest16, shortTerm}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("probe.pdf");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sheet::writePdf(file, worksheet));
    }

    const ReadSheet read = readSheet(pdf);
    std::vector<Task> expected;
    for (const tasks::Term& t : worksheet.variants[0].tasks)
        expected.push_back({QString::fromStdString(t.text), t.value});
    expectSheetHolds(read, expected);

    const std::vector<Page> pages = wordBoxes(pdf);
    const std::vector<TaskWords> words = taskWords(pages);
    ASSERT_EQ(words.size(), 5u);
    expectTasksKeepTheirPlace(pages, words);
    const auto termHeight = [&](std::size_t i) {
        double height = 0;
        for (const Word& w : words[i].term)
            height = std::max(height, w.height());
        return height;
    };
    const double fullHeight = words[0].number.height();
    EXPECT_NEAR(termHeight(0), fullHeight, 0.01) << "a short term keeps the full size";
    EXPECT_NEAR(termHeight(4), fullHeight, 0.01);
    EXPECT_LE(termHeight(1), fullHeight + 0.01);
    EXPECT_LE(termHeight(3), fullHeight + 0.01);
    EXPECT_LT(termHeight(2), 0.7 * fullHeight) << "a term twice as long must be set smaller";
    // Set smaller only as far as needed: the too long term still fills most of its line.
    EXPECT_GT(words[2].term.back().xMax, words[2].equals->xMin - 10 * pointsPerMm);
}

} // namespace

namespace {

// The key with --loesungsweg, read back from a 200-task sheet of the hardest box: the task pages
// are those of the plain sheet, every "N) VALUE" line stands as in the plain key, the steps of
// each task follow its line exactly as the engine works them out, and on every key page no word
// overlaps another, crosses into the other column, or reaches the page edges or the footer.
TEST(BlattToolWorkedKey, StepsStandUnderEachValueAndNothingCollides) {
    using rechnolo::tasks::loesungsweg;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.pdf");
    const QString worked = dir.filePath("weg.pdf");
    const QStringList common{"--box", "3", "--count", "200", "--seed", "99"};
    ASSERT_EQ(runBlatt(common + QStringList{"--out", plain}).exitCode, 0);
    const RunResult run = runBlatt(common + QStringList{"--loesungsweg", "--out", worked});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const std::vector<Task> expected = termsToolTasks("3", 200, 99);
    const ReadSheet plainSheet = readSheet(plain);
    const QString text = QString::fromUtf8(poppler("pdftotext", {"-raw", worked, "-"}));
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_GT(pages.size(), plainSheet.firstKeyPage);
    EXPECT_EQ(pdfPages(worked), pages.size());
    // The task pages read the same, but for the number of pages in their footers.
    static const QRegularExpression pageCount(QStringLiteral("(Seite \\d+) von \\d+"));
    for (int p = 0; p < plainSheet.firstKeyPage; ++p)
        EXPECT_EQ(QString(pages[p]).replace(pageCount, "\\1").toStdString(),
                  QString(plainSheet.pages[p]).replace(pageCount, "\\1").toStdString())
            << "task page " << p + 1;

    // The key: "N) VALUE" lines, each followed by its steps, in order, on every page after the
    // heading and before the footer.
    static const QRegularExpression head(QStringLiteral("^(\\d+)\\) (-?\\d+)$"));
    std::vector<std::pair<QString, QStringList>> entries; // head line, steps
    for (qsizetype p = plainSheet.firstKeyPage; p < pages.size(); ++p) {
        QStringList lines = pages[p].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << "page " << p + 1;
        EXPECT_EQ(lines[0], "Lösungen");
        EXPECT_EQ(lines[1], "Rechenblatt, mit negativen Zahlen, noch schwerer");
        EXPECT_EQ(lines.last(),
                  QStringLiteral("Startwert 99 · Code %1 Seite %2 von %3")
                      .arg(QString::fromStdString(rechnolo::tasks::formatCode({3, 200, 99, 0})))
                      .arg(p - plainSheet.firstKeyPage + 1)
                      .arg(pages.size() - plainSheet.firstKeyPage));
        for (const QString& line : lines.mid(2, lines.size() - 3)) {
            if (head.match(line).hasMatch())
                entries.push_back({line, {}});
            else if (!entries.empty())
                entries.back().second << line;
            else
                ADD_FAILURE() << "page " << p + 1 << " starts with \"" << line.toStdString() << '"';
        }
    }
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].first, QStringLiteral("%1) %2").arg(i + 1).arg(expected[i].value));
        QStringList steps;
        for (const std::string& step : loesungsweg(expected[i].text.toStdString()).steps)
            steps << QString::fromStdString(step);
        EXPECT_EQ(entries[i].second, steps) << "task " << i + 1;
    }

    const std::vector<Page> boxes = wordBoxes(worked);
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(pages.size()));
    const double middle = 105 * pointsPerMm; // between the two key columns
    for (std::size_t p = static_cast<std::size_t>(plainSheet.firstKeyPage); p < boxes.size(); ++p) {
        const Page& page = boxes[p];
        const auto name = [&](const Word& w) {
            return "page " + std::to_string(p + 1) + " \"" + w.text.toStdString() + "\"";
        };
        for (std::size_t a = 0; a < page.words.size(); ++a) {
            const Word& w = page.words[a];
            EXPECT_GE(w.xMin, 15 * pointsPerMm) << name(w);
            EXPECT_LE(w.xMax, page.width - 15 * pointsPerMm) << name(w);
            EXPECT_GE(w.yMin, 10 * pointsPerMm) << name(w);
            if (w.yMin < 275 * pointsPerMm) {
                EXPECT_LT(w.yMax, 274 * pointsPerMm) << name(w) << " reaches the footer";
            }
            const bool underHeading = w.yMin > 38 * pointsPerMm;
            EXPECT_TRUE(!underHeading || w.xMax < middle - 2 * pointsPerMm || w.xMin > middle)
                << name(w) << " crosses into the other column";
            for (std::size_t b = a + 1; b < page.words.size(); ++b) {
                const Word& v = page.words[b];
                const bool overlap = std::min(w.xMax, v.xMax) - std::max(w.xMin, v.xMin) > 0.1 &&
                                     std::min(w.yMax, v.yMax) - std::max(w.yMin, v.yMin) > 0.1;
                EXPECT_FALSE(overlap) << name(w) << " overlaps \"" << v.text.toStdString() << '"';
            }
        }
    }
}

// The option is a switch: given twice it is a mistake like any other argument given twice.
TEST(BlattToolWorkedKey, OptionGivenTwiceIsAMistake) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RunResult run =
        runBlatt({"--box", "1", "--loesungsweg", "--loesungsweg", "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("rechnolo-blatt: ")) << run.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace

namespace {

// A class set as its text layer reads: each sheet with its heading, tasks and footers, each key
// with its heading and entries, and the pages that are empty.
struct ReadSet {
    struct Sheet {
        QString name;
        QString code;
        int firstPage = -1; // 0-based
        QStringList pages;  // the sheet's pages as text
        std::vector<QString> tasks;
        QStringList footers;
    };
    struct Key {
        QString name;
        QString code;
        std::vector<std::pair<int, int>> entries; // number, value
        std::set<int> pages;
    };
    QStringList pages;
    std::vector<Sheet> sheets;
    std::vector<Key> keys;
    int firstKeyPage = -1;
    std::vector<int> emptyPages;
    QStringList keyFooters;
};

ReadSet readSet(const QString& pdf) {
    ReadSet set;
    const QString text = QString::fromUtf8(poppler("pdftotext", {"-raw", pdf, "-"}));
    set.pages = text.split(u'\f');
    if (!set.pages.isEmpty() && set.pages.last().isEmpty()) set.pages.removeLast();
    static const QRegularExpression sheetHead(
        QStringLiteral("^Rechenblatt Variante ([A-Z]+), Code (\\S+)$"));
    static const QRegularExpression keyHead(QStringLiteral("^Lösungen Variante ([A-Z]+)$"));
    static const QRegularExpression keyCode(QStringLiteral("^Code (\\S+), Rechenblatt, "));
    static const QRegularExpression taskLine(QStringLiteral("^(\\d+)\\) (.+) =$"));
    static const QRegularExpression keyEntry(QStringLiteral("(?:^| )(\\d+)\\) (-?\\d+)(?= |$)"));
    static const QRegularExpression footer(QStringLiteral("^Startwert "));
    for (int p = 0; p < int(set.pages.size()); ++p) {
        const QStringList lines = set.pages[p].split(u'\n', Qt::SkipEmptyParts);
        if (lines.isEmpty()) {
            set.emptyPages.push_back(p);
            continue;
        }
        if (const auto m = sheetHead.match(lines.first()); m.hasMatch())
            set.sheets.push_back({m.captured(1), m.captured(2), p, {}, {}, {}});
        if (set.firstKeyPage < 0 && keyHead.match(lines.first()).hasMatch()) set.firstKeyPage = p;
        const bool keyPage = set.firstKeyPage >= 0;
        if (!keyPage && !set.sheets.empty()) set.sheets.back().pages << set.pages[p];
        for (const QString& line : lines) {
            if (footer.match(line).hasMatch()) {
                if (keyPage)
                    set.keyFooters << line;
                else if (!set.sheets.empty())
                    set.sheets.back().footers << line;
            } else if (keyPage) {
                if (const auto m = keyHead.match(line); m.hasMatch()) {
                    // A key over several pages repeats its heading on each.
                    if (set.keys.empty() || set.keys.back().name != m.captured(1))
                        set.keys.push_back({m.captured(1), {}, {}, {}});
                } else if (const auto c = keyCode.match(line); c.hasMatch() && !set.keys.empty()) {
                    set.keys.back().code = c.captured(1);
                } else if (!set.keys.empty()) {
                    for (auto it = keyEntry.globalMatch(line); it.hasNext();) {
                        const auto e = it.next();
                        set.keys.back().entries.emplace_back(e.captured(1).toInt(),
                                                             e.captured(2).toInt());
                        set.keys.back().pages.insert(p);
                    }
                }
            } else if (const auto m = taskLine.match(line); m.hasMatch() && !set.sheets.empty()) {
                set.sheets.back().tasks.push_back(m.captured(2));
            }
        }
    }
    return set;
}

std::vector<QString> textsOf(const std::vector<rechnolo::tasks::Term>& tasks) {
    std::vector<QString> texts;
    for (const auto& t : tasks)
        texts.push_back(QString::fromStdString(t.text));
    return texts;
}

// The set as it must read: sheets A, B, .. each with its code, tasks and footers, then the keys
// in the same order with the values of those tasks; no two sheets alike.
void expectSetHolds(const ReadSet& set, const rechnolo::tasks::SheetCode& first, int variants) {
    using namespace rechnolo::tasks;
    ASSERT_EQ(set.sheets.size(), std::size_t(variants));
    ASSERT_EQ(set.keys.size(), std::size_t(variants));
    const int sheetPages = rechnolo::sheet::taskPageCount(first.count);
    for (int v = 0; v < variants; ++v) {
        const auto& sheet = set.sheets[std::size_t(v)];
        const auto& key = set.keys[std::size_t(v)];
        SheetCode own = first;
        own.variant = v;
        const QString code = QString::fromStdString(formatCode(own));
        const std::vector<Term> tasks = drawVariant(own);
        EXPECT_EQ(sheet.name, QString::fromStdString(variantName(v)));
        EXPECT_EQ(sheet.code, code) << "variant " << v;
        EXPECT_EQ(sheet.tasks, textsOf(tasks)) << "variant " << v;
        ASSERT_EQ(sheet.footers.size(), qsizetype(sheetPages)) << "variant " << v;
        for (int p = 0; p < sheetPages; ++p)
            EXPECT_EQ(sheet.footers[p], QStringLiteral("Startwert %1 · Code %2 Seite %3 von %4")
                                            .arg(first.seed)
                                            .arg(code)
                                            .arg(p + 1)
                                            .arg(sheetPages));
        EXPECT_EQ(key.name, QString::fromStdString(variantName(v)));
        EXPECT_EQ(key.code, code) << "variant " << v;
        ASSERT_EQ(key.entries.size(), tasks.size()) << "variant " << v;
        for (std::size_t i = 0; i < tasks.size(); ++i)
            EXPECT_EQ(key.entries[i], std::make_pair(int(i) + 1, tasks[i].value))
                << "variant " << v << " task " << i + 1;
        for (int w = 0; w < v; ++w)
            EXPECT_NE(set.sheets[std::size_t(w)].tasks, sheet.tasks) << w << " and " << v;
    }
    for (int k = 0; k < int(set.keyFooters.size()); ++k)
        EXPECT_TRUE(set.keyFooters[k].endsWith(
            QStringLiteral(" Seite %1 von %2").arg(k + 1).arg(set.keyFooters.size())))
            << set.keyFooters[k].toStdString();
}

// Five pupils' sheets of 50 tasks (three pages each) and their keys. Single-sided the sheets
// follow each other without an empty page, so some start on even pages; double-sided an empty
// back page comes before each sheet and before the first key that would start on an even page.
TEST(BlattToolClassSet, SheetsThenKeysHeadedWithLetterAndCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const rechnolo::tasks::SheetCode first{2, 50, 777, 0};
    const QStringList common{"--box", "2", "--count", "50", "--seed", "777", "--varianten", "5"};
    const QString single = dir.filePath("einseitig.pdf");
    const QString both = dir.filePath("doppelseitig.pdf");
    ASSERT_EQ(runBlatt(common + QStringList{"--out", single}).exitCode, 0);
    const RunResult run = runBlatt(common + QStringList{"--doppelseitig", "--out", both});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const ReadSet one = readSet(single);
    expectSetHolds(one, first, 5);
    EXPECT_TRUE(one.emptyPages.empty());
    std::vector<int> starts;
    for (const auto& sheet : one.sheets)
        starts.push_back(sheet.firstPage + 1);
    EXPECT_EQ(starts, std::vector<int>({1, 4, 7, 10, 13}));
    EXPECT_EQ(one.firstKeyPage + 1, 16);
    EXPECT_EQ(pdfPages(single), 16 + int(one.keyFooters.size()) - 1);

    const ReadSet two = readSet(both);
    expectSetHolds(two, first, 5);
    starts.clear();
    for (const auto& sheet : two.sheets)
        starts.push_back(sheet.firstPage + 1);
    EXPECT_EQ(starts, std::vector<int>({1, 5, 9, 13, 17}));
    EXPECT_EQ(two.firstKeyPage + 1, 21);
    EXPECT_EQ(two.emptyPages, std::vector<int>({3, 7, 11, 15, 19})); // 0-based
    // The pages with text are the single-sided ones, in the same order.
    QStringList written = two.pages;
    for (auto it = two.emptyPages.rbegin(); it != two.emptyPages.rend(); ++it)
        written.removeAt(*it);
    EXPECT_EQ(written, one.pages);
}

// Forty keys of 30 tasks share pages, but none is split over two; with --loesungsweg each key
// begins a page of its own (and repeats its heading on the next) and holds the worked
// solutions.
TEST(BlattToolClassSet, KeysSharePagesButAreNotSplit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("klasse.pdf");
    const RunResult run = runBlatt(
        {"--box", "1", "--count", "30", "--seed", "5", "--varianten", "40", "--out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ReadSet set = readSet(pdf);
    expectSetHolds(set, {1, 30, 5, 0}, 40);
    EXPECT_EQ(set.sheets.back().name, "AN");
    std::set<int> keyPages;
    for (const auto& key : set.keys) {
        EXPECT_EQ(key.pages.size(), 1u) << "key " << key.name.toStdString() << " is split";
        keyPages.insert(key.pages.begin(), key.pages.end());
    }
    EXPECT_LT(keyPages.size(), set.keys.size() / 2) << "keys do not share pages";

    const QString worked = dir.filePath("weg.pdf");
    ASSERT_EQ(runBlatt({"--box", "1", "--count", "30", "--seed", "5", "--varianten", "3",
                        "--loesungsweg", "--out", worked})
                  .exitCode,
              0);
    const ReadSet withSteps = readSet(worked);
    expectSetHolds(withSteps, {1, 30, 5, 0}, 3);
    for (const auto& key : withSteps.keys) {
        for (const int page : key.pages) {
            const QStringList lines = withSteps.pages[page].split(u'\n', Qt::SkipEmptyParts);
            EXPECT_EQ(lines.first(), QStringLiteral("Lösungen Variante ") + key.name);
        }
    }
    rechnolo::tasks::SheetCode b{1, 30, 5, 1};
    const auto steps = rechnolo::tasks::loesungsweg(rechnolo::tasks::drawVariant(b)[0].text).steps;
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(withSteps.pages[*withSteps.keys[1].pages.begin()].contains(
        QString::fromStdString(steps.back())));
}

// --loesungen puts the keys into a file of their own: the sheets' file ends with the last
// sheet, and the keys' file reads as the keys behind the sheets read.
TEST(BlattToolClassSet, KeysInAFileOfTheirOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList common{"--box", "4", "--count", "12", "--seed", "31", "--varianten", "7"};
    const QString together = dir.filePath("alles.pdf");
    const QString sheets = dir.filePath("blaetter.pdf");
    const QString keys = dir.filePath("loesungen.pdf");
    ASSERT_EQ(runBlatt(common + QStringList{"--out", together}).exitCode, 0);
    const RunResult run =
        runBlatt(common + QStringList{"--doppelseitig", "--loesungen", keys, "--out", sheets});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ReadSet all = readSet(together);
    const ReadSet sheetFile = readSet(sheets);
    EXPECT_EQ(sheetFile.keys.size(), 0u);
    EXPECT_EQ(sheetFile.sheets.size(), 7u);
    EXPECT_EQ(pdfPages(sheets), 13) << "one page a sheet, an empty back after each but the last";
    const QString keyText = QString::fromUtf8(poppler("pdftotext", {"-raw", keys, "-"}));
    EXPECT_EQ(keyText.split(u'\f').mid(0, all.keyFooters.size()),
              all.pages.mid(all.firstKeyPage));
}

// --code writes one variant again: its sheet reads exactly as its pages in the set, and its key
// gives the same values. Written beside --box, --count, --seed or --varianten, it is refused.
TEST(BlattToolClassSet, CodeWritesThatVariantAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString setPdf = dir.filePath("klasse.pdf");
    ASSERT_EQ(runBlatt({"--box", "3", "--count", "30", "--seed", "2026", "--varianten", "4",
                        "--out", setPdf})
                  .exitCode,
              0);
    const ReadSet set = readSet(setPdf);
    ASSERT_EQ(set.sheets.size(), 4u);
    for (const int v : {0, 2, 3}) {
        const auto& sheet = set.sheets[std::size_t(v)];
        const QString again = dir.filePath(QStringLiteral("nochmal%1.pdf").arg(v));
        const RunResult run = runBlatt({"--code", sheet.code.toLower(), "--out", again});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const ReadSet one = readSet(again);
        ASSERT_EQ(one.sheets.size(), 1u);
        EXPECT_EQ(one.sheets[0].pages, sheet.pages) << "variant " << v;
        ASSERT_EQ(one.keys.size(), 1u);
        EXPECT_EQ(one.keys[0].entries, set.keys[std::size_t(v)].entries) << "variant " << v;
        EXPECT_EQ(one.keys[0].code, sheet.code);
    }
    const struct {
        QStringList arguments;
        QString message;
    } refusals[] = {
        {{"--code", set.sheets[1].code, "--seed", "2026"},
         "rechnolo-blatt: --code steht für sich, »--seed« geht nicht dazu\n"},
        {{"--varianten", "4", "--code", set.sheets[1].code},
         "rechnolo-blatt: --code steht für sich, »--varianten« geht nicht dazu\n"},
        {{"--code", "2222-8M3E-HUU"},
         "rechnolo-blatt: »2222-8M3E-HUU« ist kein Code eines Rechenblatts: das Prüfzeichen passt "
         "nicht, ein Zeichen ist vertippt oder zwei sind vertauscht.\n"},
    };
    for (const auto& r : refusals) {
        const RunResult run = runBlatt(r.arguments + QStringList{"--out", dir.filePath("x.pdf")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors().startsWith(r.message)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
    }
}

// The sheet of one variant names its code beside the "Startwert" on every page, and that code
// writes the same tasks again.
TEST(BlattToolClassSet, OneVariantSheetPrintsItsCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("blatt.pdf");
    ASSERT_EQ(runBlatt({"--box", "1", "--count", "30", "--seed", "4711", "--out", pdf}).exitCode,
              0);
    const QString code = QString::fromStdString(rechnolo::tasks::formatCode({1, 30, 4711, 0}));
    const ReadSheet sheet = readSheet(pdf);
    ASSERT_EQ(sheet.pages.size(), 3);
    const QStringList footers = {"Seite 1 von 2", "Seite 2 von 2", "Seite 1 von 1"};
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(sheet.pages[p].contains(
            QStringLiteral("Startwert 4711 · Code %1 %2").arg(code, footers[p])))
            << sheet.pages[p].toStdString();
    const QString again = dir.filePath("a.pdf");
    ASSERT_EQ(runBlatt({"--code", code, "--out", again}).exitCode, 0);
    EXPECT_EQ(readSet(again).sheets.at(0).tasks.size(), 30u);
    std::vector<QString> plainTasks;
    for (const auto& t : sheet.tasks)
        plainTasks.push_back(t.second);
    EXPECT_EQ(readSet(again).sheets.at(0).tasks, plainTasks);
}

// The same options give the same bytes in every run: nothing in the file depends on the clock or
// on the run (Qt would embed the fonts in an order of its hash seed). The teacher's window
// writes its class sets through the same choices and is compared with these files.
TEST(BlattToolClassSet, SameOptionsGiveTheSameBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList options = {"--box", "3", "--count", "7", "--seed", "99", "--varianten", "2",
                                 "--loesungsweg"};
    QByteArray first;
    // Five runs: with a random order of the two fonts, all five would agree once in 16.
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf"}) {
        ASSERT_EQ(runBlatt(options + QStringList{"--out", dir.filePath(name)}).exitCode, 0);
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (first.isEmpty()) first = bytes;
        EXPECT_TRUE(bytes == first) << name << " differs from a.pdf";
    }
}

// The preview's page plan has the PDF's pages: as many, and empty where the PDF's are (the
// backs left empty for printing on both sides).
TEST(SheetWriter, PagePlanHasThePdfsPages) {
    using rechnolo::sheet::Choices;
    const Choices cases[] = {
        {1, 20, 5, 0, false, false},
        {2, 22, 6, 3, false, true},
        {2, 20, 6, 3, false, true},
        {3, 12, 7, 4, true, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Choices& c : cases) {
        const rechnolo::sheet::Worksheet sheet = rechnolo::sheet::worksheetFor(c);
        const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(rechnolo::sheet::writePdf(file, sheet));
        }
        const rechnolo::sheet::PagePlan plan(sheet);
        const ReadSet read = readSet(pdf);
        ASSERT_EQ(plan.count(), pdfPages(pdf)) << "variants " << c.variants;
        std::vector<int> empty;
        for (int p = 0; p < plan.count(); ++p) {
            QImage page(210, 297, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            plan.paint(p, painter, 1.0);
            painter.end();
            if (page == [] {
                    QImage white(210, 297, QImage::Format_RGB32);
                    white.fill(Qt::white);
                    return white;
                }())
                empty.push_back(p);
        }
        EXPECT_EQ(empty, read.emptyPages) << "variants " << c.variants;
        if (c.doubleSided && c.count <= rechnolo::sheet::tasksOnFirstPage) {
            EXPECT_FALSE(empty.empty()) << "variants " << c.variants;
        }
    }
}

} // namespace
