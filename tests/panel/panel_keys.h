// The panel's keys in control.ini as the bytes that the file holds (code page 932).
#pragma once

#include <string>

namespace panel_test {

inline const std::string kCellSizeKey = "\x83\x54\x83\x43\x83\x59";            // "size"
inline const std::string kFlipPeriodKey = "\x83\x58\x83\x73\x81\x5B\x83\x68";  // "speed"

// The text of control.ini with both keys in the section with the empty name.
inline std::string PanelIni(const std::string& cellSize, const std::string& flipPeriod) {
    return "[]\r\n" + kCellSizeKey + "=" + cellSize + "\r\n" + kFlipPeriodKey + "=" + flipPeriod +
           "\r\n";
}

}  // namespace panel_test
