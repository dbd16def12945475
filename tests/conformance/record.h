// The result of one conformance case as text, and its digest.
#pragma once

#include "win32.h"

#include <cstdint>
#include <string>

class Record {
  public:
    void Add(const char* label, long long value);
    void Add(const char* label, const char* text);
    // Appends the pixels of `area` of `dc`, row by row, each row as runs of equal colours.
    void AddPixels(const char* label, HDC dc, const RECT& area);

    const std::string& Text() const { return text_; }
    // FNV-1a, 64 bits, of the text.
    std::uint64_t Digest() const;

  private:
    std::string text_;
};
