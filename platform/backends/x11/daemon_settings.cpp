#include "backends/x11/daemon_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "environment/environment.h"

namespace plat::x11 {
namespace {

constexpr std::string_view kGrabSetting = "grabDesktopImages";

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsOff(std::string_view value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "false" || lower == "off" || lower == "no" || lower == "0";
}

}  // namespace

bool GrabsDesktopImages(std::string_view settings) {
    bool grabs = true;
    bool continued = false;  // the line goes on from one that ended in a backslash
    while (!settings.empty()) {
        const std::size_t end = std::min(settings.find('\n'), settings.size());
        const std::string_view line = Trimmed(settings.substr(0, end));
        settings.remove_prefix(std::min(end + 1, settings.size()));
        const bool startsEntry = !continued;
        continued = !line.empty() && line.back() == '\\';
        if (!startsEntry || line.empty() || line.front() == '#' || line.front() == '!') {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == kGrabSetting) {
            grabs = !IsOff(Trimmed(line.substr(colon + 1)));
        }
    }
    return grabs;
}

bool DaemonGrabsDesktopImages() {
    const char* home = environment::Value(environment::Variable::Home);
    if (home == nullptr || *home == '\0') {
        return true;
    }
    // A regular file only: a pipe or a device there would keep the saver waiting.
    const std::filesystem::path path = std::filesystem::path(home) / ".xscreensaver";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return true;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return GrabsDesktopImages(text.str());
}

}  // namespace plat::x11
