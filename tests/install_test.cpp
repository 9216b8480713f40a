// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What `cmake --install` puts in place, installed into a fresh prefix: the program, its
// desktop entry and AppStream metainfo (checked by desktop-file-validate and appstreamcli), the
// icon at every size as the smiley painter draws it, the manual pages; and one version
// everywhere: the program's --version, the metainfo release and debian/changelog.
#include "app/icon.h"
#include "app/identity.h"
#include "tasks/loesungsweg.h"

#include "qt_printers.h"
#include "run.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

using rechnolo::desktopId;

// The teacher's window has a desktop entry and metainfo of its own, and shows the program's icon.
const QString lehrkraftId = QStringLiteral("de.rechnolo.Lehrkraft");

using testsupport::RunResult;

// Runs a command without a display; a program that would open a window never finishes.
RunResult run(const QString& program, const QStringList& arguments) {
    // The display setting is passed in an options object, and the cmake call, both validators, man
    // and the installed programs go through this helper, so a command that needs a window fails
    // here as well.
    testsupport::RunOptions options;
    options.withoutDisplay = true;
    return testsupport::run(program, arguments, options);
}

// A troff text's first line that is not a comment.
QString firstLineAfterComments(const QString& text) {
    // The literal is troff's comment mark, a dot, a backslash and a double quote. An empty line is
    // no comment, so a blank line between the licence comments and the title would be returned as
    // the first line and fail the .TH check.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.startsWith(QStringLiteral(".\\\""))) return line;
    // Reached only when every line is a comment. The result is then empty, which the caller sees
    // as a missing title.
    return QString();
}

// Installs once for the whole suite and lets the tests inspect the same tree through static
// members. The tests must therefore only read below the prefix: a file written or deleted by one
// of them would change what the others find, whatever order they run in.
class InstallTree : public ::testing::Test {
  protected:
    // Runs before the first test of the suite. The result is only stored here; SetUp judges it, so
    // that each test reports a failed installation itself.
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<QTemporaryDir>();
        // This copies what the build tree already holds and builds nothing, so the targets must
        // have been built before. The explicit prefix replaces the one configured for the build
        // and keeps the installation inside the temporary directory.
        installed_ = run(QStringLiteral("cmake"),
                         {QStringLiteral("--install"), testsupport::binaryDir(),
                          QStringLiteral("--prefix"), prefix_->path()});
    }
    // Destroying the QTemporaryDir deletes the installed tree, so path() must not be used after
    // this point.
    static void TearDownTestSuite() { prefix_.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. A broken installation thus
        // shows cmake's own result instead of a trail of missing files.
        ASSERT_TRUE(installed_.ok()) << "cmake --install failed: " << installed_.describe();
    }

    // Only joins the names and does not look whether the file exists. It dereferences prefix_,
    // which is set only between SetUpTestSuite and TearDownTestSuite.
    static QString path(const QString& relative) { return prefix_->filePath(relative); }

    static QString desktopFile() {
        return path(QStringLiteral("share/applications/%1.desktop").arg(desktopId()));
    }
    static QString metainfoFile() {
        return path(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(desktopId()));
    }
    // Both places marked %1 are filled by the first arg() call, so size 48 gives the directory
    // 48x48; the second call puts in the desktop id as the file's base name, the name the entry's
    // Icon key refers to.
    static QString iconFile(int size) {
        return path(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(desktopId()));
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file. Callers
    // notice it because the content they look for is absent.
    static QString read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The keys of each group of a desktop entry, which desktop-file-validate passes quietly.
    static std::map<QString, std::map<QString, QString>> desktopGroups(const QString& file) {
        // The exit status alone is not enough: a remark printed with a successful status must fail
        // too, so both output streams have to be empty. The check is not fatal, and the file is
        // parsed afterwards in any case.
        const RunResult validated = run(tool("desktop-file-validate"), {file});
        EXPECT_TRUE(validated.ok() && validated.out.isEmpty() && validated.err.isEmpty())
            << validated.describe();
        std::map<QString, std::map<QString, QString>> groups;
        QString group;
        for (const QString& line : read(file).split(QLatin1Char('\n'))) {
            // A line such as [Desktop Entry] opens a group; cutting the first and last character
            // leaves its name. The keys that follow are filed under it until the next header.
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                group = line.mid(1, line.size() - 2);
                continue;
            }
            // Splits at the first equals sign, so a value may contain further ones. Blank lines
            // give -1 and are dropped, as is a line that begins with the sign. Nothing is trimmed:
            // "Exec=rechnolo --vollbild" gives the key "Exec" and the rest as its value, and a
            // space before the sign would become part of the key.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0) groups[group][line.left(equals)] = line.mid(equals + 1);
        }
        return groups;
    }

    static void expectValidMetainfo(const QString& file) {
        // Without network access the result does not depend on whether the addresses in the file
        // can be reached.
        const RunResult validated =
            run(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                       QStringLiteral("--pedantic"), file});
        EXPECT_TRUE(validated.ok()) << validated.describe();
        // Notes (I:) and pedantic remarks (P:) may stand; a warning or an error may not.
        for (const QString& line : validated.output().split(QLatin1Char('\n')))
            EXPECT_FALSE(line.startsWith(QStringLiteral("W:")) ||
                         line.startsWith(QStringLiteral("E:")))
                << file.toStdString() << ": " << line.toStdString();
    }

    // A validator that must be there: test.sh installs it (scripts/install-deps.sh).
    static QString tool(const char* name) {
        // The search gives an empty string when the tool is not in PATH. The failure is recorded
        // but does not stop the test, so the caller goes on with an empty program name.
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        EXPECT_FALSE(found.isEmpty()) << name << " is missing; scripts/install-deps.sh test";
        return found;
    }

    // Static because GoogleTest creates a new fixture object for each test, while the installation
    // has to outlast them. The pointer allows the directory to be created in SetUpTestSuite and
    // deleted at a fixed moment, not at program start and exit.
    static std::unique_ptr<QTemporaryDir> prefix_;
    static RunResult installed_;
};

