// A list box driven as a user would: its items read out, one of them clicked.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace support {

// The texts of a list box's items, in order.
std::vector<std::string> ListItems(HWND list);

// The text of the selected item, "(none)" when no item is selected.
std::string SelectedListItem(HWND list);

// Clicks (once or twice) the item of a list box that has this text, scrolled into view
// first; a failure when no item has it.
void ClickListItem(HWND list, const std::string& text, int clicks = 1);

}  // namespace support
