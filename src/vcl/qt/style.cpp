// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleFactory>
#include <cmath>

namespace vcl {

using qt::toQColor;

namespace {

// Faces asked for by name and what stands in for them. Ascent and descent are the requested
// face's own, in ems, where its line height matters to the layout.
struct FaceSubstitute {
    const char* requested;
    const char* family;
    QFont::Weight weight; // the weight asked of the substitute for a regular request
    double ascent;        // 0: use the substitute's own metrics
    double descent;
};

// A name that no installed face has falls back to the desktop's standard sans face, whose
// metrics Liberation Sans shares ("ArialBlack", written without its blank, is such a name).
// Naming the face here keeps the layout the same on every machine, whatever else is installed.
// The glyphs stay the same too because each family comes from one Debian package, which the
// package depends on: DejaVu Sans from fonts-dejavu-core, Liberation Sans from
// fonts-liberation2. Version 2 rather than fonts-liberation (1.07): Debian keeps it up to date,
// LibreOffice brings it onto most school desktops, and where both are installed fontconfig and
// Qt take version 2 anyway, so depending on 1.07 could not keep its glyphs on such a machine.
// tests/fonts_test.cpp checks which package's files the faces are drawn from.
constexpr FaceSubstitute substitutes[] = {
    {"Arial Black", "DejaVu Sans", QFont::Black, 1.1001, 0.3101},
    {"ArialBlack", "Liberation Sans", QFont::Normal, 0, 0},
    {"Arial", "Liberation Sans", QFont::Normal, 0, 0},
    {"MS Sans Serif", "Liberation Sans", QFont::Normal, 0, 0},
    {"Albany", "Liberation Sans", QFont::Normal, 0, 0},
};

const FaceSubstitute* substituteFor(const std::string& utf8Name) {
    const QString name = QString::fromStdString(utf8Name);
    for (const auto& s : substitutes)
        if (name.compare(QLatin1String(s.requested), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

} // namespace

QFont qt::toQFont(const TFont& requested) {
    const auto& [name, size, style, color] = requested;
    (void)color;
    const FaceSubstitute* sub = substituteFor(name);
    QFont font(sub ? QString::fromLatin1(sub->family) : QString::fromStdString(name));
    font.setPixelSize(size > 0 ? size : 11);
    font.setWeight((style & fsBold) ? std::max(QFont::Bold, sub ? sub->weight : QFont::Bold)
                                    : (sub ? sub->weight : QFont::Normal));
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    return font;
}

int lineHeight(const TFont& font) {
    const FaceSubstitute* sub = substituteFor(font.name);
    if (sub && sub->ascent > 0) {
        const int em = font.size > 0 ? font.size : 11;
        return int(std::lround(sub->ascent * em) + std::lround(sub->descent * em));
    }
    return QFontMetrics(qt::toQFont(font)).height();
}

int textWidth(const TFont& font, std::string_view text) {
    // Nothing to measure: asking the font would load its face, which every label made empty
    // would pay for on the program's start.
    if (text.empty()) return 0;
    return QFontMetrics(qt::toQFont(font))
        .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int baseline(const TFont& font) {
    return qt::baselineShift(font) + QFontMetrics(qt::toQFont(font)).ascent();
}

int qt::baselineShift(const TFont& font) {
    const FaceSubstitute* sub = substituteFor(font.name);
    if (!sub || sub->ascent <= 0) return 0;
    const int em = font.size > 0 ? font.size : 11;
    return std::max(0,
                    int(std::lround(sub->ascent * em)) - QFontMetrics(qt::toQFont(font)).ascent());
}

void qt::installDesktopLook() {
    // Once per application object: a new style for every program made in one process would
    // only cost time.
    static const char* const installed = "vclDesktopLook";
    if (qApp->property(installed).toBool()) return;
    qApp->setProperty(installed, true);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor face = toQColor(clBtnFace);
    const QColor shadow = toQColor(clBtnShadow);
    const QColor window = toQColor(clWindow);
    const QColor text = toQColor(clWindowText);
    QPalette palette(face);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, window);
        palette.setColor(group, QPalette::AlternateBase, face);
        palette.setColor(group, QPalette::Mid, shadow);
        palette.setColor(group, QPalette::Dark, shadow);
        palette.setColor(group, QPalette::Highlight, toQColor(clHotLight));
        palette.setColor(group, QPalette::HighlightedText, window);
        palette.setColor(group, QPalette::Link, toQColor(clHotLight));
    }
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    QApplication::setPalette(palette);
    QApplication::setFont(qt::toQFont(TFont{}));
}

QStringList qt::texts(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << text(line);
    return out;
}

std::vector<std::string> qt::utf8(const QStringList& lines) {
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(utf8(line));
    return out;
}

// The system's clipboard, which the desktop shares between programs.
void setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qt::text(text));
}

std::string clipboardText() {
    return qt::utf8(QGuiApplication::clipboard()->text());
}

} // namespace vcl
