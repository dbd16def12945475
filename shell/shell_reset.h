// Every module-level value of the shell back to what a new process finds, for the test
// programs that run the shell, or a saver on it, more than once in one process. A program
// never calls it: its process starts with these values.
#pragma once

void ResetShell();
