// A fresh, empty folder under the system's temporary directory for the life of the object.
// The destructor removes it with all it holds, read-only entries included, so that no run of
// the tests leaves folders behind.
#pragma once

#include <string>

namespace support {

class TemporaryFolder {
  public:
    // The folder's name starts with the prefix; aborts when no folder can be made, since no
    // test can run without it.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace support
