// Starts Rechnolo: the main window, the hidden completion window, and the message loop.
#include "app/program.h"

int main(int argc, char** argv) {
    rechnolo::Program program(argc, argv);
    return program.run();
}
