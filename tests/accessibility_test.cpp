// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the window: the names and descriptions of the controls a pupil
// uses, the sentences the counters stand in, and the notification that says each verdict, read
// through Qt's accessibility interfaces as the AT-SPI bridge reads them.
#include "program_fixture.h"
#include "reader.h"

#include "runtime/runtime.h"
#include "vcl/qt/qt.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>

using namespace rechnolo;
using namespace vcl;

using testsupport::accessible;
using testsupport::descriptionOf;
using testsupport::nameOf;

namespace {

// Counts the times a widget appears. Qt sends a reader the appearance (AT-SPI "showing") in
// the same step that delivers the show event; the events to readers themselves reach no
// handler on the offscreen platform, which has no accessibility bridge, so the AT-SPI test
// (tests/atspi_pupil_test.py) reads them from outside.
class ShowCounter : public QObject {
  public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// The notification through which a form announces, once it has announced.
QWidget* announcerOf(TForm* form) {
    for (QObject* child : qt::window(*form)->viewport()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && accessible(widget)->role() == QAccessible::Notification) return widget;
    }
    return nullptr;
}

// What a reader speaks of a notification: the labels inside it.
QString spokenText(QWidget* notification) {
    QAccessibleInterface* iface = accessible(notification);
    QStringList texts;
    for (int i = 0; i < iface->childCount(); ++i)
        if (iface->child(i)->role() == QAccessible::StaticText)
            texts << iface->child(i)->text(QAccessible::Name);
    return texts.join(QLatin1Char(' '));
}

// ---- The form library --------------------------------------------------------------------

class VclAccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm>();
        form->setClientSize(300, 200);
        label = createControl<TLabel>(form.get());
        label->setCaption("7");
        button = createControl<TButton>(form.get());
        button->setCaption("fertig");
        button->setBounds(10, 40, 80, 30);
    }
    std::unique_ptr<TForm> form;
    TLabel* label = nullptr;
    TButton* button = nullptr;
};

// A label reads as its caption until it is given a name; an empty name gives the caption back.
TEST_F(VclAccessibilityTest, NamesAndDescriptionsStandOverTheCaption) {
    EXPECT_EQ(nameOf(qt::widget(*label)), "7");

    label->setAccessibleName("Von 7 Aufgaben");
    label->setAccessibleDescription("Anzahl");
    EXPECT_EQ(nameOf(qt::widget(*label)), "Von 7 Aufgaben");
    EXPECT_EQ(descriptionOf(qt::widget(*label)), "Anzahl");
    EXPECT_EQ(label->accessibleName(), "Von 7 Aufgaben");
    EXPECT_EQ(label->caption(), "7") << "the caption on the window stays";
    label->setCaption("8");
    EXPECT_EQ(nameOf(qt::widget(*label)), "Von 7 Aufgaben") << "the name stands until changed";

    label->setAccessibleName(std::string());
    EXPECT_EQ(nameOf(qt::widget(*label)), "8");
    EXPECT_EQ(descriptionOf(qt::widget(*label)), "Anzahl");
    button->setAccessibleDescription("prüft");
    EXPECT_EQ(nameOf(qt::widget(*button)), "fertig");
    EXPECT_EQ(descriptionOf(qt::widget(*button)), "prüft");
}

// An announcement is a notification of no size that appears afresh with every message, also
// a repeated one; it takes no focus, stands in no tab order and changes no pixel.
TEST_F(VclAccessibilityTest, AnnouncementsAppearAsANotificationThatDrawsNothing) {
    form->Show();
    qt::widget(*button)->setFocus();
    QApplication::processEvents();
    const QImage before = qt::window(*form)->grab().toImage();
    const QSize contentBefore = qt::content(*form)->size();
    const auto tabOrderBefore = form->tabOrderList();
    EXPECT_EQ(form->announcement(), "");
    EXPECT_EQ(announcerOf(form.get()), nullptr) << "no notification before the first message";

    form->announce("Aufgabe 1: richtig.");
    QWidget* notification = announcerOf(form.get());
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(form->announcement(), "Aufgabe 1: richtig.");
    EXPECT_EQ(spokenText(notification), "Aufgabe 1: richtig.");
    EXPECT_TRUE(notification->isVisible());

    ShowCounter counter(notification);
    form->announce("Aufgabe 1: richtig.");
    form->announce("Aufgabe 2: falsch, richtig ist -7.");
    EXPECT_EQ(counter.shows, 2) << "every message appears afresh, a repeated one too";
    EXPECT_EQ(spokenText(notification), "Aufgabe 2: falsch, richtig ist -7.");
    EXPECT_EQ(announcerOf(form.get()), notification) << "one notification for all messages";

    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*button));
    EXPECT_EQ(notification->size(), QSize(0, 0));
    EXPECT_EQ(notification->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(qt::content(*form)->isAncestorOf(notification));
    EXPECT_EQ(qt::content(*form)->size(), contentBefore);
    EXPECT_EQ(form->tabOrderList(), tabOrderBefore);
    EXPECT_EQ(qt::window(*form)->grab().toImage(), before);
}

