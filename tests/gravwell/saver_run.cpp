/*
 * Starts the program as a child process with a controlled environment, waits for it and returns
 * its exit code, and loads a picture from a PNG file.
 */
#include "saver_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "platform/picture.h"

extern char** environ;

namespace gravwell_test {

int RunSaver(const SaverRun& run) {
    std::vector<std::string> texts = {GRAVWELL_PROGRAM};
    texts.insert(texts.end(), run.arguments.begin(), run.arguments.end());
    // These pointers refer into texts, so texts must not grow or change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    // The test's own environment, less the SAVER_ variables and the display.
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // A search from position 0 can match only at the start, so a name such as MY_SAVER_X is
        // kept.
        if (variable.rfind("SAVER_", 0) != 0 && variable.rfind("DISPLAY=", 0) != 0) {
            variables.push_back(variable);
        }
    }
    variables.push_back("SAVER_VIDEO=headless");
    for (const auto& [name, value] : run.environment) {
        variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    // The wait has no time limit. A child ended by a signal gives -1, which no exit code (0 to
    // 255) can equal.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

plat::Picture ReadPicture(const std::string& path) {
    std::string reason;
    return plat::ReadPng(path, reason).value_or(plat::Picture());
}

}  // namespace gravwell_test
