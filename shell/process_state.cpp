// The values that start-up sets for the whole process before any saver code runs. A file of
// their own, so that a saver window and the shell's default processing can run without the
// start-up and its configure mode (as in the savers' tests).
#include "start_up.h"

HINSTANCE appInstance;
BOOL isWin9x;
