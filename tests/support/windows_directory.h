// A fresh Windows directory for one test: SAVER_WINDIR points at an empty temporary folder
// for the life of the object, and control.ini in it can be written and read.
#pragma once

#include <string>

#include "temporary_folder.h"

namespace support {

class TemporaryWindowsDirectory {
  public:
    TemporaryWindowsDirectory();
    ~TemporaryWindowsDirectory();
    TemporaryWindowsDirectory(const TemporaryWindowsDirectory&) = delete;
    TemporaryWindowsDirectory& operator=(const TemporaryWindowsDirectory&) = delete;

    const std::string& Path() const { return folder_.Path(); }
    void WriteControlIni(const std::string& text) const;
    // The file's bytes, or "(missing)" when there is none.
    std::string ReadControlIni() const;

  private:
    TemporaryFolder folder_;
};

}  // namespace support