std::unique_ptr<QTemporaryDir> InstallTree::prefix_;
RunResult InstallTree::installed_;

TEST_F(InstallTree, HoldsTheProgramAndItsDesktopFilesAndNothingElse) {
    // The comparison below is for equality, so a newly installed file fails this test until it is
    // entered here, just as a missing one does.
    std::set<QString> expected{
        QStringLiteral("bin/rechnolo"),
        QStringLiteral("bin/rechnolo-blatt"),
        QStringLiteral("bin/rechnolo-weg"),
        QStringLiteral("bin/rechnolo-klasse"),
        QStringLiteral("bin/rechnolo-lehrkraft"),
        QStringLiteral("share/applications/%1.desktop").arg(desktopId()),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(desktopId()),
        QStringLiteral("share/applications/%1.desktop").arg(lehrkraftId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(lehrkraftId),
        QStringLiteral("share/man/man1/rechnolo-lehrkraft.1"),
        QStringLiteral("share/man/man1/rechnolo.1"),
        QStringLiteral("share/man/de/man1/rechnolo.1"),
        QStringLiteral("share/man/man1/rechnolo-blatt.1"),
        QStringLiteral("share/man/man1/rechnolo-weg.1"),
        QStringLiteral("share/man/man1/rechnolo-klasse.1"),
    };
    // The icons come from the same size table that the picture test walks, so a new size is
    // expected here without a change to the list.
    for (int size : rechnolo::iconSizes)
        expected.insert(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(desktopId()));
    std::set<QString> found;
    // Hidden files are asked for explicitly, since a stray dot file should fail the test too. Only
    // files are listed; an empty directory goes unnoticed.
    QDirIterator it(prefix_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(QDir(prefix_->path()).relativeFilePath(it.next()));
    EXPECT_EQ(found, expected);
    // The set comparison sees names only, so the execute permission is asked for separately.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/rechnolo"))).isExecutable());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/rechnolo-blatt"))).isExecutable());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/rechnolo-weg"))).isExecutable());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/rechnolo-klasse"))).isExecutable());
}

TEST_F(InstallTree, IconsAreTheSmileyPaintersPictures) {
    for (int size : rechnolo::iconSizes) {
        const QImage installed(iconFile(size));
        ASSERT_FALSE(installed.isNull()) << iconFile(size).toStdString();
        EXPECT_EQ(installed.size(), QSize(size, size));
        // QImage's comparison also takes the pixel format into account, and a PNG may be loaded in
        // another format than the painter uses. Converting both sides leaves only the pixels and
        // their alpha to decide.
        EXPECT_TRUE(installed.convertToFormat(QImage::Format_ARGB32) ==
                    rechnolo::iconImage(size).convertToFormat(QImage::Format_ARGB32))
            << "the installed " << size << " px icon is not iconImage(" << size << ")";
    }
}

TEST_F(InstallTree, DesktopEntryIsValidAndNamesProgramIconAndWindowClass) {
    std::map<QString, std::map<QString, QString>> groups = desktopGroups(desktopFile());
    // This reference stays valid although the lookups below may insert further groups, because
    // std::map does not move its elements. Looking up a missing key inserts an empty string, so an
    // absent entry fails its comparison and does not crash.
    std::map<QString, QString>& keys = groups[QStringLiteral("Desktop Entry")];
    // The teacher's way to targeted practice, from the menu.
    EXPECT_EQ(keys[QStringLiteral("Actions")], QStringLiteral("gezielt;vollbild;"));
    // Each id in Actions needs a group named "Desktop Action" plus that id: "gezielt;vollbild;"
    // calls for the two groups read here and below.
    EXPECT_EQ(groups[QStringLiteral("Desktop Action vollbild")][QStringLiteral("Exec")],
              QStringLiteral("rechnolo --vollbild"));
    std::map<QString, QString>& action = groups[QStringLiteral("Desktop Action gezielt")];
    EXPECT_EQ(action[QStringLiteral("Name")], QStringLiteral("Gezielt üben"));
    EXPECT_EQ(action[QStringLiteral("Exec")], QStringLiteral("rechnolo --gezielt --loesungsweg"));
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("Rechnolo"));
    EXPECT_EQ(keys[QStringLiteral("Exec")], QStringLiteral("rechnolo"));
    // The icon is named without directory or extension; iconFile() builds the installed file names
    // from the same id, which is how the theme lookup finds them.
    EXPECT_EQ(keys[QStringLiteral("Icon")], desktopId());
    EXPECT_EQ(keys[QStringLiteral("StartupWMClass")], desktopId());
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Education;Math;"));
    // German without a language tag: the program's own language.
    EXPECT_EQ(keys[QStringLiteral("GenericName")], QStringLiteral("Rechentrainer"));
    EXPECT_TRUE(keys[QStringLiteral("Comment")].contains(QStringLiteral("Punkt vor Strich")));
    EXPECT_TRUE(keys[QStringLiteral("Keywords")].contains(QStringLiteral("Mathematik;")));
}

TEST_F(InstallTree, MetainfoIsValidAndDescribesTheProgram) {
    expectValidMetainfo(metainfoFile());

    // Elements are filed by name alone, without their parents. Entries with equal names keep the
    // order in which they were inserted, so a lookup gives them in document order; the check of
    // the two addresses relies on that.
    std::multimap<QString, std::pair<QString, QString>> elements; // name -> (lang, text)
    std::map<QString, QString> attributes; // "element.attribute" of the last such element
    // What the software centre needs of the machine, "requires/display_length ge shortest 811".
    std::set<QString> needs;
    // The chain of open elements, with the current one last. It grows at each start tag and
    // shrinks at each end tag.
    QStringList parents;
    QXmlStreamReader xml(read(metainfoFile()));
    QString open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open = xml.name().toString();
            // The qualified name keeps the prefix, so the language is stored as, for example,
            // "summary.xml:lang". Apart from the language, a value stays until a later element of
            // the same name overwrites it, which lets the checks read it after the loop.
            for (const auto& a : xml.attributes())
                attributes[open + '.' + a.qualifiedName().toString()] = a.value().toString();
            parents << open;
        } else if (xml.isCharacters() && !xml.isWhitespace() && !open.isEmpty()) {
            const QString text = xml.text().toString().simplified();
            // An element without a language tag gets an empty language here. Only the element's
            // own tag counts; one on an enclosing element is not inherited.
            elements.emplace(open, std::pair(attributes[open + QStringLiteral(".xml:lang")], text));
            // The last entry of parents is the element itself, so the one before it is the
            // enclosing group. A display_length of 811 inside requires, with compare "ge" and side
            // "shortest", becomes "requires/display_length ge shortest 811"; a control inside
            // recommends has only its text after the path. The size check protects the index.
            if (parents.size() >= 2 && (open == QLatin1String("control") ||
                                        open == QLatin1String("display_length"))) {
                QStringList need{parents[parents.size() - 2] + '/' + open};
                if (open == QLatin1String("display_length"))
                    need << attributes[QStringLiteral("display_length.compare")]
                         << attributes[QStringLiteral("display_length.side")];
                need << text;
                needs.insert(need.join(QLatin1Char(' ')));
            }
        } else if (xml.isEndElement()) {
            // Without this a German summary would pass its "de" on to the next summary that has no
            // tag.
            attributes.erase(xml.name().toString() + QStringLiteral(".xml:lang"));
            // After an end tag no element counts as open, so text that follows a child inside its
            // parent is skipped and not filed under the child.
            open.clear();
            parents.removeLast();
        }
    }
    // A parse error also ends the loop, with the maps only partly filled. Stopping here reports
    // the cause and not a row of missing elements.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // Collects the texts of one element name in exactly one language; an empty language means the
    // untagged ones. Comparing the result with a one-element list therefore also rejects
    // duplicates.
    auto texts = [&](const char* name, const char* lang) {
        QStringList found;
        const auto [from, to] = elements.equal_range(QString::fromLatin1(name));
        for (auto e = from; e != to; ++e)
            if (e->second.first == QString::fromLatin1(lang)) found << e->second.second;
        return found;
    };
    EXPECT_EQ(texts("id", ""), QStringList{desktopId()});
    EXPECT_EQ(texts("metadata_license", ""), QStringList{QStringLiteral("CC0-1.0")});
    EXPECT_EQ(texts("project_license", ""), QStringList{QStringLiteral("GPL-3.0-or-later")});
    EXPECT_EQ(attributes[QStringLiteral("developer.id")], QStringLiteral("de.rechnolo"));
    // Since parents are not recorded, the list may hold the names of other things besides the
    // developer's, so this asks for membership and not equality.
    EXPECT_TRUE(texts("name", "").contains(QStringLiteral("Die Rechnolo-Entwickler")));
    EXPECT_EQ(texts("developer_name", ""), QStringList{QStringLiteral("Die Rechnolo-Entwickler")});
    // Both addresses point into the public repository, the bug tracker its issues.
    const QStringList urls = texts("url", "");
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(urls.size(), 2) << urls.join(' ').toStdString();
    EXPECT_TRUE(urls[0].startsWith(QStringLiteral("https://"))) << urls[0].toStdString();
    EXPECT_EQ(urls[1], urls[0] + QStringLiteral("/issues"));
    EXPECT_EQ(texts("launchable", ""), QStringList{desktopId() + QStringLiteral(".desktop")});
    EXPECT_EQ(attributes[QStringLiteral("launchable.type")], QStringLiteral("desktop-id"));
    EXPECT_EQ(texts("binary", ""), QStringList{QStringLiteral("rechnolo")});
    EXPECT_EQ(texts("summary", "").size(), 1);
    EXPECT_EQ(texts("summary", "de").size(), 1);
    EXPECT_GE(texts("p", "").size(), 2);
    EXPECT_GE(texts("p", "de").size(), 2);
    EXPECT_EQ(attributes[QStringLiteral("content_rating.type")], QStringLiteral("oars-1.1"));
    // The attribute map holds the last release element of the document, so that is the one that
    // must carry the program's version.
    EXPECT_EQ(attributes[QStringLiteral("release.version")], rechnolo::programVersion());

    // The screenshot is the repository's picture from build/window-pictures, by URL.
    const QStringList images = texts("image", "");
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].startsWith(QStringLiteral("https://"))) << images[0].toStdString();
    EXPECT_TRUE(images[0].endsWith(QStringLiteral("/docs/main-window.png")))
        << images[0].toStdString();
    const QImage screenshot(testsupport::sourcePath(QStringLiteral("docs/main-window.png")));
    ASSERT_FALSE(screenshot.isNull());
    // The size stated in the metainfo must follow the picture: a new screenshot with other
    // dimensions fails here until the attributes are adapted.
    EXPECT_EQ(QString::number(screenshot.width()), attributes[QStringLiteral("image.width")]);
    EXPECT_EQ(QString::number(screenshot.height()), attributes[QStringLiteral("image.height")]);

    // The fixed window needs a screen at least as large as the window in the screenshot, and
    // the pupil types the answers and clicks the levels and buttons.
    const int shortest = std::min(screenshot.width(), screenshot.height());
    const int longest = std::max(screenshot.width(), screenshot.height());
    const std::set<QString> expectedNeeds{
        QStringLiteral("requires/display_length ge shortest %1").arg(shortest),
        QStringLiteral("requires/display_length ge longest %1").arg(longest),
        QStringLiteral("recommends/control keyboard"),
        QStringLiteral("recommends/control pointing"),
    };
    // Equality again: a requirement too many fails as well as one too few.
    EXPECT_EQ(needs, expectedNeeds);
}

