// Pictures as PNG files: the desktop picture, the snapshots and the test API read and write
// them.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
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

bool WritePng(const std::string& path, const Picture& picture, std::string* reason) {
    std::string ignored;
    std::string& why = reason != nullptr ? *reason : ignored;
    if (picture.width <= 0 || picture.height <= 0) {
        why = "the picture is empty";
        return false;
    }
    // Only a regular file at the name is replaced: never a device, a pipe or a link.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        return false;
    }
    // Written to a new file of our own beside the target and renamed over it, so that a
    // failed write leaves no broken file and nothing else at a guessable name is written.
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    errno = 0;
    // The permissions that a file made by name would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    File file{::fdopen(fd, "wb")};
    if (file.f == nullptr) {
        ::close(fd);
        written = false;
    }
    written = written && WriteRows(file.f, picture) && std::fflush(file.f) == 0;
    const int closed = file.f != nullptr ? std::fclose(std::exchange(file.f, nullptr)) : 0;
    if (!written || closed != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        why = errno != 0 ? std::strerror(errno) : "the picture could not be written";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace plat
