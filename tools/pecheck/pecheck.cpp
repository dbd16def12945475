// Checks a program of the Windows build.
//   pecheck <file>                           a 32-bit GUI program for i386
//   pecheck --saver <name> <version> <file>  besides, the Windows program of that saver: its
//       version record, string 1 and manifest, no debug sections or symbols, and the debug
//       file that it names, beside it, with the debug sections.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "pe_image.h"
#include "saver_program.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The debug file that the program names must lie beside it and hold its debug sections.
std::string ProblemsOfDebugFile(const std::filesystem::path& program,
                                const std::vector<std::uint8_t>& bytes,
                                const tools::pe::PeImage& image) {
    const auto link = tools::pe::DebugLinkOf(bytes, image);
    if (!link) {
        return "no .gnu_debuglink names the debug file; ";
    }
    const auto path = program.parent_path() / *link;
    bool ok = false;
    const auto debugBytes = ReadFile(path, &ok);
    const auto debugImage = ok ? tools::pe::ReadPeImage(debugBytes) : std::nullopt;
    if (!debugImage) {
        return "the debug file " + path.string() + " cannot be read; ";
    }
    for (const auto& section : debugImage->sections) {
        if (section.name == ".debug_info") {
            return "";
        }
    }
    return "the debug file " + path.string() + " has no .debug_info; ";
}

}  // namespace

int main(int argc, char** argv) {
    const bool saver = argc == 5 && std::string(argv[1]) == "--saver";
    if (argc != 2 && !saver) {
        std::cerr << "usage: pecheck [--saver <name> <version>] <file>\n";
        return 2;
    }
    const std::filesystem::path path = argv[argc - 1];
    bool ok = false;
    const std::vector<std::uint8_t> bytes = ReadFile(path, &ok);
    if (!ok) {
        std::cerr << path.string() << ": cannot be read (has the windows preset been built?)\n";
        return 1;
    }
    const auto image = tools::pe::ReadPeImage(bytes);
    if (!image) {
        std::cerr << path.string() << ": not a PE file\n";
        return 1;
    }
    std::string problems = tools::pe::ProblemsOfGuiProgram(image->headers);
    if (saver) {
        problems = tools::pe::ProblemsOfSaverProgram(bytes, *image, argv[2], argv[3]) +
                   ProblemsOfDebugFile(path, bytes, *image);
    }
    if (!problems.empty()) {
        std::cerr << path.string() << ": " << problems << "\n";
        return 1;
    }
    std::cout << path.string() << ": PE32 GUI program for i386"
              << (saver ? ", the saver " + std::string(argv[2]) + " " + argv[3] +
                              " named to the system, without debug sections"
                        : std::string())
              << "\n";
    return 0;
}
