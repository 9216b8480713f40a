// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak.h"

#include "app/program.h"
#include "pupil/pupil.h"
#include "pupil/spur.h"
#include "runtime/runtime.h"
#include "state/state.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/qt/qt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
// Set when the compiler builds with AddressSanitizer. It switches on the death callbacks below,
// which Engine sets in its constructor and clears in its destructor.
#define RECHNOLO_SOAK_SANITIZED 1
#endif

namespace soak {

namespace {

using rechnolo::TForm1;
using rechnolo::TForm2;

// The desktop's widgets of a form and of a control, which the events go to.
QScrollArea* windowOf(const vcl::TForm* form) {
    return vcl::qt::window(*form);
}
QWidget* widgetOf(const vcl::TControl* control) {
    return vcl::qt::widget(*control);
}

// What a crash report prints: the seed and the event under way, kept ready as plain bytes
// because a signal handler may only write.
char crashNote[512] = "";

// Shared by the signal handler and the sanitizer death callback. Both strlen and write may be
// called inside a signal handler, which printf or std::string may not. Before the first event the
// note is empty, so nothing is written.
void writeCrashNote() {
    const ssize_t written = ::write(STDERR_FILENO, crashNote, std::strlen(crashNote));
    (void)written;
}

extern "C" void onFatalSignal(int signal) {
    writeCrashNote();
    // The default action goes back in before the signal is raised again. Otherwise raise would
    // lead straight back into this handler; this way the process still ends by the original signal
    // and its parent sees the true cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The constructor and the destructor of Engine both walk this array in the same order, which is
// how each saved handler finds its way back to its own signal.
constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

#ifdef RECHNOLO_SOAK_SANITIZED
// A sanitizer report ends the program without a signal, after calling a death callback. GCC
// links AddressSanitizer and UndefinedBehaviorSanitizer as two run-time libraries with a
// callback each, so both are told.
void setDeathCallbacks(void (*callback)()) {
    __sanitizer_set_death_callback(callback);
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so a run without
    // it skips the block. The dlclose below just gives back the reference taken here. A null
    // callback goes through the same path and unsets the earlier one.
    if (void* ubsan = ::dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        using Setter = void (*)(void (*)());
        if (auto set = reinterpret_cast<Setter>(::dlsym(ubsan, "__sanitizer_set_death_callback")))
            set(callback);
        ::dlclose(ubsan);
    }
}
#endif

// Text of every kind a pupil, a clipboard or another program can bring: answers, words,
// umlauts, line breaks, other scripts, emoji, control and direction characters.
QString randomText(std::mt19937_64& rng, int length) {
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QString text;
    // One unit more than asked for, because an emoji adds two UTF-16 units at once. With length 5
    // and 4 units present, an emoji makes the text 6 long, and the loop then stops.
    text.reserve(length + 1);
    static const QString umlauts = QStringLiteral("äöüÄÖÜß");
    while (text.size() < length) {
        // The limits below are cumulative percentages: 40 digits, 8 minus, 2 plus, 6 spaces, 22
        // letters, 8 umlauts, 3 line breaks, 1 tab, 6 from other scripts, 2 emoji and 2 odd
        // characters. Changing one limit also changes the share of the branch after it.
        const int kind = below(100);
        if (kind < 40) {
            text += QChar(u'0' + below(10));
        } else if (kind < 48) {
            text += QLatin1Char('-');
        } else if (kind < 50) {
            text += QLatin1Char('+');
        } else if (kind < 56) {
            text += QLatin1Char(' ');
        } else if (kind < 78) {
            text += QChar((below(2) ? u'a' : u'A') + below(26));
        } else if (kind < 86) {
            text += umlauts[below(umlauts.size())];
        } else if (kind < 89) {
            text += QLatin1Char('\n');
        } else if (kind < 90) {
            text += QLatin1Char('\t');
        } else if (kind < 96) {
            static const char16_t ranges[][2] = {
                {0x00A0, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x04FF}, {0x4E00, 0x9FFF}};
            const auto& range = ranges[below(4)];
            // Both ends of a range can come up, hence the + 1: 0x0370 to 0x03FF holds 144
            // characters, so the offset runs from 0 to 143.
            text += QChar(char16_t(range[0] + below(range[1] - range[0] + 1)));
        } else if (kind < 98) {
            const char32_t emoji = 0x1F600 + below(0x50); // a surrogate pair, kept whole
            text += QChar::highSurrogate(emoji);
            text += QChar::lowSurrogate(emoji);
        } else {
            static const char16_t odd[] = {0x0001, 0x0007, 0x001B, 0x007F, 0x00AD,
                                           0x200B, 0x200E, 0x202E, 0xFEFF, 0xFFFD};
            text += QChar(odd[below(int(std::size(odd)))]);
        }
    }
    return text;
}

// Mostly answer-sized, now and then long, rarely up to 100,000 characters.
int randomLength(std::mt19937_64& rng) {
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // In thousandths: 600 give 1 to 8 characters, 320 give 9 to 200, 75 give 201 to 5000 and 5
    // give 5001 to 100,000. The result is never 0, so randomText gets at least one character to
    // make.
    const int kind = below(1000);
    if (kind < 600) return 1 + below(8);
    if (kind < 920) return 9 + below(192);
    if (kind < 995) return 201 + below(4800);
    return 5001 + below(95000);
}

// Puts a text into the event log on one line: the full length, then at most the first 24 units
// with line breaks and tabs written as escapes. A text of 30 units is logged as 30 characters, its
// first 24 and three dots.
std::string shortText(const QString& text) {
    QString shown = text.left(24);
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    std::string out = std::to_string(text.size()) + " characters \"" + shown.toStdString();
    return out + (text.size() > 24 ? "...\"" : "\"");
}

std::string pointText(QPoint p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

} // namespace

// Owns the running program, the random stream and the log of recent events. One generator, rng_,
// feeds the choice of events, their contents and the seed of each started program, so an extra or
// missing draw anywhere changes what follows for the same seed. Public use is construct, then run,
// which may be called again to continue.
class Soak::Engine {
  public:
    explicit Engine(std::uint64_t seed) : seed_(seed), rng_(seed) {
        // A static initializer, so the look is installed once per process even when several
        // engines are made one after another.
        static const bool looked = (vcl::qt::installDesktopLook(), true);
        (void)looked;
        for (int signal : fatalSignals)
            previousHandlers_.push_back(std::signal(signal, onFatalSignal));
#ifdef RECHNOLO_SOAK_SANITIZED
        setDeathCallbacks(writeCrashNote);
#endif
        // Fires on every pass of an event loop, and acts only inside a nested one.
        watchdog_.setInterval(0);
        // The timer is only connected here; run starts and stops it around each event. It is a
        // member, so it cannot outlive the engine that the lambda points to.
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { serveNestedLoop(); });
        startProgram();
    }

    ~Engine() {
        // The program is taken down while the crash handlers are still in place, so a crash during
        // the teardown still prints the note of the last event. The old handlers come back after
        // that, and the note is emptied last.
        endProgram();
        QGuiApplication::clipboard()->clear();
        std::size_t i = 0;
        for (int signal : fatalSignals)
            std::signal(signal, previousHandlers_[i++]);
#ifdef RECHNOLO_SOAK_SANITIZED
        setDeathCallbacks(nullptr);
#endif
        crashNote[0] = '\0';
    }

    SoakReport run(std::int64_t events, const std::function<void(const SoakReport&)>& progress,
                   std::int64_t every) {
        const auto start = std::chrono::steady_clock::now();
        auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // The loop counts n for this call, while eventNumber_, restarts_ and nestedLoops_ run on
        // over repeated calls. The report therefore holds totals for the engine, but the seconds
        // of this call alone. When progress is given, every must not be 0, as it is used as a
        // divisor.
        SoakReport report;
        report.seed = seed_;
        for (std::int64_t n = 0; n < events; ++n) {
            ++eventNumber_;
            // Written before the event is delivered, because afterwards may be too late. The
            // number of the event doubles as the count for the repeat: a crash in event 5000 asks
            // for --events 5000, which runs up to and including that event. snprintf cuts the note
            // to the buffer and keeps it terminated.
            std::snprintf(
                crashNote, sizeof crashNote,
                "\nrechnolo soak: seed %llu, event %lld: the program crashed "
                "(again: rechnolo-soak --seed %llu --events %lld)\n",
                static_cast<unsigned long long>(seed_), static_cast<long long>(eventNumber_),
                static_cast<unsigned long long>(seed_), static_cast<long long>(eventNumber_));
            // The flag and the timer cover only the delivery itself. They are off again before
            // settle runs the event loop, so serveNestedLoop does not press keys of its own
            // between events.
            delivering_ = true;
            watchdog_.start();
            const std::string what = oneEvent();
            watchdog_.stop();
            delivering_ = false;
            settle();
            // Logged before the promises are checked, so that in a failure report the event that
            // broke a promise stands last in the list.
            remember(what);
            std::string broken = brokenPromise();
            // A hidden main window counts as a normal end, but only if no promise is broken;
            // otherwise the failure is reported and the state is left as it is. The fresh program
            // is checked at once too, so a bad starting state is not blamed on the next event.
            if (broken.empty() && !form1_->visible()) {
                // The program ended normally: start it afresh, as a pupil would.
                endProgram();
                startProgram();
                ++restarts_;
                remember("-- the program ended; a fresh one started --");
                broken = brokenPromise();
            }
            if (!broken.empty()) {
                report.failure = failureText(broken);
                break;
            }
            // Not reached after a failure, since the loop has been left by then; the final report
            // carries the failure instead. With an empty progress function the division is not
            // evaluated.
            if (progress && eventNumber_ % every == 0) {
                fill(report, seconds());
                progress(report);
            }
        }
        fill(report, seconds());
        return report;
    }

  private:
    // ---- the program --------------------------------------------------------------------

    void startProgram() {
        // The task generator is seeded from the soak, so that a seed repeats a whole run.
        qputenv("VCL_RANDSEED", QByteArray::number(std::uint32_t(rng_() & 0x7FFFFFFF)));
        program_ = std::make_unique<rechnolo::Program>();
        // Borrowed pointers into program_. They change with every restart, so nothing should keep
        // a form or a widget from one event to the next.
        form1_ = &program_->form1();
        form2_ = &program_->form2();
        pupil_.emplace(*form1_);
        // The variable stays in the environment only while the program and the pupil are
        // constructed. Each start draws a new value from rng_, so a restarted program gets another
        // seed, yet the same one when the soak is repeated.
        qunsetenv("VCL_RANDSEED");
        form1_->Show();
        windowOf(form1_)->activateWindow();
        // Delivers the queued show and activation events, so that the first event and the first
        // check meet a window that is up.
        settle();
    }

    void endProgram() {
        // The pupil was built on the main form, so it goes before the program that owns the form.
        // The bare pointers are cleared in between, and settle then carries out deletions the
        // teardown has only queued.
        pupil_.reset();
        form1_ = nullptr;
        form2_ = nullptr;
        program_.reset();
        settle();
    }

    // Lets queued work run (repaints, closed menus going away) before the next event.
    static void settle() {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone when no event loop is running, so objects
        // given to deleteLater would pile up over a long run. They are sent explicitly here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Some events open an event loop of their own and return only when it ends: the scroll
    // bars' context menu runs modally, and so would a drag. While the soak's event is under
    // way and such a loop runs, the pupil's next keys go to it: Escape, or an entry of the
    // menu picked with the arrow keys and Enter.
    void serveNestedLoop() {
        // Three guards: no soak event is under way, a call is already being served, or no event
        // loop is executing. QTest's key clicks process events and could fire the timer again,
        // which servingNested_ stops. Plain processEvents calls do not raise loopLevel; the last
        // guard relies on run being called outside an executing loop.
        if (!delivering_ || servingNested_ || QThread::currentThread()->loopLevel() == 0) return;
        servingNested_ = true;
        // Counts the passes served, not distinct loops: a loop that is still open at the next
        // timeout is counted again.
        ++nestedLoops_;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QWindow* window = popup->windowHandle();
            if (chance(50)) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                // Runs from the drawn number down to 0, so a draw of 0 to 5 gives one to six
                // presses of Down before Return picks the entry.
                for (int n = below(6); n >= 0; --n)
                    QTest::keyClick(window, Qt::Key_Down);
                QTest::keyClick(window, Qt::Key_Return);
            }
            // The keys may have left the popup open, and the event under way would then not
            // return. The old pointer is compared before it is used, because the popup may have
            // been destroyed by those keys.
            if (QApplication::activePopupWidget() == popup) popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else if (QWindow* window = QGuiApplication::focusWindow()) {
            // A drag ends with Escape.
            QTest::keyClick(window, Qt::Key_Escape);
        }
        servingNested_ = false;
    }

    // ---- random choices -------------------------------------------------------------------

    int below(int n) {
        // Gives 0 to n - 1. n must be at least 1, since 0 would ask for the empty range 0 to -1;
        // callers that use a widget's size guard it with max(1, size).
        return std::uniform_int_distribution<int>(0, n - 1)(rng_);
    }
    bool chance(int percent) {
        return below(100) < percent;
    }

    vcl::TForm* chooseForm() {
        // While the second form is hidden the condition stops early and draws no random number.
        // Once it is shown, it gets about a quarter of the events.
        if (form2_->visible() && chance(25)) return form2_;
        return form1_;
    }

    // A name for a widget of the program, for the event log.
    std::string nameOf(const QWidget* w) const {
        // Events often meet an inner widget, such as the viewport of a memo, so a control also
        // matches when it is an ancestor of w. The first match wins.
        if (widgetOf(form2_->Ende) == w || widgetOf(form2_->Ende)->isAncestorOf(w))
            return "Form2.Ende";
        for (const auto& [control, name] : controlNames(*form1_))
            if (widgetOf(control) == w || widgetOf(control)->isAncestorOf(w)) return name;
        for (const vcl::TForm* form :
             {static_cast<vcl::TForm*>(form1_), static_cast<vcl::TForm*>(form2_)}) {
            if (w == windowOf(form)->horizontalScrollBar()) return "horizontal scroll bar";
            if (w == windowOf(form)->verticalScrollBar()) return "vertical scroll bar";
        }
        return "the window";
    }

    // The point is in the coordinates of the form's scroll area, not of the scrolled content,
    // which is what the QTest calls on its window need. The name is looked up before the event,
    // since the event may change what lies there.
    struct Spot {
        vcl::TForm* form;
        QPoint at;
        std::string name;
    };

    // Anywhere on a window's client area, scroll bars included.
    Spot anywhere(vcl::TForm* form) {
        QPoint at(below(windowOf(form)->width()), below(windowOf(form)->height()));
        if (at.isNull()) at = QPoint(1, 1); // QTest reads (0, 0) as "the middle"
        return {form, at, form == form1_ ? "Form1" : "Form2"};
    }

    // A point on one of the widgets a pupil can see on the window. "Ende" is picked rarely,
    // so that a run gets deep into rounds and rewards before the program ends.
    Spot atControl(vcl::TForm* form) {
        std::vector<QWidget*> widgets;
        for (const auto& control : form->controls())
            if (widgetOf(control.get())->isVisible()) widgets.push_back(widgetOf(control.get()));
        for (QWidget* bar : {static_cast<QWidget*>(windowOf(form)->horizontalScrollBar()),
                             static_cast<QWidget*>(windowOf(form)->verticalScrollBar())})
            if (bar->isVisible()) widgets.push_back(bar);
        // The part of the window that shows the content. Controls can be scrolled out of it, so a
        // point on a control counts only if it lies inside.
        const QRect visible = windowOf(form)->viewport()->geometry();
        // A point outside the visible part, or one at (0, 0), costs an attempt. After eight of
        // them, or with nothing to pick from, any point of the window will do.
        for (int attempt = 0; attempt < 8 && !widgets.empty(); ++attempt) {
            QWidget* w = widgets[below(int(widgets.size()))];
            const bool ende = w == widgetOf(form1_->Ende) || w == widgetOf(form2_->Ende);
            // Nine in ten picks of this button turn into a random point of the window, which may
            // still happen to lie on it.
            if (ende && !chance(10)) return anywhere(form);
            const QPoint local(below(std::max(1, w->width())), below(std::max(1, w->height())));
            const QPoint at = w->mapTo(windowOf(form), local);
            // Controls are children of the form's content widget and scroll bars are not. The bars
            // lie outside the viewport, so the test below would reject every point on them; they
            // are let through instead.
            const bool bar = w->parentWidget() != vcl::qt::content(*form);
            if (!bar && !visible.contains(at)) continue;
            if (at.isNull()) continue;
            return {form, at, nameOf(w)};
        }
        return anywhere(form);
    }

    // The text controls a pupil can see on the main window: the memos and open answer fields.
    std::vector<QWidget*> textControls() {
        std::vector<QWidget*> found;
        for (const auto& control : form1_->controls()) {
            QWidget* w = widgetOf(control.get());
            if (!w->isVisible()) continue;
            // A QTextEdit is itself a scroll area whose viewport receives the mouse and drag
            // events, so the viewport is listed. A line edit takes them itself.
            if (auto* memo = qobject_cast<QTextEdit*>(w))
                found.push_back(memo->viewport());
            else if (qobject_cast<QLineEdit*>(w))
                found.push_back(w);
        }
        return found;
    }

    std::optional<Spot> atTextControl() {
        const auto controls = textControls();
        if (controls.empty()) return std::nullopt;
        QWidget* w = controls[below(int(controls.size()))];
        const QPoint local(below(std::max(1, w->width())), below(std::max(1, w->height())));
        const QPoint at = w->mapTo(windowOf(form1_), local);
        // There is no second attempt here: a point scrolled out of sight gives no spot, just as
        // having no text control does. pasteText then changes the clipboard instead, and drop
        // picks another control.
        if (!windowOf(form1_)->viewport()->geometry().contains(at) || at.isNull())
            return std::nullopt;
        return Spot{form1_, at, nameOf(w)};
    }

    Qt::MouseButton randomButton() {
        const int b = below(100);
        if (b < 60) return Qt::LeftButton;
        if (b < 80) return Qt::RightButton;
        if (b < 90) return Qt::MiddleButton;
        if (b < 95) return Qt::BackButton;
        return Qt::ForwardButton;
    }

    static const char* buttonName(Qt::MouseButton b) {
        switch (b) {
        case Qt::LeftButton:
            return "left";
        case Qt::RightButton:
            return "right";
        case Qt::MiddleButton:
            return "middle";
        case Qt::BackButton:
            return "back";
        default:
            return "forward";
        }
    }

    Qt::KeyboardModifiers randomModifiers() {
        const int m = below(100);
        if (m < 85) return Qt::NoModifier;
        if (m < 93) return Qt::ShiftModifier;
        if (m < 98) return Qt::ControlModifier;
        return Qt::AltModifier;
    }

    // The caller owns the result. The clipboard takes it over in setMimeData, while drop holds it
    // in a unique_ptr. The reference parameter receives the wording for the event log.
    QMimeData* randomOffer(std::string& what) {
        auto* data = new QMimeData;
        switch (below(7)) {
        case 0: {
            const QString text = randomText(rng_, randomLength(rng_));
            data->setText(text);
            what = "text of " + shortText(text);
            break;
        }
        case 1: {
            QImage image(1 + below(64), 1 + below(64), QImage::Format_ARGB32);
            image.fill(QColor::fromRgb(std::uint32_t(rng_())));
            data->setImageData(image);
            what = "an image";
            break;
        }
        case 2:
            what = "an empty offer";
            break;
        case 3:
            data->setHtml(QStringLiteral("<b>%1</b>").arg(below(1000)));
            what = "rich text only";
            break;
        case 4: {
            // Values from -100 to 99. The markdown form wraps the number in asterisks while the
            // plain form does not, so a draw of 93 offers both **-7** and -7, and the two can be
            // told apart in the field that took them.
            const QString text = QString::number(below(200) - 100);
            data->setData(QStringLiteral("text/markdown"), ("**" + text + "**").toUtf8());
            data->setText(text);
            what = "markdown with plain text " + text.toStdString();
            break;
        }
        case 5:
            data->setUrls({QUrl(QStringLiteral("file:///tmp/aufgabe.txt"))});
            what = "a file";
            break;
        default:
            // 0 to 4095 bytes, all of one random value; the format can therefore be present with
            // no data in it.
            data->setData(QStringLiteral("application/octet-stream"),
                          QByteArray(below(4096), char(below(256))));
            what = "binary data";
            break;
        }
        return data;
    }

    // ---- the events -----------------------------------------------------------------------

    std::string oneEvent() {
        // The limits are cumulative parts of 10,000. Clicks get 22 percent, keys about 37 percent
        // from their two branches together, right answers 6 percent. The close box gets 5 parts,
        // about one event in 2000, because it ends the program.
        const int kind = below(10000);
        if (kind < 2200) return click();
        if (kind < 2350) return doubleClick();
        if (kind < 3150) return pressOrRelease();
        if (kind < 3850) return move();
        if (kind < 7000) return key();
        if (kind < 7700) return typeText();
        if (kind < 8300) return answerRightly();
        if (kind < 8700) return pasteText();
        if (kind < 9100) return changeClipboard();
        if (kind < 9350) return drop();
        if (kind < 9450) return commitText();
        if (kind < 9455) return closeBox();
        return key();
    }

    std::string click() {
        const Spot spot = chance(85) ? atControl(chooseForm()) : anywhere(chooseForm());
        const Qt::MouseButton button = randomButton();
        const Qt::KeyboardModifiers modifiers = randomModifiers();
        // Sent to the native window rather than to a widget, so that Qt finds the receiver under
        // the point itself, as it does for a real mouse.
        QTest::mouseClick(windowOf(spot.form)->windowHandle(), button, modifiers, spot.at);
        return std::string("click ") + buttonName(button) + " on " + spot.name + " at " +
               pointText(spot.at);
    }

    std::string doubleClick() {
        const Spot spot = atControl(chooseForm());
        QTest::mouseDClick(windowOf(spot.form)->windowHandle(), Qt::LeftButton, {}, spot.at);
        return "double click on " + spot.name + " at " + pointText(spot.at);
    }

    std::string pressOrRelease() {
        const Spot spot = chance(50) ? atControl(chooseForm()) : anywhere(chooseForm());
        const Qt::MouseButton button = randomButton();
        // QTest's own record of the buttons it holds down. A held button is always released; one
        // not held is pressed in 70 percent of cases and otherwise released without a press. A
        // press may stay held over many later events, which turns their moves into drags.
        const bool held = QTestPrivate::qtestMouseButtons & button;
        if (held || chance(30)) {
            QTest::mouseRelease(windowOf(spot.form)->windowHandle(), button, {}, spot.at);
            return std::string("release ") + buttonName(button) + " on " + spot.name + " at " +
                   pointText(spot.at);
        }
        QTest::mousePress(windowOf(spot.form)->windowHandle(), button, {}, spot.at);
        return std::string("press ") + buttonName(button) + " on " + spot.name + " at " +
               pointText(spot.at);
    }

    std::string move() {
        const Spot spot = chance(70) ? atControl(chooseForm()) : anywhere(chooseForm());
        QTest::mouseMove(windowOf(spot.form)->windowHandle(), spot.at);
        return "move to " + spot.name + " at " + pointText(spot.at);
    }

    // The text is what the key event carries, the name what the log shows. They differ for keys
    // such as Return, whose text is a carriage return.
    struct KeyChoice {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::string name;
    };

    KeyChoice randomKey() {
        // Of 100 keys, 25 are digits, 5 minus, 1 plus, 8 letters and 3 umlauts; the other 58 come
        // from the weighted table below.
        const int k = below(100);
        if (k < 25) {
            const int digit = below(10);
            return {Qt::Key(Qt::Key_0 + digit), {}, QString::number(digit), std::to_string(digit)};
        }
        if (k < 30) return {Qt::Key_Minus, {}, QStringLiteral("-"), "-"};
        if (k < 31) return {Qt::Key_Plus, {}, QStringLiteral("+"), "+"};
        if (k < 39) {
            const int letter = below(26);
            const bool upper = chance(30);
            const QChar c = QChar((upper ? u'A' : u'a') + letter);
            // The key code is the same for both cases and only the modifier and the text differ:
            // letter 2 in upper case is Key_C with Shift and the text C.
            return {Qt::Key(Qt::Key_A + letter), upper ? Qt::ShiftModifier : Qt::NoModifier,
                    QString(c), std::string(1, char(c.unicode()))};
        }
        if (k < 42) {
            static const struct {
                Qt::Key key;
                char16_t c;
                bool shift;
            } umlauts[] = {{Qt::Key_Adiaeresis, u'ä', false}, {Qt::Key_Odiaeresis, u'ö', false},
                           {Qt::Key_Udiaeresis, u'ü', false}, {Qt::Key_ssharp, u'ß', false},
                           {Qt::Key_Adiaeresis, u'Ä', true},  {Qt::Key_Odiaeresis, u'Ö', true},
                           {Qt::Key_Udiaeresis, u'Ü', true}};
            const auto& u = umlauts[below(int(std::size(umlauts)))];
            return {u.key, u.shift ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(u.c)),
                    QString(QChar(u.c)).toStdString()};
        }
        static const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
            const char* name;
            int weight;
        } others[] = {
            {Qt::Key_Tab, {}, "\t", "Tab", 10},
            {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab", 4},
            {Qt::Key_Space, {}, " ", "Space", 5},
            {Qt::Key_Return, {}, "\r", "Return", 4},
            {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter", 2},
            {Qt::Key_Escape, {}, "\x1b", "Escape", 5},
            {Qt::Key_Backspace, {}, "\b", "Backspace", 7},
            {Qt::Key_Delete, {}, "\x7f", "Delete", 3},
            {Qt::Key_Left, {}, "", "Left", 1},
            {Qt::Key_Right, {}, "", "Right", 1},
            {Qt::Key_Up, {}, "", "Up", 1},
            {Qt::Key_Down, {}, "", "Down", 1},
            {Qt::Key_Home, {}, "", "Home", 1},
            {Qt::Key_End, {}, "", "End", 1},
            {Qt::Key_V, Qt::ControlModifier, "\x16", "Ctrl+V", 6},
            {Qt::Key_X, Qt::ControlModifier, "\x18", "Ctrl+X", 2},
            {Qt::Key_Z, Qt::ControlModifier, "\x1a", "Ctrl+Z", 3},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", "Ctrl+Shift+Z", 1},
            {Qt::Key_Y, Qt::ControlModifier, "\x19", "Ctrl+Y", 1},
            {Qt::Key_C, Qt::ControlModifier, "\x03", "Ctrl+C", 1},
            {Qt::Key_A, Qt::ControlModifier, "\x01", "Ctrl+A", 2},
            {Qt::Key_Insert, Qt::ShiftModifier, "", "Shift+Insert", 2},
            {Qt::Key_Menu, {}, "", "Menu", 1},
            // Opens the worked solution of the row judged last, over the window.
            {Qt::Key_F1, {}, "", "F1", 3},
        };
        int total = 0;
        for (const auto& o : others)
            total += o.weight;
        // Walks the table, taking off each weight until the pick falls inside one. A pick of 12
        // passes Tab with its weight of 10, leaves 2, and lands in Shift+Tab with its weight of 4.
        // The total is summed from the table, so a new row needs no other change.
        int pick = below(total);
        for (const auto& o : others) {
            if (pick < o.weight) return {o.key, o.modifiers, QString::fromLatin1(o.text), o.name};
            pick -= o.weight;
        }
        // pick starts below the total of the weights, so the loop has returned before this; the
        // line only gives the function a result on every path.
        return {Qt::Key_Tab, {}, QStringLiteral("\t"), "Tab"};
    }

    // For keys that do not press a button, so the focus is not looked at here. Keys that do, and
    // typed text, go through typingWindow.
    QWindow* keyWindow() {
        return windowOf(chooseForm())->windowHandle();
    }

    // The window that keys go to. Where its focus lies on "Ende", Space, Enter or text ends
    // the program; the soak lets one in ten such keys through and otherwise first moves the
    // focus on with Tab (or, on the completion window, types into the main window), so that
    // a run gets deep into rounds and rewards before the program ends.
    QWindow* typingWindow(std::string& note) {
        vcl::TForm* form = chooseForm();
        auto endeFocused = [&](vcl::TForm* f) {
            // focusWidget names the widget that holds the focus within its window even while that
            // window is not the active one, so both forms can be asked.
            const QWidget* focus = windowOf(f)->focusWidget();
            return focus && (focus == widgetOf(form1_->Ende) || focus == widgetOf(form2_->Ende));
        };
        if (!endeFocused(form) || chance(10)) return windowOf(form)->windowHandle();
        // Leaving the second form may be enough. Only if the main form has its own focus on the
        // button as well is a Tab sent, and the note records it so that the log shows both keys.
        form = form1_;
        if (endeFocused(form)) {
            QTest::keyClick(windowOf(form)->windowHandle(), Qt::Key_Tab);
            note = "Tab, then ";
        }
        return windowOf(form)->windowHandle();
    }

    std::string key() {
        const KeyChoice k = randomKey();
        const bool pressesButton =
            k.key == Qt::Key_Space || k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
        std::string note;
        QWindow* window = pressesButton ? typingWindow(note) : keyWindow();
        QTest::sendKeyEvent(QTest::Click, window, k.key, k.text, k.modifiers);
        return note + "key " + k.name;
    }

    // One key press per character, as typing does; a long text comes in pieces of up to
    // 4096 characters per key event, as an input tool sends it.
    void deliverText(QWindow* window, const QString& text) {
        if (text.size() <= 64) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                QString c(text[i]);
                // Takes the second half of a surrogate pair along, so that an emoji arrives in one
                // key event and not as two broken halves.
                if (text[i].isHighSurrogate() && i + 1 < text.size()) c += text[++i];
                // Qt's codes for letters and digits equal their upper-case characters, so a gives
                // 0x41, which is Key_A. The cases below replace the code where this does not hold:
                // line breaks, tabs, other control characters and pairs.
                Qt::Key key = Qt::Key(c[0].toUpper().unicode());
                if (c == QLatin1String("\n")) {
                    key = Qt::Key_Return;
                    c = QStringLiteral("\r");
                } else if (c == QLatin1String("\t")) {
                    key = Qt::Key_Tab;
                } else if (c.size() > 1 || c[0].unicode() < 0x20) {
                    key = Qt::Key_unknown;
                }
                QTest::sendKeyEvent(QTest::Click, window, key, c, Qt::NoModifier);
            }
            return;
        }
        for (qsizetype i = 0; i < text.size();) {
            // At least one character and at most what is left. If the cut would fall inside a
            // surrogate pair, the piece grows by one unit, so it can be 4097 long. With 100
            // characters and a draw of 70, the pieces are 70 and then at most 30.
            qsizetype n = std::min<qsizetype>(text.size() - i, 1 + below(4096));
            if (text[i + n - 1].isHighSurrogate() && i + n < text.size()) ++n;
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, text.mid(i, n),
                                Qt::NoModifier);
            i += n;
        }
    }

    std::string typeText() {
        const QString text = randomText(rng_, randomLength(rng_));
        std::string note;
        QWindow* window = typingWindow(note);
        deliverText(window, text);
        return note + "type " + shortText(text);
    }

    // An input method hands over finished text in one piece.
    std::string commitText() {
        const QString text = randomText(rng_, randomLength(rng_));
        // Goes to whatever holds the focus in the application, on either form, without the detour
        // of typingWindow. The text is drawn first, so the random stream moves on even when there
        // is no focus.
        QObject* target = QGuiApplication::focusObject();
        if (!target) return "commit nothing: no focus";
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(target, &event);
        return "input method commits " + shortText(text);
    }

    // A pupil who knows the answer: into the open row's field, the value, then "fertig".
    std::string answerRightly() {
        using rechnolo::zeilennr;
        const vcl::TEdit* open = pupil_->openField();
        // With no row open, or its field scrolled out of sight, an ordinary random key takes the
        // place of the answer, so the event still does something.
        if (!open) return key();
        QWidget* field = widgetOf(open);
        const QPoint at = field->mapTo(windowOf(form1_), field->rect().center());
        if (!windowOf(form1_)->viewport()->geometry().contains(at)) return key();
        QWindow* window = windowOf(form1_)->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        // Selects what earlier events left in the field, so that the typed value replaces it
        // instead of being added to it.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        const QString value = vcl::qt::text(pupil_->rightAnswer());
        // Built from zeilennr before the button is pressed, since judging the answer may move on
        // to another row and the log would then name the wrong one.
        deliverText(window, value);
        std::string what =
            "answer row " + std::to_string(zeilennr) + " with " + value.toStdString();
        if (form1_->fertig->visible()) {
            QWidget* button = widgetOf(form1_->fertig);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              button->mapTo(windowOf(form1_), button->rect().center()));
            what += " and press fertig";
        }
        return what;
    }

    // Text put on the clipboard and pasted into a text control by keys or its context menu.
    std::string pasteText() {
        const auto spot = atTextControl();
        if (!spot) return changeClipboard();
        std::string offer;
        // In 70 percent of cases plain random text, otherwise any kind of offer. Only the chosen
        // branch runs, so only one object is made; it fills in the wording and the clipboard
        // becomes its owner.
        QGuiApplication::clipboard()->setMimeData(chance(70) ? [&] {
            auto* data = new QMimeData;
            const QString text = randomText(rng_, randomLength(rng_));
            data->setText(text);
            offer = "text of " + shortText(text);
            return data;
        }()
                                                             : randomOffer(offer));
        QWindow* window = windowOf(form1_)->windowHandle();
        // Three equally likely routes: 0 is Ctrl+V, 1 is Shift+Insert and 2 is the context menu.
        // The two key routes click the control first to give it the focus.
        const int route = below(3);
        if (route == 2) {
            QTest::mouseClick(window, Qt::RightButton, {}, spot->at);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return "right click on " + spot->name + " opened no menu";
            // Matched by the beginning, because Qt may append the shortcut to the entry's text.
            // The match relies on the untranslated English menu.
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
            // Triggering an action from code does not close the menu, and an open popup would
            // catch the next events.
            if (QApplication::activePopupWidget() == menu) menu->close();
            return "paste " + offer + " into " + spot->name + " by its context menu";
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, spot->at);
        if (route == 0) {
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            return "paste " + offer + " into " + spot->name + " by Ctrl+V";
        }
        QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
        return "paste " + offer + " into " + spot->name + " by Shift+Insert";
    }

    std::string changeClipboard() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (chance(20)) {
            clipboard->clear();
            return "clear the clipboard";
        }
        std::string offer;
        clipboard->setMimeData(randomOffer(offer));
        return "clipboard holds " + offer;
    }

    // Something dragged from another program and dropped on a control.
    std::string drop() {
        const auto textSpot = atTextControl();
        // Four in five drops go to a text control when a visible point on one was found; the
        // others go wherever atControl points on the main window.
        const Spot spot = textSpot && chance(80) ? *textSpot : atControl(form1_);
        QWidget* target = windowOf(form1_)->childAt(spot.at);
        if (!target) return "drop on nothing at " + pointText(spot.at);
        std::string offer;
        // The events below only borrow the data, so it has to live until the drop has been
        // handled; it is freed when the function returns.
        std::unique_ptr<QMimeData> data(randomOffer(offer));
        const QPoint at = target->mapFrom(windowOf(form1_), spot.at);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // Dragging follows the order enter, move, drop, and a widget that refuses the enter event
        // gets neither of the others, as in a real drag.
        if (!enter.isAccepted()) return "drag of " + offer + " refused by " + nameOf(target);
        QDragMoveEvent moved(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &moved);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                           {});
        QApplication::sendEvent(target, &dropped);
        return "drop " + offer + " on " + nameOf(target) + " at " + pointText(spot.at);
    }

    std::string closeBox() {
        // If this hides the main window, run sees it after settling and starts a fresh program.
        windowOf(form1_)->windowHandle()->close();
        return "close box of the main window";
    }

    // ---- the promises ---------------------------------------------------------------------

    std::string brokenPromise() const {
        using namespace rechnolo;
        // Returns the first broken promise as a sentence, or an empty string if all hold. It only
        // reads state, but needs a live program, so run calls it before endProgram or after
        // startProgram. The range of zeilennr comes first because the later checks derive the
        // state of the round from it.
        const TForm1& f = *form1_;
        std::ostringstream out;

        // Indexes that the handlers use for the tables.
        if (zeilennr < 0 || zeilennr > 11) {
            out << "zeilennr is " << zeilennr << ", outside 0..11";
            return out.str();
        }
        if (smailiezahl < 0) {
            out << "smailiezahl is " << smailiezahl;
            return out.str();
        }

        // The ledger: the score is the sum of the points booked for the smileys held.
        const int held = std::min<int>(smailiezahl, f.smailiepunkte.high);
        long long sum = 0;
        for (int i = 1; i <= held; ++i)
            sum += f.smailiepunkte[i];
        if (sum != punktestand) {
            out << "the score is " << punktestand << ", but the " << held
                << " smileys held were booked with " << sum << " points";
            return out.str();
        }
        // Levels: a smiley in the ring (slots 1..64) has one of the 32 levels 0..31; beyond the
        // ring, smileys 65..69 reach up to 34 with 6 points each, levels that no decoration has.
        constexpr int ringLevels = 31;
        // In whole numbers, 6 times 69 less 1 is 413, and divided by 12 that gives 34.
        constexpr int highestLevel = (6 * 69 - 1) / 12;
        if (stufe < 0 || stufe > highestLevel) {
            out << "the level is " << stufe << ", outside 0.." << highestLevel;
            return out.str();
        }
        for (int i = 0; i <= f.smailiestufe.high; ++i) {
            // Only slots in the ring that hold a smiley get the tight limit. With 3 smileys held,
            // slots 1 to 3 may reach 31; slot 0 and the slots from 4 on may reach 34.
            const int top = i >= 1 && i <= std::min(held, 64) ? ringLevels : highestLevel;
            if (f.smailiestufe[i] < 0 || f.smailiestufe[i] > top) {
                out << "smiley " << i << " has level " << f.smailiestufe[i] << ", outside 0.."
                    << top;
                return out.str();
            }
        }

        // The buttons follow the round: no row open, a row open, the round full.
        const bool start = f.Start->visible();
        const bool fertig = f.fertig->visible();
        const bool weiter = f.weiter->visible();
        const bool ticked = f.CheckBox1->checked() || f.CheckBox2->checked() ||
                            f.CheckBox3->checked() || f.CheckBox4->checked();
        auto buttons = [&] {
            return std::string("Start ") + (start ? "shown" : "hidden") + ", fertig " +
                   (fertig ? "shown" : "hidden") + ", weiter " + (weiter ? "shown" : "hidden") +
                   ", zeilennr " + std::to_string(zeilennr) + ", anzahl " + std::to_string(anzahl) +
                   ", a box " + (ticked ? "ticked" : "not ticked");
        };
        // zeilennr is 0 with no row open, 1 to 10 for the open row, and 11 once the round is full.
        const bool open = zeilennr >= 1 && zeilennr <= 10;
        const bool full = zeilennr == 11;
        // A shown button must fit the state of the round, but a hidden one is wrong only while a
        // box is ticked: then no open row calls for Start, an open row for fertig and a full round
        // for weiter. With no box ticked all three may be hidden. Start also needs anzahl to be 0,
        // and Ende must show throughout.
        if ((start && (zeilennr != 0 || anzahl != 0)) || (fertig && !open) || (weiter && !full) ||
            (ticked && zeilennr == 0 && !start) || (ticked && open && !fertig) ||
            (ticked && full && !weiter) || !f.Ende->visible())
            return "the buttons do not follow the round: " + buttons();
        for (int i = 1; i <= 10; ++i) {
            const bool shown = f.eingabe[i]->visible();
            // Rows stay shown once reached: with zeilennr 3, fields 1 to 3 are shown and 4 to 10
            // hidden; with 11 all ten are shown, with 0 none.
            if (shown != (zeilennr >= 1 && i <= zeilennr)) {
                out << "answer field " << i << " is " << (shown ? "shown" : "hidden")
                    << " with zeilennr " << zeilennr;
                return out.str();
            }
        }

        // The counters show anzahl, anzahl - falsch and serie; nothing before the first answer.
        const std::vector<std::string> shown = pupil_->counters();
        const auto counted = [&](int value) {
            return anzahl == 0 ? std::string() : runtime::IntToStr(value);
        };
        // The order must match that of the pupil's counters and of the names below. With anzahl 7,
        // falsch 2 and serie 3 the labels must read 7, 5 and 3.
        const std::string expected[] = {counted(anzahl), counted(anzahl - falsch), counted(serie)};
        const char* names[] = {"Label2 (anzahl)", "Label3 (anzahl - falsch)", "fehlerfrei (serie)"};
        for (std::size_t i = 0; i < 3; ++i)
            if (shown[i] != expected[i])
                return std::string(names[i]) + " shows \"" + shown[i] + "\" instead of \"" +
                       expected[i] + "\"";
        return {};
    }

    // ---- reporting ------------------------------------------------------------------------

    void remember(std::string what) {
        // Keeps the last 24 entries. The note of a restart is an entry as well and carries the
        // number of the event that ended the program.
        recent_.push_back("#" + std::to_string(eventNumber_) + " " + std::move(what));
        if (recent_.size() > 24) recent_.pop_front();
    }

    std::string failureText(const std::string& broken) const {
        std::string text = "soak seed " + std::to_string(seed_) + ", event " +
                           std::to_string(eventNumber_) + ": " + broken +
                           "\nthe last events, oldest first:";
        for (const std::string& line : recent_)
            text += "\n  " + line;
        return text;
    }

    // Leaves the seed and the failure text alone, so it can be called for interim reports and once
    // more after a failure.
    void fill(SoakReport& report, double seconds) const {
        report.events = eventNumber_;
        report.restarts = restarts_;
        report.nestedLoops = nestedLoops_;
        report.seconds = seconds;
    }

    std::uint64_t seed_;
    std::mt19937_64 rng_;
    std::unique_ptr<rechnolo::Program> program_;
    TForm1* form1_ = nullptr;
    TForm2* form2_ = nullptr;
    // Built on the main form and therefore valid only as long as program_; startProgram and
    // endProgram keep the two in step.
    std::optional<rechnolo::Pupil> pupil_;
    std::int64_t eventNumber_ = 0;
    std::int64_t restarts_ = 0;
    std::int64_t nestedLoops_ = 0;
    // True only while run delivers an event; serveNestedLoop does nothing without it.
    bool delivering_ = false;
    bool servingNested_ = false;
    QTimer watchdog_;
    std::deque<std::string> recent_;
    // The handlers found at construction, one for each entry of fatalSignals and in that order.
    std::vector<void (*)(int)> previousHandlers_;
};

Soak::Soak(std::uint64_t seed) : engine_(std::make_unique<Engine>(seed)) {}
// Defined here, after Engine, because destroying the unique_ptr needs the complete type.
Soak::~Soak() = default;

SoakReport Soak::run(std::int64_t events, const std::function<void(const SoakReport&)>& progress,
                     std::int64_t every) {
    return engine_->run(events, progress, every);
}

} // namespace soak
