// Turns a text pixel map into a .ico file.
//
// The map, one directive per line:
//   # a comment                       (a line that starts with '#')
//   K = black                         legend: a pixel character and its colour, either one of
//   . = transparent                   the 16 standard colour names, #RRGGBB or "transparent"
//   bits 4                            colour depth of the current image: 1, 4 (the default,
//                                     the standard 16-colour palette), 8, 24 or 32
//   image                             starts another image of the same .ico (optional before
//                                     the first one)
//   ..KK..                            any other line: one row of pixels, one character each,
//                                     top row first; every row of an image has the same length
// The legend is shared by all images. With 1 and 8 bits the palette is the legend's colours in
// their order. Transparent pixels get colour 0 and a set AND-mask bit.
//
// Usage: icongen <map.icon.txt> <out.ico>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rgb = std::uint32_t;  // 0xRRGGBB

struct NamedColour {
    const char* name;
    Rgb rgb;
};

// The standard 16-colour palette, in its index order.
constexpr std::array<NamedColour, 16> kStandardPalette{{
    {"black", 0x000000},
    {"maroon", 0x800000},
    {"green", 0x008000},
    {"olive", 0x808000},
    {"navy", 0x000080},
    {"purple", 0x800080},
    {"teal", 0x008080},
    {"silver", 0xC0C0C0},
    {"gray", 0x808080},
    {"red", 0xFF0000},
    {"lime", 0x00FF00},
    {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},
    {"fuchsia", 0xFF00FF},
    {"aqua", 0x00FFFF},
    {"white", 0xFFFFFF},
}};

struct LegendEntry {
    std::optional<Rgb> colour;  // none: transparent
    int order = 0;              // place among the opaque colours
};

struct Image {
    int bits = 4;
    std::vector<std::string> rows;
    int firstLine = 0;
};

struct Map {
    std::map<char, LegendEntry> legend;
    std::vector<Rgb> opaqueColours;  // in legend order
    std::vector<Image> images;
};

class Failure {
  public:
    explicit Failure(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

[[noreturn]] void Fail(int line, const std::string& message) {
    throw Failure("line " + std::to_string(line) + ": " + message);
}

std::optional<Rgb> ParseColour(const std::string& text, int line) {
    if (text == "transparent") {
        return std::nullopt;
    }
    for (const auto& named : kStandardPalette) {
        if (text == named.name) {
            return named.rgb;
        }
    }
    if (text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        return static_cast<Rgb>(std::stoul(text.substr(1), nullptr, 16));
    }
    Fail(line, "unknown colour '" + text + "'");
}

Map ReadMap(std::istream& in) {
    Map map;
    map.images.emplace_back();
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty() || text[0] == '#') {
            continue;
        }
        if (text.size() >= 5 && text[1] == ' ' && text[2] == '=' && text[3] == ' ') {
            const char key = text[0];
            if (map.legend.contains(key)) {
                Fail(line, std::string("pixel character '") + key + "' defined twice");
            }
            LegendEntry entry{ParseColour(text.substr(4), line), 0};
            if (entry.colour) {
                entry.order = static_cast<int>(map.opaqueColours.size());
                map.opaqueColours.push_back(*entry.colour);
            }
            map.legend.emplace(key, entry);
        } else if (text.rfind("bits ", 0) == 0) {
            const std::string value = text.substr(5);
            if (value != "1" && value != "4" && value != "8" && value != "24" && value != "32") {
                Fail(line, "bits must be 1, 4, 8, 24 or 32");
            }
            map.images.back().bits = std::stoi(value);
        } else if (text == "image") {
            if (!map.images.back().rows.empty()) {
                map.images.emplace_back();
            }
        } else {
            Image& image = map.images.back();
            if (text.find(' ') != std::string::npos) {
                Fail(line, "a pixel row holds no blanks");
            }
            if (image.rows.empty()) {
                image.firstLine = line;
            } else if (text.size() != image.rows.front().size()) {
                Fail(line, "row length differs from the first row of the image");
            }
            image.rows.push_back(text);
        }
    }
    return map;
}