// The teacher's window: its own entry in the Education menu, found by the words a teacher
// searches for, its own metainfo, and the program that answers --help and --version.
TEST_F(InstallTree, TeachersWindowHasItsOwnMenuEntryMetainfoAndCommandLine) {
    auto groups =
        desktopGroups(path(QStringLiteral("share/applications/%1.desktop").arg(lehrkraftId)));
    std::map<QString, QString>& keys = groups[QStringLiteral("Desktop Entry")];
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("Rechnolo für Lehrkräfte"));
    EXPECT_EQ(keys[QStringLiteral("Exec")], QStringLiteral("rechnolo-lehrkraft"));
    // The installed tree has icons under the program's id only, so this entry must use that one,
    // while its window class is its own id and keeps its windows apart from the pupil's program.
    EXPECT_EQ(keys[QStringLiteral("Icon")], desktopId());
    EXPECT_EQ(keys[QStringLiteral("StartupWMClass")], lehrkraftId);
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Education;Math;"));
    // The semicolon belongs to the search, so a longer keyword that merely begins with the word
    // does not satisfy it.
    for (const char* word : {"Rechenblatt;", "Klassensatz;", "Lehrkraft;", "Auswertung;"})
        EXPECT_TRUE(keys[QStringLiteral("Keywords")].contains(QString::fromUtf8(word))) << word;

    const QString metainfo = path(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(lehrkraftId));
    expectValidMetainfo(metainfo);
    // This file is searched as plain text, not parsed. The checks below thus depend on its
    // spelling: other quotes, spaces or attribute order would fail them even with the same
    // meaning.
    const QString xml = read(metainfo);
    EXPECT_TRUE(xml.contains(QStringLiteral("<id>%1</id>").arg(lehrkraftId)));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(lehrkraftId)));
    EXPECT_TRUE(xml.contains(QStringLiteral("<binary>rechnolo-lehrkraft</binary>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<name xml:lang=\"de\">Rechnolo für Lehrkräfte</name>")));
    // Its screenshot is the repository's picture of the window at the smallest screen it needs.
    const QImage screenshot(testsupport::sourcePath(QStringLiteral("docs/lehrkraft-window.png")));
    // The tag must state width and then height directly before the address. A picture that cannot
    // be loaded has the size 0 by 0, and those numbers are then searched for.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("width=\"%1\" height=\"%2\">https://")
            .arg(screenshot.width())
            .arg(screenshot.height())) &&
                xml.contains(QStringLiteral("/docs/lehrkraft-window.png</image>")));
    // Takes the height as the shortest side, which holds as long as the picture is wider than it
    // is high.
    EXPECT_TRUE(xml.contains(QStringLiteral("side=\"shortest\">%1<").arg(screenshot.height())));

    const QString program = path(QStringLiteral("bin/rechnolo-lehrkraft"));
    const RunResult version = run(program, {QStringLiteral("--version")});
    // The whole output is compared, so the version line must be followed by exactly the shared
    // licence lines.
    EXPECT_EQ(version.output(), QStringLiteral("rechnolo-lehrkraft %1\n")
                                        .arg(rechnolo::programVersion()) +
                                    testsupport::licenceLines)
        << version.describe();
    const RunResult help = run(program, {QStringLiteral("--help")});
    EXPECT_TRUE(help.ok() && help.output().contains(QStringLiteral("Rechnolo für Lehrkräfte")))
        << help.describe();
}

