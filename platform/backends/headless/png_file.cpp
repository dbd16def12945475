#include "backends/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace plat::headless {
namespace {

struct File {
    std::FILE* f;
    ~File() {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

bool WriteRows(std::FILE* f, const gdi::Surface& surface) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width),
                 static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        const gdi::Pixel* src = surface.Row(y);
        for (int x = 0; x < surface.width; ++x) {
            row[x * 3 + 0] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<png_byte>(src[x] & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const gdi::Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    // Written beside the target and renamed, so that a failed write leaves no broken file.
    std::string partial = path + ".part";
    bool written = false;
    {
        File file{std::fopen(partial.c_str(), "wb")};
        if (file.f == nullptr) {
            return false;
        }
        written = WriteRows(file.f, surface) && std::fflush(file.f) == 0;
    }
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace plat::headless
