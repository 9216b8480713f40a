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
#include "tasks/terms.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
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
        "Aufruf: rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--loesungsweg] "
        "--out DATEI.pdf\n")))
        << run.out.toStdString();
    for (const char* option :
         {"--box B", "--count N", "--seed S", "--loesungsweg", "--out DATEI.pdf"})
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
        zahltext[k] = bracketed ? QStringLiteral("(%1)").arg(zahl[k]) : QString::number(zahl[k]);
    }
    const tasks::Term longest14 = tasks::makeTerm(14, zahl, zahltext);
    const tasks::Term longest16 = tasks::makeTerm(16, zahl, zahltext);
    ASSERT_EQ(longest14.text.size(), 49);
    ASSERT_EQ(longest16.text.size(), 49);
    const tasks::Term tooLong{longest14.text + " - " + longest16.text,
                              longest14.value - longest16.value};
    const tasks::Term shortTerm = tasks::makeTerm(22, zahl, zahltext);

    sheet::Worksheet worksheet;
    worksheet.difficulty = QStringLiteral("Probe");
    worksheet.tasks = {shortTerm, longest14, tooLong, longest16, shortTerm};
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
    for (const tasks::Term& t : worksheet.tasks)
        expected.push_back({t.text, t.value});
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
                  QStringLiteral("Startwert 99 Seite %1 von %2").arg(p + 1).arg(pages.size()));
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
        EXPECT_EQ(entries[i].second, loesungsweg(expected[i].text).steps) << "task " << i + 1;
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
