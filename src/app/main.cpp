// Starts Rechnolo: the main window, the hidden completion window, and the message loop.
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(rechnolo::Form1);
    application.CreateForm(rechnolo::Form2);
    return application.Run();
}
