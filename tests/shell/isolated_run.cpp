/*
 * Forks a child process to run a scenario and carries its outcome back: the result through the
 * exit status, the noted lines through a pipe. The pipe end and the folder pointer are set in the
 * child just before the scenario starts, so noting a line and asking for the folder work only
 * there. The parent reads until end of file, reaps the child and then splits the text at newlines.
 */
#include "isolated_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "temporary_folder.h"

static int noteFd = -1;
static const std::string* runFolder = nullptr;

const std::string& RunFolder() {
    return *runFolder;
}

void Note(const std::string& line) {
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(noteFd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

IsolatedRun RunIsolated(const std::function<int()>& scenario) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::abort();
    }
    const support::TemporaryFolder folder("shell-run");
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        noteFd = fds[1];
        runFolder = &folder.Path();
        const int code = scenario();
        // _exit runs no destructors, so the child leaves the folder to the parent.
        _exit(code & 0xFF);
    }
    // With this end still open in the parent, the read loop would never see end of file.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    IsolatedRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        run.notes.push_back(text.substr(start, end - start));
    }
    return run;
}

bool HasNote(const IsolatedRun& run, const std::string& line) {
    return CountNotes(run, line) > 0;
}

int CountNotes(const IsolatedRun& run, const std::string& line) {
    return static_cast<int>(std::count(run.notes.begin(), run.notes.end(), line));
}
