// Dialog templates and the texts of GetDlgItemInt from arbitrary bytes: no read outside
// the bytes, no crash, and a parsed template keeps its item count.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dialogs/dialog_int.h"
#include "dialogs/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto parsed = plat::dialogs::ParseDialogTemplate(bytes)) {
        const bool extended =
            size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
        const std::size_t countAt = extended ? 16 : 8;
        const std::size_t count = data[countAt] | (data[countAt + 1] << 8);
        if (parsed->items.size() != count) {
            __builtin_trap();
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool isSigned : {false, true}) {
        const plat::dialogs::DialogInt value = plat::dialogs::ParseDialogInt(text, isSigned);
        if (!value.translated && value.value != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
