// Any command tail gets a mode or -1, and the grammar reads nothing past the
// tail's end: the tail sits at the very end of its own allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "switch_grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<char[]> tail(new char[length + 1]);
    std::memcpy(tail.get(), data, length);
    tail[length] = '\0';

    const SwitchChoice choice = ReadSwitch(tail.get());
    if (choice.mode < MODE_INVALID || choice.mode > MODE_CHANGE_PASSWORD) {
        std::abort();
    }
    const bool readsHandle = choice.mode == MODE_PREVIEW || choice.mode == MODE_CHANGE_PASSWORD;
    if (readsHandle && choice.handleText == nullptr) {
        std::abort();
    }
    if (choice.handleText != nullptr) {
        if (choice.handleText < tail.get() || choice.handleText > tail.get() + length) {
            std::abort();
        }
        ParseWindowHandle(choice.handleText);
    }
    return 0;
}
