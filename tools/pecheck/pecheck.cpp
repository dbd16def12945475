// Checks that a file is a 32-bit GUI program for i386: pecheck <file.exe>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "pe_image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pecheck <file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read (has the windows preset been built?)\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto headers = tools::pe::ReadPeHeaders(bytes);
    if (!headers) {
        std::cerr << argv[1] << ": not a PE file\n";
        return 1;
    }
    const std::string problems = tools::pe::ProblemsOfGuiProgram(*headers);
    if (!problems.empty()) {
        std::cerr << argv[1] << ": " << problems << "\n";
        return 1;
    }
    std::cout << argv[1] << ": PE32 GUI program for i386\n";
    return 0;
}
