// Drives the layer's password services as a program reaches them (LoadLibraryA and
// GetProcAddress), with the test's actions at set instants of the virtual clock while the
// dialog's own loop waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32.h"
#include "windows_directory.h"

namespace password_test {

// Each action runs 100 ms after the one before, on the window in the foreground (the
// dialog, or a message box over it).
using Action = std::function<void(HWND)>;

BOOL Verify(HWND owner, const std::vector<Action>& actions);
DWORD Change(const std::vector<Action>& actions, const char* provider = "SCRSAVE");

// What the dialog says on its status line.
std::string StatusOf(HWND dialog);
// Types text into the edit with the focus and moves on with Tab, or ends with Enter.
void TypeAndTab(const char* text);
void TypeAndEnter(const char* text);

// A fresh layer over an empty Windows directory, for each test.
class PasswordTest : public ::testing::Test {
  protected:
    void SetUp() override;
    std::string FilePath() const;
    // The file's bytes, or "(missing)".
    std::string FileBytes() const;
    void WriteFile(const std::string& bytes, unsigned mode = 0600) const;

    support::TemporaryWindowsDirectory directory_;
};

}  // namespace password_test
