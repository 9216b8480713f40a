// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text coming into the memos and the edit fields from outside the keyboard: the clipboard by
// Ctrl+V, Shift+Insert and the context menu, and drag and drop. Whatever the data (none, an
// empty offer as X gives after login, an image, rich text, a megabyte of text), nothing
// crashes, data without text inserts nothing, and a memo holds plain text only.
// The middle-button paste of the X selection needs a real X server: xvfb_paste_test.cpp.
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

const QString before = QStringLiteral("vorher");

// What the clipboard or the drag offers; a null result stands for no data at all.
struct Offer {
    const char* name;
    std::function<QMimeData*()> make;
    // The text a text control takes from it; empty when it holds no text.
    QString text;
};

QString megabyte() {
    QString text;
    text.reserve(1 << 20);
    const QString line = QStringLiteral("12345 -678 äöüß Rechnolo\n");
    while (text.size() < (1 << 20))
        text += line;
    return text;
}

std::vector<Offer> offers() {
    static const QString huge = megabyte();
    return {
        {"no data", [] { return nullptr; }, QString()},
        {"an empty offer", [] { return new QMimeData; }, QString()},
        {"an image",
         [] {
             auto* data = new QMimeData;
             QImage image(8, 8, QImage::Format_RGB32);
             image.fill(Qt::red);
             data->setImageData(image);
             return data;
         },
         QString()},
        {"empty text",
         [] {
             auto* data = new QMimeData;
             data->setText(QString());
             return data;
         },
         QString()},
        {"rich text only",
         [] {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b>fett</b>"));
             return data;
         },
         QString()},
        {"markdown before plain text",
         [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("text/markdown"), QByteArray("**fett** 12"));
             data->setText(QStringLiteral("**fett** 12"));
             return data;
         },
         QStringLiteral("**fett** 12")},
        {"rich and plain text",
         [] {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b>-17</b>"));
             data->setText(QStringLiteral("-17"));
             return data;
         },
         QStringLiteral("-17")},
        {"a megabyte of text",
         [] {
             auto* data = new QMimeData;
             data->setText(huge);
             return data;
         },
         huge},
    };
}

class PasteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool looked = (qt::installDesktopLook(), true);
        (void)looked;
        form = std::make_unique<TForm>();
        form->setClientSize(400, 300);
        memo = createControl<TMemo>(form.get());
        memo->setBounds(10, 10, 200, 100);
        edit = createControl<TEdit>(form.get());
        edit->setBounds(10, 150, 200, 30);
        form->Show();
        qt::window(*form)->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    QString text(bool inMemo) const {
        return inMemo ? qt::edit(*memo)->toPlainText() : qt::text(edit->text());
    }
    QWidget* target(bool inMemo) const { return inMemo ? qt::widget(*memo) : qt::widget(*edit); }

    // Puts the text before the cursor at the end of the control and gives it the focus.
    void prepare(bool inMemo) {
        if (inMemo) {
            memo->setLines({qt::utf8(before)});
            qt::edit(*memo)->moveCursor(QTextCursor::End);
        } else {
            edit->setText(qt::utf8(before));
            qt::lineEdit(*edit)->end(false);
        }
        target(inMemo)->setFocus();
        QApplication::processEvents();
    }

    // The paste routes; each returns after the control has handled it.
    void keyPaste(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(qt::window(*form)->windowHandle(), key, modifiers);
    }
    void menuPaste(bool inMemo) {
        QWidget* w = target(inMemo);
        QWidget* area = inMemo ? qt::edit(*memo)->viewport() : w;
        const QPoint at = area->mapTo(qt::window(*form)->window(), QPoint(20, 10));
        QTest::mouseClick(qt::window(*form)->windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().contains(QStringLiteral("Paste"))) paste = action;
        ASSERT_NE(paste, nullptr) << "no paste entry in the context menu";
        // Offered only when there is text to paste; a disabled entry does nothing.
        paste->trigger();
        menu->close();
        QApplication::processEvents();
    }
    void drop(bool inMemo, const QMimeData* data) {
        QWidget* area = inMemo ? qt::edit(*memo)->viewport() : qt::widget(*edit);
        const QPointF at(area->width() - 2, area->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(area, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(area, &move);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(area, &dropped);
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form;
    TMemo* memo = nullptr;
    TEdit* edit = nullptr;
};

enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop };

const char* routeName(Route route) {
    switch (route) {
    case Route::CtrlV:
        return "Ctrl+V";
    case Route::ShiftInsert:
        return "Shift+Insert";
    case Route::ContextMenu:
        return "the context menu";
    case Route::Drop:
        return "a drop";
    }
    return "";
}

TEST_F(PasteTest, EveryRouteWithEveryOfferInsertsItsTextOrNothing) {
    for (const bool inMemo : {true, false}) {
        for (const Route route :
             {Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::Drop}) {
            for (const Offer& offer : offers()) {
                const std::string what = std::string(offer.name) + " by " + routeName(route) +
                                         (inMemo ? " into a memo" : " into an edit field");
                SCOPED_TRACE(what);
                prepare(inMemo);
                std::unique_ptr<QMimeData> dragged;
                if (route == Route::Drop) {
                    dragged.reset(offer.make());
                    if (!dragged) continue; // a drag always carries an offer
                    drop(inMemo, dragged.get());
                } else {
                    QGuiApplication::clipboard()->setMimeData(offer.make());
                    if (route == Route::CtrlV) keyPaste(Qt::Key_V, Qt::ControlModifier);
                    if (route == Route::ShiftInsert) keyPaste(Qt::Key_Insert, Qt::ShiftModifier);
                    if (route == Route::ContextMenu) menuPaste(inMemo);
                }
                QString expected = before + offer.text;
                // A single-line field keeps what fits its length limit.
                if (!inMemo) expected.truncate(qt::lineEdit(*edit)->maxLength());
                const QString got = text(inMemo);
                EXPECT_EQ(got.size(), expected.size());
                EXPECT_TRUE(got == expected) << "begins with " << got.left(40).toStdString();
            }
        }
    }
}

// A memo shows its text in its own font only: pasted or dropped rich text or markdown leaves
// no bold, link or other format behind.
TEST_F(PasteTest, MemoStaysPlainText) {
    for (const Offer& offer : offers()) {
        if (offer.text.isEmpty() || offer.text.size() > 100) continue;
        SCOPED_TRACE(offer.name);
        prepare(true);
        const QTextCharFormat own =
            qt::edit(*memo)->document()->begin().begin().fragment().charFormat();
        QGuiApplication::clipboard()->setMimeData(offer.make());
        keyPaste(Qt::Key_V, Qt::ControlModifier);
        std::unique_ptr<QMimeData> dragged(offer.make());
        drop(true, dragged.get());
        ASSERT_TRUE(qt::edit(*memo)->toPlainText().contains(offer.text));
        for (QTextBlock block = qt::edit(*memo)->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                EXPECT_EQ(format.fontWeight(), own.fontWeight())
                    << it.fragment().text().toStdString();
                EXPECT_FALSE(format.isAnchor());
                EXPECT_EQ(format.font(), own.font());
            }
    }
}

} // namespace
