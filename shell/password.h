// The password services of the Windows 9x family: the screen-saver password
// verifier, the notice that a saver runs, and change-password mode.
#pragma once

#include "win32.h"

typedef BOOL(WINAPI* VerifyPasswordFunction)(HWND window);

extern VerifyPasswordFunction verifyPassword;

void LoadPasswordVerifier();
void UnloadPasswordVerifier();
// Forgets the verifier and its module without freeing it (the layer's reset forgets modules).
void ResetPasswordVerifier();
void SetSaverRunning(BOOL running);
void ChangePassword(HWND owner);
