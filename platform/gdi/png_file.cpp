// Pictures as PNG files: the desktop picture, the snapshots and the test API read and write
// them.
#include <png.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace plat {
namespace {

constexpr long long kMaxPicturePixels = 1LL << 26;

struct File {
    std::FILE* f;
    ~File() {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

bool WriteRows(std::FILE* f, const Picture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const Pixel* src = picture.Row(y);
        for (int x = 0; x < picture.width; ++x) {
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

std::optional<Picture> ReadPng(const std::string& path, std::string& reason) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        reason = image.message;
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 ||
        static_cast<long long>(image.width) * image.height > kMaxPicturePixels) {
        png_image_free(&image);
        reason = "picture too large or empty";
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // BGRA bytes read as a little-endian 32-bit word are 0xAARRGGBB.
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        reason = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    for (Pixel& p : picture.pixels) {
        p &= 0x00FFFFFFu;
    }
    return picture;
}

bool WritePng(const std::string& path, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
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
        written = WriteRows(file.f, picture) && std::fflush(file.f) == 0;
    }
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace plat
