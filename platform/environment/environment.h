// The environment variables that the layer reads, all in this one place: the SAVER_*
// variables of the README's table, the host's own that the layer follows, and the layer's
// own switch for a benchmark.
#pragma once

namespace plat::environment {

enum class Variable {
    Video,       // SAVER_VIDEO: the backend, "wayland", "x11" or "headless"
    Screen,      // SAVER_SCREEN: the headless screen's size, WxH
    Desktop,     // SAVER_DESKTOP: a PNG shown as the desktop picture
    RunMs,       // SAVER_RUN_MS: the headless run's length in virtual milliseconds
    Snapshot,    // SAVER_SNAPSHOT: the PNG the headless screen is written to
    Time,        // SAVER_TIME: the calendar time in seconds at start
    Preview,     // SAVER_PREVIEW: the size WxH of a headless host window with handle 1
    Platform,    // SAVER_PLATFORM: "9x" for the Windows 9x family
    CodePage,    // SAVER_CODEPAGE: the ANSI code page
    WinDir,      // SAVER_WINDIR: the Windows folder
    Display,     // DISPLAY: the X display, when there is one
    WaylandDisplay,  // WAYLAND_DISPLAY: the Wayland compositor's socket, when there is one
    RuntimeDir,      // XDG_RUNTIME_DIR: the user's folder for the session's sockets and locks
    ConfigHome,  // XDG_CONFIG_HOME: the user's configuration folder
    Home,        // HOME: the user's home folder
    // PLATFORM_PRESENT_STATS: when set, the X11 backend counts what its presents send and
    // says it on stderr at the end (for the benchmark; the counting costs time)
    PresentStats,
};

// The variable's name, as it is set in the environment.
const char* NameOf(Variable variable);
// Its value now (read at each call, so that a test may set it first); null when unset.
const char* Value(Variable variable);

}  // namespace plat::environment
