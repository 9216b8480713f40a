// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtstart/qtstart.h"

#include <QString>
#include <sys/stat.h>

namespace runtime {

namespace {

QtMessageHandler outerHandler = nullptr;

void withoutRuntimeRemarks(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: "))) return;
    if (outerHandler)
        outerHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

// The session bus: the one the session names in DBUS_SESSION_BUS_ADDRESS, else the one that
// dbus-user-session puts at $XDG_RUNTIME_DIR/bus, named here so that libdbus need not look.
// Without either, libdbus would start a bus of its own the first time Qt asks for one (its
// accessibility bridge does, when the first label gets its text): `dbus-launch --autolaunch`,
// which writes under ~/.dbus and keeps running after the program. Without a session bus there
// is no screen reader to talk to either, so nothing is lost: the address then names no
// transport libdbus knows, and every connection fails at once, without a socket or a process.
void chooseSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (!runtimeFolder.isEmpty()) {
        const QByteArray socket = runtimeFolder + "/bus";
        struct stat status {};
        if (::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket);
            return;
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

// While the application object is made, Qt asks for the user's runtime folder, only to learn
// whether it runs in a Flatpak sandbox. Qt accepts only a folder of the user's own with mode
// 0700; anything else (XDG_RUNTIME_DIR unset, or set to a folder that fails the test) makes it
// warn and create TMPDIR/runtime-USER. A sandbox always sets the variable, so without it the
// answer is no anyway. While Qt starts, the temporary folder is therefore /dev/null: the
// folder Qt falls back to lies under a device, where nothing can ever be made, the attempt
// fails at once, Qt finds no runtime folder and no sandbox, and its remarks about it are not
// shown. Nothing later in the program asks for the runtime folder.
QtStart::QtStart()
    : standIn_(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")),
      tempWasSet_(qEnvironmentVariableIsSet("TMPDIR")), oldTemp_(qgetenv("TMPDIR")) {
    chooseSessionBus();
    if (!standIn_) return;
    qputenv("TMPDIR", "/dev/null");
    outerHandler = qInstallMessageHandler(withoutRuntimeRemarks);
    outerHandler_ = outerHandler;
}

QtStart::~QtStart() {
    if (!standIn_) return;
    qInstallMessageHandler(outerHandler_);
    if (tempWasSet_)
        qputenv("TMPDIR", oldTemp_);
    else
        qunsetenv("TMPDIR");
}

} // namespace runtime