TEST_F(InstallTree, InstalledProgramChangelogAndManualShareTheVersion) {
    const RunResult version =
        run(path(QStringLiteral("bin/rechnolo")), {QStringLiteral("--version")});
    ASSERT_TRUE(version.ok()) << version.describe();
    EXPECT_EQ(version.output(), QStringLiteral("rechnolo %1\n").arg(rechnolo::programVersion()) +
                                    testsupport::licenceLines);

    const QString changelog = read(testsupport::sourcePath(QStringLiteral("debian/changelog")));
    // Without the multiline option the anchor matches only at the very start of the text, so just
    // the topmost entry counts. Everything between the brackets is captured and must equal the
    // program's version; a revision such as "-1" behind it would be a difference.
    const auto top =
        QRegularExpression(QStringLiteral("^rechnolo \\(([^)]+)\\) ")).match(changelog);
    ASSERT_TRUE(top.hasMatch()) << "debian/changelog does not start with a rechnolo entry";
    EXPECT_EQ(top.captured(1), rechnolo::programVersion()) << "debian/changelog";

    for (const char* page : {"share/man/man1/rechnolo.1", "share/man/de/man1/rechnolo.1"}) {
        // The title line comes first, after the comments (.\") that carry the licence.
        const QString title = firstLineAfterComments(read(path(QString::fromLatin1(page))));
        // The quotation marks are part of the search, so a page for 1.2.1 does not pass when the
        // program is at 1.2.
        EXPECT_TRUE(title.startsWith(QStringLiteral(".TH RECHNOLO 1 ")) &&
                    title.contains(
                        QStringLiteral("\"rechnolo %1\"").arg(rechnolo::programVersion())))
            << page << ": " << title.toStdString();
    }
}

