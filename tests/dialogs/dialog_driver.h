// Runs a test dialog modally on the layer, with the test's actions at set instants of
// the virtual clock while the dialog's own loop waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "typing.h"
#include "win32.h"

namespace dialog_test {

struct Command {
    WORD id;
    WORD code;
};

// What the dialog saw: its handle and the WM_COMMAND messages it got.
struct DialogRun {
    HWND dialog = nullptr;
    std::vector<Command> commands;
    INT_PTR result = 0;
};

// Opens dialog `id` (owner optional); each action runs 100 ms of virtual time after the
// one before, with the messages of the one before handled. The dialog procedure ends the
// dialog with the command's id for IDOK and IDCANCEL.
DialogRun RunDialog(int id, const std::vector<std::function<void(HWND)>>& actions,
                    HWND owner = nullptr);

using support::PressWith;
using support::TypeText;

std::vector<WORD> ClickedIds(const DialogRun& run);

// The texts of a list box's items, in order.
std::vector<std::string> ListItems(HWND list);

// Clicks (once or twice) the item of a list box that has this text, scrolled into view
// first; a failure when no item has it.
void ClickListItem(HWND list, const std::string& text, int clicks = 1);

}  // namespace dialog_test
