// Overwriting what held a secret (a typed password) before its memory is freed or reused,
// in a way that the compiler cannot leave out as a dead store.
#pragma once

#include <cstddef>
#include <string>

namespace plat::kernel {

void WipeMemory(void* data, std::size_t size);

// Every character the string's buffer can hold, not only the ones in use: text erased
// from the middle leaves old characters past the end. The string is empty afterwards and
// keeps its buffer.
template <class Char>
void WipeString(std::basic_string<Char>& text) {
    text.resize(text.capacity());
    WipeMemory(text.data(), text.size() * sizeof(Char));
    text.clear();
}

// Wipes a string when the scope ends, whichever way it ends.
template <class Char>
class WipedAtExit {
  public:
    explicit WipedAtExit(std::basic_string<Char>& text) : text_(text) {}
    WipedAtExit(const WipedAtExit&) = delete;
    WipedAtExit& operator=(const WipedAtExit&) = delete;
    ~WipedAtExit() { WipeString(text_); }

  private:
    std::basic_string<Char>& text_;
};

}  // namespace plat::kernel
