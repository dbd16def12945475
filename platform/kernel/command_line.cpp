#include "kernel/command_line.h"

#include "kernel/reset.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

std::string& Line() {
    static std::string line = "program";
    return line;
}

std::string QuoteArgument(const std::string& arg) {
    bool needsQuotes = arg.empty() || arg.find_first_of(" \t\n\v") != std::string::npos;
    std::string out;
    if (needsQuotes) {
        out += '"';
    }
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(needsQuotes ? backslashes * 2 : backslashes, '\\');
    if (needsQuotes) {
        out += '"';
    }
    return out;
}

}  // namespace

std::string QuoteCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != 0) {
            line += ' ';
        }
        line += QuoteArgument(args[i]);
    }
    return line;
}

void SetCommandLineFromArgs(const std::vector<std::string>& args) {
    Line() = QuoteCommandLine(args);
}

const char* CommandTail() {
    const char* p = Line().c_str();
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') {
            ++p;
        }
        if (*p == '"') {
            ++p;
        }
    } else {
        while (static_cast<unsigned char>(*p) > ' ') {
            ++p;
        }
    }
    while (*p != '\0' && static_cast<unsigned char>(*p) <= ' ') {
        ++p;
    }
    return p;
}

void ResetCommandLine() {
    Line() = "program";
}

}  // namespace plat::kernel

LPSTR WINAPI GetCommandLineA() {
    return plat::kernel::Line().data();
}