// ---- The main window ---------------------------------------------------------------------

class ReaderTest : public testsupport::ProgramTest {
  protected:
    void start() { ASSERT_TRUE(pupil->start(1)); }
    void answer(const std::string& text) { ASSERT_TRUE(pupil->answer(text)); }
    void right() { answer(pupil->rightAnswer()); }
    void wrong() { answer(pupil->wrongAnswer()); }
    QWidget* announcer() const { return announcerOf(form1); }
};

// What a reader finds right after start: every box by its caption line, every answer field by
// its row, the counters by what they count; the fill switch keeps its own name.
TEST_F(ReaderTest, NamesRightAfterStart) {
    struct Expected {
        const char* what;
        TControl* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
    };
    TForm1& f = *form1;
    const Expected table[] = {
        {"CheckBox4", f.CheckBox4, QAccessible::CheckBox, "nur positive Zahlen",
         "Aufgabenwahl: nur positive Zahlen"},
        {"CheckBox1", f.CheckBox1, QAccessible::CheckBox, "leicht",
         "Aufgabenwahl: mit negativen Zahlen"},
        {"CheckBox2", f.CheckBox2, QAccessible::CheckBox, "schwerer",
         "Aufgabenwahl: mit negativen Zahlen"},
        {"CheckBox3", f.CheckBox3, QAccessible::CheckBox, "noch schwerer",
         "Aufgabenwahl: mit negativen Zahlen"},
        {"CheckBox5", f.CheckBox5, QAccessible::CheckBox, "CheckBox5", ""},
        {"Start", f.Start, QAccessible::Button, "Start", ""},
        {"fertig", f.fertig, QAccessible::Button, "fertig", ""},
        {"weiter", f.weiter, QAccessible::Button, "weiter", ""},
        {"Ende", f.Ende, QAccessible::Button, "Ende", ""},
        {"Label2", f.Label2, QAccessible::StaticText, "", "Anzahl der beantworteten Aufgaben"},
        {"Label3", f.Label3, QAccessible::StaticText, "", "Anzahl der richtig gelösten Aufgaben"},
        {"fehlerfrei", f.fehlerfrei, QAccessible::StaticText, "",
         "Richtige Antworten nacheinander seit der letzten falschen"},
        {"Label4", f.Label4, QAccessible::StaticText, "Von", ""},
        {"feh", f.feh, QAccessible::StaticText, "fehlerfreie Aufgaben nacheinander", ""},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.what);
        QAccessibleInterface* iface = accessible(qt::widget(*e.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), e.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(e.name));
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(e.description));
    }
    // The boxes' captions on the window are as they were: the names are for readers alone.
    EXPECT_EQ(qt::checkBox(*f.CheckBox4)->text(), "CheckBox4");
    EXPECT_EQ(qt::checkBox(*f.CheckBox1)->text(), "");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* field = accessible(qt::widget(*f.eingabe[i]));
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Antwort zu Aufgabe %1").arg(i));
        EXPECT_EQ(field->text(QAccessible::Description), "");
    }
    EXPECT_EQ(announcer(), nullptr);
}

