// Runs a test dialog modally on the layer, with the test's actions at set instants of
// the virtual clock while the dialog's own loop waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "list_box_driver.h"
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

using support::ClickListItem;
using support::ListItems;
using support::PressWith;
using support::SelectedListItem;
using support::TypeText;

std::vector<WORD> ClickedIds(const DialogRun& run);

}  // namespace dialog_test
