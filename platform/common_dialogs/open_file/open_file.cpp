// GetOpenFileNameA: a modal chooser over the owner with the folder's entries in a list,
// a name field, the filter's descriptions in a drop-down list, OK and Cancel.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common_dialogs/chooser_dialog.h"
#include "common_dialogs/chooser_ids.h"
#include "common_dialogs/extended_error.h"
#include "common_dialogs/open_file/folder_listing.h"
#include "dialogs/dialog_window.h"
#include "dialogs/planned_dialog.h"
#include "text/codepage.h"
#include "w32/common_dialogs.h"
#include "w32/user.h"

namespace plat::common_dialogs {
namespace {

using namespace open_file_ids;

// PlanChooser derives its right and bottom positions from these: the wide controls end at 380 - 12
// = 368, and the buttons stand from 300 - 35 = 265 to 300 - 12 = 288.
constexpr int kWidth = 380;
constexpr int kHeight = 300;
// A folder that is listed gets the same brackets, so items are told apart by their index through
// EntryAt and not by their text.
constexpr const char* kUpEntry = "[..]";

struct Filter {
    std::string description;
    std::string patterns;
};

// One run's data. It lives on GetOpenFileNameA's stack while the modal dialog runs, and
// ChooserProc reaches it through the pointer kept in DWLP_USER.
struct ChooserState {
    OPENFILENAMEA* record = nullptr;
    UINT codePage = 0;
    std::vector<Filter> filters;
    std::string folder;
    std::string startName;
    std::vector<FolderEntry> entries;  // the list's items after the way up, if any
    bool hasUp = false;
    std::string chosen;     // the whole path, set as the dialog ends with IDOK
    DWORD filterIndex = 1;  // the chosen filter, counted from 1
};

// "description\0patterns\0...\0\0" as pairs; an unpaired description is dropped.
std::vector<Filter> ParseFilters(const char* list) {
    std::vector<Filter> filters;
    // For "Text\0*.txt\0\0" the patterns start at offset 5 and the next description at 11, where
    // the closing zero ends the loop. A null list gives no filters.
    while (list != nullptr && *list != '\0') {
        const char* patterns = list + std::strlen(list) + 1;
        if (*patterns == '\0') {
            break;
        }
        filters.push_back(Filter{list, patterns});
        list = patterns + std::strlen(patterns) + 1;
    }
    return filters;
}

// Gives an absolute path with "." and ".." resolved by text alone and no trailing slash:
// "/home/a/../b/" becomes "/home/b". The size test keeps the root as "/". FillRecord needs this
// form, as it takes all after the last slash as the file's name.
std::string Normal(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        absolute = path;
    }
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

bool IsFolder(const std::string& path) {
    // With the error_code overload a path that is missing or cannot be read counts as no folder
    // instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Reads the drop-down list itself and not filterIndex, so the selection there must be set before
// FillList runs. With no selection the index is CB_ERR (-1), which is raised to 0 and so means the
// first filter.
std::string PatternsOf(const ChooserState& state, HWND dialog) {
    if (state.filters.empty()) {
        return "*.*";
    }
    const LRESULT index = SendDlgItemMessageA(dialog, kFilterCombo, CB_GETCURSEL, 0, 0);
    const auto at = static_cast<std::size_t>(std::max<LRESULT>(0, index));
    return state.filters[std::min(at, state.filters.size() - 1)].patterns;
}

// Refills the list for state.folder. The items go in just as they stand in entries, and the list
// box has no sorting style, so EntryAt can turn a list index into an entry by arithmetic.
void FillList(ChooserState& state, HWND dialog) {
    HWND list = GetDlgItem(dialog, kEntryList);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The root "/" has no relative part and so gets no way up; "/home" has one.
    state.hasUp = std::filesystem::path(state.folder).has_relative_path();
    if (state.hasUp) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kUpEntry));
    }
    // This replaces the vector, so a FolderEntry pointer taken from EntryAt before the call must
    // not be used after it.
    state.entries = ListFolder(state.folder, PatternsOf(state, dialog), state.codePage);
    for (const FolderEntry& entry : state.entries) {
        const std::string shown = entry.isFolder ? "[" + entry.name + "]" : entry.name;
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    SetDlgItemTextA(dialog, kFolderLabel, state.folder.c_str());
}

// Clears the name field as well, so that the next OK acts on the list's selection and not on a
// name left from the folder before.
void EnterFolder(ChooserState& state, HWND dialog, const std::string& folder) {
    state.folder = Normal(folder);
    FillList(state, dialog);
    SetDlgItemTextA(dialog, kNameEdit, "");
}

// The entry at a list index; null for the way up.
const FolderEntry* EntryAt(const ChooserState& state, LRESULT index) {
    // With a way up and three entries, index 0 gives null, 1 gives entries[0], 3 gives entries[2]
    // and 4 is out of range, so null again.
    const LRESULT first = state.hasUp ? 1 : 0;
    if (index < first || index - first >= static_cast<LRESULT>(state.entries.size())) {
        return nullptr;
    }
    return &state.entries[static_cast<std::size_t>(index - first)];
}

// Opens the list's chosen item: the way up or a folder is entered, a file is the choice.
void OpenListItem(ChooserState& state, HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kEntryList, LB_GETCURSEL, 0, 0);
    // An empty selection has to be caught here: EntryAt gives null for it too, and below null
    // means going up.
    if (index == LB_ERR) {
        return;
    }
    const FolderEntry* entry = EntryAt(state, index);
    const std::filesystem::path folder(state.folder);
    if (entry == nullptr) {
        EnterFolder(state, dialog, folder.parent_path().string());
    } else if (entry->isFolder) {
        // The path is built before EnterFolder refills the entries, and the entry is not touched
        // after that.
        EnterFolder(state, dialog, (folder / entry->name).string());
    } else {
        state.chosen = (folder / entry->name).string();
        EndDialog(dialog, IDOK);
    }
}

