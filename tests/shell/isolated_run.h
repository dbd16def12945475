// Runs a scenario in a child process of its own: the shell keeps
// once-per-process state, so every mode gets a fresh process.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct IsolatedRun {
    int exitCode;  // -1 when the child did not exit by itself
    std::vector<std::string> notes;
};

// The scenario's result is the child's exit status.
IsolatedRun RunIsolated(const std::function<int()>& scenario);

// Inside a scenario: a fresh folder of this run, made and removed by the parent.
const std::string& RunFolder();

// Inside a scenario: records one line for the parent, at once, so that a line
// survives whatever the child does next.
void Note(const std::string& line);

bool HasNote(const IsolatedRun& run, const std::string& line);
int CountNotes(const IsolatedRun& run, const std::string& line);