// Through a round and into the next: the task and its field, the verdict and the counters
// read as sentences; "weiter" empties what it empties on the window.
TEST_F(ReaderTest, RowsVerdictsAndCountersReadAsSentences) {
    TForm1& f = *form1;
    start();
    const std::string term1 = f.aufgabe[1]->caption();
    ASSERT_FALSE(term1.empty());
    EXPECT_EQ(nameOf(qt::widget(*f.aufgabe[1])), qt::text("Aufgabe 1: " + term1));
    EXPECT_EQ(descriptionOf(qt::widget(*f.eingabe[1])), qt::text(term1));

    right();
    EXPECT_EQ(nameOf(qt::widget(*f.bewertung[1])), "Aufgabe 1: richtig");
    EXPECT_EQ(nameOf(qt::widget(*f.Label2)), "Von 1 Aufgaben waren 1 richtig gelöst");
    EXPECT_EQ(nameOf(qt::widget(*f.Label3)), "Von 1 Aufgaben waren 1 richtig gelöst");
    EXPECT_EQ(nameOf(qt::widget(*f.fehlerfrei)), "Schon 1 fehlerfreie Aufgaben nacheinander");
    EXPECT_EQ(f.announcement(), "Aufgabe 1: richtig. Von 1 Aufgaben waren 1 richtig gelöst. "
                                "Schon 1 fehlerfreie Aufgaben nacheinander.");
    EXPECT_EQ(f.bewertung[1]->caption(), "richtig") << "the window shows what it showed";
    EXPECT_EQ(f.Label2->caption(), "1");
    EXPECT_EQ(nameOf(qt::widget(*f.aufgabe[2])), qt::text("Aufgabe 2: " + f.aufgabe[2]->caption()));
    EXPECT_EQ(descriptionOf(qt::widget(*f.eingabe[2])), qt::text(f.aufgabe[2]->caption()));

    const int value2 = ergebnis;
    wrong();
    const QString verdict2 = QStringLiteral("Aufgabe 2: falsch, richtig ist %1").arg(value2);
    EXPECT_EQ(nameOf(qt::widget(*f.bewertung[2])), verdict2);
    EXPECT_EQ(f.bewertung[2]->caption(), runtime::IntToStr(value2));
    EXPECT_EQ(nameOf(qt::widget(*f.Label2)), "Von 2 Aufgaben waren 1 richtig gelöst");
    EXPECT_EQ(nameOf(qt::widget(*f.fehlerfrei)), "Schon 0 fehlerfreie Aufgaben nacheinander");
    EXPECT_EQ(qt::text(f.announcement()), verdict2 +
                                              ". Von 2 Aufgaben waren 1 richtig gelöst. Schon 0 "
                                              "fehlerfreie Aufgaben nacheinander.");

    // An empty field judges nothing, and nothing is said.
    const std::string said = f.announcement();
    answer(std::string());
    EXPECT_EQ(f.announcement(), said);
    EXPECT_EQ(nameOf(qt::widget(*f.bewertung[3])), "");

    while (zeilennr <= 10)
        right();
    EXPECT_EQ(f.announcement(), "Aufgabe 10: richtig. Von 10 Aufgaben waren 9 richtig gelöst. "
                                "Schon 8 fehlerfreie Aufgaben nacheinander.");
    qt::button(*f.weiter)->click();
    EXPECT_EQ(nameOf(qt::widget(*f.aufgabe[1])), qt::text("Aufgabe 1: " + f.aufgabe[1]->caption()));
    EXPECT_EQ(nameOf(qt::widget(*f.bewertung[1])), "") << "the new row 1 is not judged yet";
    for (int i = 2; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nameOf(qt::widget(*f.aufgabe[i])), "");
        EXPECT_EQ(descriptionOf(qt::widget(*f.eingabe[i])), "");
        EXPECT_EQ(nameOf(qt::widget(*f.bewertung[i])), "");
        EXPECT_EQ(nameOf(qt::widget(*f.eingabe[i])),
                  QStringLiteral("Antwort zu Aufgabe %1").arg(i));
    }
    EXPECT_EQ(nameOf(qt::widget(*f.Label3)), "Von 10 Aufgaben waren 9 richtig gelöst")
        << "weiter leaves the counters alone";
}

// Every judged answer says verdict and counts as a notification that appears afresh,
// wherever the focus is; the focus stays where the pupil put it.
TEST_F(ReaderTest, EveryVerdictIsAnnouncedAndTheFocusStays) {
    TForm1& f = *form1;
    showMainWindow();
    start();
    right(); // the first announcement makes the notification
    QWidget* notification = announcer();
    ASSERT_NE(notification, nullptr);
    ShowCounter counter(notification);

    for (QWidget* focus :
         {qt::widget(*f.fertig), qt::widget(*f.eingabe[3]), qt::widget(*f.CheckBox1)}) {
        SCOPED_TRACE(focus->accessibleName().toStdString());
        focus->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        const int row = zeilennr;
        const int shows = counter.shows;
        right();
        QApplication::processEvents();
        EXPECT_EQ(counter.shows, shows + 1);
        EXPECT_EQ(spokenText(notification),
                  QStringLiteral("Aufgabe %1: richtig. Von %1 Aufgaben waren %1 richtig gelöst. "
                                 "Schon %1 fehlerfreie Aufgaben nacheinander.")
                      .arg(row));
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }

    // An empty answer says nothing.
    const int shows = counter.shows;
    answer(std::string());
    EXPECT_EQ(counter.shows, shows);
    EXPECT_EQ(announcer(), notification);
}

} // namespace
