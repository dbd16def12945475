#include "record.h"

#include <cstdio>

void Record::Add(const char* label, long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    Add(label, buffer);
}

void Record::Add(const char* label, const char* text) {
    text_ += label;
    text_ += '=';
    text_ += text;
    text_ += ';';
}

void Record::AddPixels(const char* label, HDC dc, const RECT& area) {
    std::string rows;
    char run[32];
    for (int y = area.top; y < area.bottom; ++y) {
        rows += '[';
        int x = area.left;
        while (x < area.right) {
            const COLORREF colour = GetPixel(dc, x, y);
            int count = 1;
            while (x + count < area.right && GetPixel(dc, x + count, y) == colour) {
                ++count;
            }
            std::snprintf(run, sizeof run, "%s%06lx*%d", x == area.left ? "" : " ",
                          static_cast<unsigned long>(colour), count);
            rows += run;
            x += count;
        }
        rows += ']';
    }
    Add(label, rows.c_str());
}

std::uint64_t Record::Digest() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text_) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
