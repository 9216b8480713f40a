// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the program asks for are drawn from the font files of the one Debian package meant
// for each, whatever else the machine has installed: Liberation Sans from fonts-liberation2
// (also where fonts-liberation is installed beside it), DejaVu Sans from fonts-dejavu-core. The
// golden pictures hold these glyphs, and the package depends on these two packages.
//
// Qt names no file for a font, so the file is found by its bytes: the "head" table of the face
// Qt draws with is compared with that of every installed file of the family (the table holds
// the font's revision, checksum and dates, so no two files share it), and dpkg names the
// package that installed the one file that matches.
#include "sheet/worksheet.h"
#include "vcl/graphics.h"
#include "vcl/qt/qt.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QMap>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QStringList>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Face {
    const char* requested; // the name the program asks for
    vcl::FontStyles style;
    const char* package;   // the Debian package the file must come from
};

// Every face name of the windows, in the styles they are used in, and the worksheet's face.
const Face faces[] = {
    {"ArialBlack", vcl::fsBold, "fonts-liberation2"},
    {"ArialBlack", 0, "fonts-liberation2"},
    {"Arial", vcl::fsBold, "fonts-liberation2"},
    {"Arial", 0, "fonts-liberation2"},
    {"MS Sans Serif", 0, "fonts-liberation2"},
    {"Albany", 0, "fonts-liberation2"},
    {"Arial Black", 0, "fonts-dejavu-core"},
    {"Arial Black", vcl::fsBold, "fonts-dejavu-core"},
};

struct Found {
    QString error; // empty when the output was read
    QString output;
};

Found runTool(const char* name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) return {QStringLiteral("%1 is not installed").arg(name), {}};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {QStringLiteral("%1 did not finish").arg(name), {}};
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() != 0)
        return {QStringLiteral("%1 %2 failed: %3")
                    .arg(name, arguments.join(' '),
                         QString::fromUtf8(process.readAllStandardError())),
                output};
    return {{}, output};
}

// The installed font file whose face Qt draws `font` with, or an error.
Found fileOf(const QFont& font) {
    const QRawFont drawn = QRawFont::fromFont(font);
    if (!drawn.isValid()) return {QStringLiteral("Qt found no face"), {}};
    const QByteArray head = drawn.fontTable("head");
    if (head.isEmpty()) return {QStringLiteral("the face has no head table"), {}};
    const Found listed =
        runTool("fc-list", {QStringLiteral("--format=%{file}\\n"), drawn.familyName()});
    if (!listed.error.isEmpty()) return listed;
    QStringList matching;
    for (const QString& file : listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRawFont candidate(file, font.pixelSize());
        if (candidate.isValid() && candidate.fontTable("head") == head) matching << file;
    }
    if (matching.size() != 1)
        return {QStringLiteral("%1 files of %2 match the face drawn: %3")
                    .arg(matching.size())
                    .arg(drawn.familyName(), matching.join(' ')),
                {}};
    return {{}, matching.first()};
}

// The package that installed each file, or an error; one dpkg-query for all of them, since
// each call reads dpkg's whole file list.
struct Owners {
    QString error;
    QMap<QString, QString> packages; // file -> package
};

Owners packagesOf(const QStringList& files) {
    Owners owners;
    const Found found = runTool("dpkg-query", QStringList{QStringLiteral("--search")} + files);
    if (!found.error.isEmpty()) return {found.error, {}};
    // "fonts-liberation2: /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
    for (const QString& line : found.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QString& file : files)
            if (line.endsWith(QStringLiteral(": ") + file))
                owners.packages.insert(file, line.section(u':', 0, 0));
    for (const QString& file : files)
        if (!owners.packages.contains(file))
            return {QStringLiteral("dpkg-query names no package for ") + file, {}};
    return owners;
}

struct Drawn {
    std::string name; // the face as asked for
    QString file;
    const char* package; // the one it must come from
};

// Finds the file of every face, then asks dpkg for their packages.
void expectPackages(const std::vector<std::pair<QFont, const char*>>& fonts,
                    const std::vector<std::string>& names) {
    std::vector<Drawn> drawn;
    QStringList files;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Found file = fileOf(fonts[i].first);
        ASSERT_TRUE(file.error.isEmpty()) << names[i] << ": " << file.error.toStdString();
        drawn.push_back({names[i], file.output, fonts[i].second});
        if (!files.contains(file.output)) files << file.output;
    }
    const Owners owners = packagesOf(files);
    ASSERT_TRUE(owners.error.isEmpty()) << owners.error.toStdString();
    for (const Drawn& d : drawn)
        EXPECT_EQ(owners.packages.value(d.file).toStdString(), d.package)
            << d.name << " is drawn from " << d.file.toStdString();
}

TEST(Fonts, EveryFaceComesFromItsPackage) {
    std::vector<std::pair<QFont, const char*>> fonts;
    std::vector<std::string> names;
    for (const Face& face : faces) {
        const vcl::TFont requested{face.requested, 23, face.style, vcl::clBlack};
        fonts.emplace_back(vcl::qt::toQFont(requested), face.package);
        names.push_back(std::string("\"") + face.requested + '"' + (face.style ? " bold" : ""));
    }
    expectPackages(fonts, names);
}

// The worksheet embeds its face in the PDF: the same file as the windows' text.
TEST(Fonts, WorksheetFaceComesFromFontsLiberation2) {
    std::vector<std::pair<QFont, const char*>> fonts;
    for (bool bold : {false, true}) {
        QFont font(QString::fromLatin1(rechnolo::sheet::fontFamily));
        font.setPixelSize(40);
        font.setBold(bold);
        fonts.emplace_back(font, "fonts-liberation2");
    }
    expectPackages(fonts, {"the worksheet's face", "the worksheet's bold face"});
}

} // namespace
