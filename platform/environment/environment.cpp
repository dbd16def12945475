#include "environment/environment.h"

#include <cstdlib>

namespace plat::environment {

const char* NameOf(Variable variable) {
    switch (variable) {
        case Variable::Video:
            return "SAVER_VIDEO";
        case Variable::Screen:
            return "SAVER_SCREEN";
        case Variable::Desktop:
            return "SAVER_DESKTOP";
        case Variable::RunMs:
            return "SAVER_RUN_MS";
        case Variable::Snapshot:
            return "SAVER_SNAPSHOT";
        case Variable::Time:
            return "SAVER_TIME";
        case Variable::Preview:
            return "SAVER_PREVIEW";
        case Variable::Platform:
            return "SAVER_PLATFORM";
        case Variable::CodePage:
            return "SAVER_CODEPAGE";
        case Variable::WinDir:
            return "SAVER_WINDIR";
        case Variable::Display:
            return "DISPLAY";
        case Variable::WaylandDisplay:
            return "WAYLAND_DISPLAY";
        case Variable::RuntimeDir:
            return "XDG_RUNTIME_DIR";
        case Variable::ConfigHome:
            return "XDG_CONFIG_HOME";
        case Variable::Home:
            return "HOME";
        case Variable::PresentStats:
            return "PLATFORM_PRESENT_STATS";
    }
    return "";
}

const char* Value(Variable variable) {
    return std::getenv(NameOf(variable));
}

}  // namespace plat::environment
