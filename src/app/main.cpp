// Starts Rechnolo: the main window, the hidden completion window, and the message loop.
#include "app/commandline.h"
#include "app/identity.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
    // Help and version are answered before Qt looks for a display, so they work without one.
    const rechnolo::CommandLine early =
        rechnolo::readCommandLine(rechnolo::argumentsOf(argc, argv));
    if (early.action == rechnolo::CommandLine::Action::ShowHelp ||
        early.action == rechnolo::CommandLine::Action::ShowVersion)
        return rechnolo::answer(early);

    vcl::TApplication application(argc, argv);
    // Qt has taken its own options out of the arguments; anything left is wrong, and no window
    // opens for it.
    const rechnolo::CommandLine commandLine =
        rechnolo::readCommandLine(QCoreApplication::arguments());
    if (commandLine.action != rechnolo::CommandLine::Action::Run)
        return rechnolo::answer(commandLine);
    rechnolo::presentToDesktop();

    application.Initialize();
    application.CreateForm(rechnolo::Form1);
    application.CreateForm(rechnolo::Form2);
    return application.Run();
}
