#include "host/command_arguments.h"

#include <cstddef>

std::vector<std::string> SplitCommandTail(const char* tail) {
    std::vector<std::string> arguments;
    const char* p = tail;
    for (;;) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == '\0') {
            return arguments;
        }
        std::string argument;
        bool quoted = false;
        while (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
            std::size_t backslashes = 0;
            while (*p == '\\') {
                ++backslashes;
                ++p;
            }
            if (*p == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else {
                    quoted = !quoted;
                }
                ++p;
            } else {
                argument.append(backslashes, '\\');
                if (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
                    argument += *p++;
                }
            }
        }
        arguments.push_back(argument);
    }
}