// Every manual page names the licence in a section of its own, in the page's language.
TEST_F(InstallTree, ManualPagesNameTheLicence) {
    // One row per manual page: its path below the prefix, the heading to find and the words
    // expected beneath it. A new page has to be added here to be checked.
    struct Page {
        const char* file;
        const char* heading;
        const char* words; // a piece of the section's text
    };
    const Page pages[] = {
        {"share/man/man1/rechnolo.1", ".SH LICENSE", "GNU General Public License"},
        {"share/man/man1/rechnolo-blatt.1", ".SH LICENSE", "GNU General Public License"},
        {"share/man/man1/rechnolo-weg.1", ".SH LICENSE", "GNU General Public License"},
        {"share/man/man1/rechnolo-klasse.1", ".SH LICENSE", "GNU General Public License"},
        {"share/man/man1/rechnolo-lehrkraft.1", ".SH LICENSE", "GNU General Public License"},
        {"share/man/de/man1/rechnolo.1", ".SH LIZENZ", "GNU General Public License"},
    };
    for (const Page& page : pages) {
        const QString text = read(path(QString::fromLatin1(page.file)));
        // The appended line break makes the heading end there, so a longer heading with the same
        // beginning is not taken for it.
        const qsizetype section = text.indexOf(QString::fromLatin1(page.heading) + '\n');
        ASSERT_GE(section, 0) << page.file << " has no " << page.heading;
        // Cuts the text off at the next section heading, so words from elsewhere in the page
        // cannot satisfy the checks. The section's own heading stands at the very start, without a
        // line break before it, and so does not count as the next one; a last section runs to the
        // end of the page.
        const QString body = text.mid(section).section(QStringLiteral("\n.SH "), 0, 0);
        EXPECT_TRUE(body.contains(QString::fromLatin1(page.words))) << page.file;
        EXPECT_TRUE(body.contains(QStringLiteral("Die Rechnolo-Entwickler"))) << page.file;
        EXPECT_TRUE(body.contains(QStringLiteral("https://gnu.org/licenses/gpl.html")))
            << page.file;
    }
}

