#include "app/program.h"

#include "app/state.h"

namespace rechnolo {

namespace {
// For a program made without a command line: Qt keeps a reference to both.
int noArgumentCount = 1;
char programName[] = "rechnolo";
char* noArguments[] = {programName, nullptr};
} // namespace

Program::Program(int& argc, char** argv) : application_(argc, argv) {
    resetLoadState();
    application_.Initialize();
    application_.CreateForm(Form1);
    application_.CreateForm(Form2);
}

Program::Program() : Program(noArgumentCount, noArguments) {}

Program::~Program() {
    application_.destroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
}

} // namespace rechnolo