class Writer {
  public:
    void U8(unsigned v) { bytes_.push_back(static_cast<char>(v & 0xFF)); }
    void U16(unsigned v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Append(const std::string& more) { bytes_ += more; }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

std::size_t RowBytes(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

std::vector<Rgb> PaletteOf(const Map& map, const Image& image) {
    if (image.bits == 4) {
        std::vector<Rgb> palette;
        palette.reserve(kStandardPalette.size());
        for (const auto& named : kStandardPalette) {
            palette.push_back(named.rgb);
        }
        return palette;
    }
    if (image.bits > 8) {
        return {};
    }
    const std::size_t size = std::size_t{1} << image.bits;
    if (map.opaqueColours.size() > size) {
        Fail(image.firstLine,
             "more colours in the legend than " + std::to_string(image.bits) + " bits can index");
    }
    std::vector<Rgb> palette = map.opaqueColours;
    palette.resize(size, 0);
    return palette;
}

int IndexOf(const std::vector<Rgb>& palette, const Image& image, Rgb colour, int line) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour) {
            return static_cast<int>(i);
        }
    }
    Fail(line, image.bits == 4 ? "a 4-bit icon takes only the 16 standard colours"
                               : "colour missing from the palette");
}

// One icon image: BITMAPINFOHEADER (doubled height), palette, colour rows and AND-mask rows,
// both bottom row first.
std::string EncodeImage(const Map& map, const Image& image) {
    const int width = static_cast<int>(image.rows.front().size());
    const int height = static_cast<int>(image.rows.size());
    const std::vector<Rgb> palette = PaletteOf(map, image);
    const std::size_t colourStride = RowBytes(width, image.bits);
    const std::size_t maskStride = RowBytes(width, 1);

    Writer out;
    out.U32(40);
    out.U32(width);
    out.U32(2 * height);
    out.U16(1);
    out.U16(image.bits);
    out.U32(0);
    out.U32(static_cast<std::uint32_t>((colourStride + maskStride) * height));
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    for (Rgb rgb : palette) {
        out.U8(rgb);
        out.U8(rgb >> 8);
        out.U8(rgb >> 16);
        out.U8(0);
    }

    std::string colourBits;
    std::string maskBits;
    for (int y = height - 1; y >= 0; --y) {
        const int line = image.firstLine + y;
        std::string colourRow(colourStride, '\0');
        std::string maskRow(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            const char key = image.rows[y][x];
            const auto found = map.legend.find(key);
            if (found == map.legend.end()) {
                Fail(line, std::string("pixel character '") + key + "' is not in the legend");
            }
            const std::optional<Rgb> colour = found->second.colour;
            if (!colour) {
                maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
            }
            const Rgb rgb = colour.value_or(0);
            if (image.bits <= 8) {
                const int index = colour ? IndexOf(palette, image, rgb, line) : 0;
                const std::size_t bit = static_cast<std::size_t>(x) * image.bits;
                const int shift = 8 - image.bits - static_cast<int>(bit % 8);
                colourRow[bit / 8] = static_cast<char>(colourRow[bit / 8] | (index << shift));
            } else {
                const std::size_t at = static_cast<std::size_t>(x) * (image.bits / 8);
                colourRow[at] = static_cast<char>(rgb & 0xFF);
                colourRow[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
                colourRow[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
                if (image.bits == 32) {
                    colourRow[at + 3] = static_cast<char>(colour ? 0xFF : 0);
                }
            }
        }
        colourBits += colourRow;
        maskBits += maskRow;
    }
    out.Append(colourBits);
    out.Append(maskBits);
    return out.Bytes();
}

std::string EncodeIco(const Map& map) {
    std::vector<const Image*> images;
    for (const auto& image : map.images) {
        if (!image.rows.empty()) {
            images.push_back(&image);
        }
    }
    if (images.empty()) {
        throw Failure("the map has no pixel rows");
    }
    std::vector<std::string> encoded;
    for (const Image* image : images) {
        const std::size_t width = image->rows.front().size();
        if (width > 256 || image->rows.size() > 256) {
            Fail(image->firstLine, "an icon image is at most 256 x 256");
        }
        encoded.push_back(EncodeImage(map, *image));
    }

    Writer out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image& image = *images[i];
        const unsigned width = static_cast<unsigned>(image.rows.front().size());
        const unsigned height = static_cast<unsigned>(image.rows.size());
        out.U8(width == 256 ? 0 : width);
        out.U8(height == 256 ? 0 : height);
        out.U8(image.bits < 8 ? 1u << image.bits : 0);
        out.U8(0);
        out.U16(1);
        out.U16(image.bits);
        out.U32(static_cast<std::uint32_t>(encoded[i].size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    for (const auto& bytes : encoded) {
        out.Append(bytes);
    }
    return out.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: icongen <map.icon.txt> <out.ico>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "icongen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string ico;
    try {
        ico = EncodeIco(ReadMap(in));
    } catch (const Failure& failure) {
        std::cerr << argv[1] << ": " << failure.Message() << "\n";
        return 1;
    }
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(ico.data(), static_cast<std::streamsize>(ico.size()));
        if (!out.flush()) {
            std::cerr << "icongen: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "icongen: cannot replace " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