// rechnolo-weg's manual lists the wrong rules as the engine's table has them, in its order.
TEST_F(InstallTree, ManualPageListsTheRuleTable) {
    const QStringList lines = read(path(QStringLiteral("share/man/man1/rechnolo-weg.1")))
                                  .split(QLatin1Char('\n'));
    // Accepts lowercase words joined by single hyphens and nothing after them. An option such as
    // "--help" begins with a hyphen and is passed over.
    static const QRegularExpression ruleId(QStringLiteral("^\\.B ([a-z]+(-[a-z]+)*)$"));
    std::vector<std::string> listed;
    // Starts at 1 because each step looks back one line: a rule counts only when its bold name
    // comes directly after a .TP line.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i - 1] == QStringLiteral(".TP"))
            if (const QRegularExpressionMatch m = ruleId.match(lines[i]); m.hasMatch())
                listed.push_back(m.captured(1).toStdString());
    // Comparing the lists as they stand also catches a wrong order, a duplicate or an extra name.
    EXPECT_EQ(listed, rechnolo::tasks::fehlerIds());
}

// The manual pages format without a warning from man (which lintian runs on the package).
TEST_F(InstallTree, ManualPagesFormatWithoutWarnings) {
    // Unlike the validators, man is optional here: without it the test is skipped and does not
    // fail.
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty()) GTEST_SKIP() << "man is not installed";
    for (const char* page : {"share/man/man1/rechnolo.1", "share/man/de/man1/rechnolo.1",
                             "share/man/man1/rechnolo-blatt.1", "share/man/man1/rechnolo-weg.1",
                             "share/man/man1/rechnolo-klasse.1",
                             "share/man/man1/rechnolo-lehrkraft.1"}) {
        // The -l option makes man format the given file and not search its own manual path, so the
        // page just installed is checked and not one already on the system.
        const RunResult formatted =
            run(man, {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                      QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"),
                      path(QString::fromLatin1(page))});
        // Formatting can succeed in spite of warnings, so the error stream must be empty besides
        // the good exit status.
        EXPECT_TRUE(formatted.ok() && formatted.err.isEmpty())
            << page << ": " << formatted.describe();
    }
}

} // namespace
