// The contract between the saver shell and the one saver module of a program.
//
// The module supplies the window procedure of the saver window, the dialog
// procedure of its configuration dialog (resource 2003) and the class set-up
// for that dialog; its resources hold dialog 2003 and icon 100. The shell
// supplies the default processing of saver-window messages, the program's
// instance handle and the random source.
#pragma once

#include "win32.h"
#include "random_source.h"

// --- supplied by the saver module ---

// Every message of the saver window that the shell does not consume. A message
// that the saver does not consume entirely goes on to DefaultSaverProc with the
// same arguments, and its result is returned. WM_APP belongs to the shell.
LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The configuration dialog (resource 2003); the value passed to EndDialog is
// the exit code of configure mode.
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Called once before the dialog is created; 0 ends configure mode with exit code 0.
BOOL WINAPI RegisterConfigClasses(HINSTANCE instance);

// --- supplied by the shell ---

// Default processing of saver-window messages: closes the saver on user input
// and runs the close check.
LRESULT CALLBACK DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The program's instance handle, set before any saver code runs.
extern HINSTANCE appInstance;
