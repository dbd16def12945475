// The Windows programs' entry: the system's start-up calls WinMain, and the shell takes the
// command line itself.
#include "start_up.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ShellEntry();
}