// OK with a typed name: a folder is entered, anything else is the choice, with the
// default extension added to a name that has none.
void OpenTypedName(ChooserState& state, HWND dialog, const std::string& typed) {
    const std::filesystem::path typedPath(typed);
    // A relative name counts from the folder shown, not from the process's current one: ".." typed
    // in "/home/a" leads to "/home".
    const std::string path = Normal(
        typedPath.is_absolute() ? typedPath : std::filesystem::path(state.folder) / typedPath);
    if (IsFolder(path)) {
        EnterFolder(state, dialog, path);
        return;
    }
    std::string chosen = path;
    const char* ext = state.record->lpstrDefExt;
    // Only the last part of the path is searched, so a dot in a folder's name does not count. With
    // the extension "txt", "notes" becomes "notes.txt", while "notes.md" and ".profile" stay as
    // they are.
    const std::string name = std::filesystem::path(chosen).filename().string();
    if (ext != nullptr && *ext != '\0' && name.find('.') == std::string::npos) {
        chosen += std::string(".") + ext;
    }
    state.chosen = chosen;
    EndDialog(dialog, IDOK);
}

void OnOk(ChooserState& state, HWND dialog) {
    // Starts zeroed, so a field that yields nothing reads as empty and OK falls through to the
    // list's selection.
    char typed[MAX_PATH * 4] = {};
    GetDlgItemTextA(dialog, kNameEdit, typed, sizeof typed);
    if (typed[0] != '\0') {
        OpenTypedName(state, dialog, typed);
    } else {
        OpenListItem(state, dialog);
    }
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer; WM_COMMAND tests for that, since controls
    // may notify earlier.
    auto* state = reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<ChooserState*>(lParam);
            HWND combo = GetDlgItem(dialog, kFilterCombo);
            for (const Filter& filter : state->filters) {
                SendMessageA(combo, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(filter.description.c_str()));
            }
            const DWORD index = state->record->nFilterIndex;
            // The record counts filters from 1. With three filters, 0 or 5 falls back to 1, while
            // 3 is kept and selects the item at index 2.
            const bool inRange = index >= 1 && index <= state->filters.size();
            state->filterIndex = inRange ? index : 1;
            SendMessageA(combo, CB_SETCURSEL, state->filterIndex - 1, 0);
            EnableWindow(combo, state->filters.empty() ? FALSE : TRUE);
            // Has to follow CB_SETCURSEL, as PatternsOf asks the drop-down list which filter is
            // chosen.
            FillList(*state, dialog);
            SetDlgItemTextA(dialog, kNameEdit, state->startName.c_str());
            dialogs::SetDialogFocus(GetDlgItem(dialog, kNameEdit));
            // FALSE tells the dialog manager that the focus is already set; TRUE would let it move
            // the focus to its own first choice.
            return FALSE;
        }
        case WM_COMMAND: {
            if (state == nullptr) {
                return FALSE;
            }
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == IDOK && code == BN_CLICKED) {
                OnOk(*state, dialog);
            } else if (id == IDCANCEL && code == BN_CLICKED) {
                EndDialog(dialog, IDCANCEL);
            } else if (id == kEntryList && code == LBN_DBLCLK) {
                OpenListItem(*state, dialog);
            } else if (id == kEntryList && code == LBN_SELCHANGE) {
                const LRESULT at = SendDlgItemMessageA(dialog, kEntryList, LB_GETCURSEL, 0, 0);
                const FolderEntry* entry = EntryAt(*state, at);
                // Folders, the way up and an empty selection leave the name field alone; a file's
                // name is copied there, so that OK then opens it as a typed name.
                if (entry != nullptr && !entry->isFolder) {
                    SetDlgItemTextA(dialog, kNameEdit, entry->name.c_str());
                }
            } else if (id == kFilterCombo && code == CBN_SELCHANGE) {
                const LRESULT at = SendDlgItemMessageA(dialog, kFilterCombo, CB_GETCURSEL, 0, 0);
                // Turns the list's index from 0 into the record's count from 1: item 2 is stored
                // as 3, and CB_ERR as 1.
                state->filterIndex = static_cast<DWORD>(std::max<LRESULT>(0, at) + 1);
                FillList(*state, dialog);
            } else {
                return FALSE;
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

dialogs::DialogPlan PlanChooser(const ChooserState& state, HWND owner) {
    const char* title = state.record->lpstrTitle;
    dialogs::DialogPlan plan =
        dialogs::CentredPlan(title != nullptr ? text::DecodeText(state.codePage, title) : U"Open",
                             owner, kWidth, kHeight);
    // SS_NOPREFIX keeps an '&' in a folder's path visible. The labels for the name and the type go
    // without it, because their '&' marks the access key.
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX;
    constexpr int right = kWidth - 12;
    // The order matters: it is the tab order, and a label's access key goes to the control that
    // follows the label. The combo box's rectangle runs to 334, past the dialog's height of 300,
    // since its height includes the opened list.
    plan.controls = {
        dialogs::PlannedControl("Static", U"Folder:", label, RECT{12, 14, 84, 30}, -1),
        dialogs::PlannedControl("Static", U"", label, RECT{90, 14, right, 30}, kFolderLabel),
        dialogs::PlannedControl("Static", U"File &name:", SS_LEFT, RECT{12, 42, 84, 58}, -1),
        dialogs::PlannedControl("Edit", U"", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                                RECT{90, 38, right, 60}, kNameEdit),
        dialogs::PlannedControl("ListBox", U"",
                                WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY,
                                RECT{12, 70, right, 224}, kEntryList),
        dialogs::PlannedControl("Static", U"Files of &type:", SS_LEFT, RECT{12, 238, 88, 254}, -1),
        dialogs::PlannedControl("ComboBox", U"",
                                WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                RECT{90, 234, right, 334}, kFilterCombo),
        dialogs::PlannedControl("Button", U"OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                                RECT{right - 156, kHeight - 35, right - 81, kHeight - 12}, IDOK),
        dialogs::PlannedControl("Button", U"Cancel", WS_TABSTOP | BS_PUSHBUTTON,
                                RECT{right - 75, kHeight - 35, right, kHeight - 12}, IDCANCEL),
    };
    return plan;
}

// Where the chooser starts: the folder of the name in lpstrFile, else lpstrInitialDir,
// else the current folder; the name itself goes into the name field.
void PlaceStart(ChooserState& state) {
    const OPENFILENAMEA& record = *state.record;
    std::string start;
    if (record.lpstrFile != nullptr) {
        // The length is bounded by nMaxFile, so a buffer without a terminating zero is not read
        // past its end.
        start.assign(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile));
    }
    const std::filesystem::path startPath(start);
    // When lpstrFile names an existing folder, the chooser opens inside it and the name field
    // stays empty.
    if (!start.empty() && IsFolder(Normal(startPath))) {
        state.folder = Normal(startPath);
        return;
    }
    // "/home/a/x.txt" puts "x.txt" in the name field and starts in "/home/a". If that folder does
    // not exist the name is still kept, and only the folder falls back to the next choice.
    state.startName = startPath.filename().string();
    if (startPath.has_parent_path() && IsFolder(Normal(startPath.parent_path()))) {
        state.folder = Normal(startPath.parent_path());
    } else if (record.lpstrInitialDir != nullptr && IsFolder(Normal(record.lpstrInitialDir))) {
        state.folder = Normal(record.lpstrInitialDir);
    } else {
        state.folder = Normal(std::filesystem::current_path());
    }
}

// Writes the choice into the record; a path or title that does not fit its buffer is
// refused with its needed size in the buffer's first two bytes.
BOOL FillRecord(ChooserState& state) {
    OPENFILENAMEA& record = *state.record;
    const std::string& path = state.chosen;
    // For "/home/a/x.txt" the last slash is at 7, so the name starts at 8 and its extension at 8 +
    // 1 + 1 = 10.
    const std::size_t nameAt = path.rfind('/') + 1;
    const std::string name = path.substr(nameAt);
    const auto refuse = [](char* buffer, DWORD size, std::size_t needed) {
        if (buffer != nullptr && size >= 2) {
            // The size is stored low byte first and capped at 65535: 300, which is 0x012C, gives
            // the bytes 0x2C and 0x01.
            const auto value = static_cast<WORD>(std::min<std::size_t>(needed, 0xFFFF));
            buffer[0] = static_cast<char>(value & 0xFF);
            buffer[1] = static_cast<char>(value >> 8);
        }
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    };
    // Both sizes are checked before the first copy, so a title that does not fit leaves the path
    // buffer as it was. The 1 added is for the terminating zero.
    if (path.size() + 1 > record.nMaxFile) {
        return refuse(record.lpstrFile, record.nMaxFile, path.size() + 1);
    }
    if (record.lpstrFileTitle != nullptr && name.size() + 1 > record.nMaxFileTitle) {
        return refuse(record.lpstrFileTitle, record.nMaxFileTitle, name.size() + 1);
    }
    std::memcpy(record.lpstrFile, path.c_str(), path.size() + 1);
    if (record.lpstrFileTitle != nullptr) {
        std::memcpy(record.lpstrFileTitle, name.c_str(), name.size() + 1);
    }
    const std::size_t dot = name.rfind('.');
    record.nFileOffset = static_cast<WORD>(nameAt);
    // No extension: the offset of the terminating 0; a name that ends with a dot: 0.
    std::size_t extensionAt = dot == std::string::npos ? path.size() : nameAt + dot + 1;
    if (dot != std::string::npos && dot + 1 == name.size()) {
        extensionAt = 0;
    }
    record.nFileExtension = static_cast<WORD>(extensionAt);
    // Without filters there was nothing to choose, and the caller's index stays untouched.
    if (!state.filters.empty()) {
        record.nFilterIndex = state.filterIndex;
    }
    return TRUE;
}

}  // namespace
}  // namespace plat::common_dialogs

using namespace plat::common_dialogs;

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA record) {
    // Cleared first, so that a cancelled dialog leaves 0 and the caller can tell it from a
    // failure, though both return FALSE.
    SetExtendedError(0);
    if (record == nullptr || (record->lStructSize != OPENFILENAME_SIZE_VERSION_400A &&
                              record->lStructSize != sizeof(OPENFILENAMEA))) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (record->lpstrFile == nullptr || record->nMaxFile == 0) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    ChooserState state;
    state.record = record;
    state.codePage = plat::text::AnsiCodePage();
    state.filters = ParseFilters(record->lpstrFilter);
    PlaceStart(state);
    // The state must be complete by now, because WM_INITDIALOG reads the filters, the folder and
    // the start name from it. Any result but IDOK, be it a cancel or the -1 of a failed start,
    // leaves the record unwritten.
    const INT_PTR result = RunChooser(PlanChooser(state, record->hwndOwner), record->hwndOwner,
                                      &ChooserProc, reinterpret_cast<LPARAM>(&state));
    return result == IDOK ? FillRecord(state) : FALSE;
}
