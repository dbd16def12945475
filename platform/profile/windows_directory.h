// Where the layer keeps what Windows keeps in the Windows directory.
#pragma once

#include <filesystem>

namespace plat::profile {

// $SAVER_WINDIR, else $XDG_CONFIG_HOME/savers, else ~/.config/savers. Read
// anew on every call; empty when no home folder can be found.
std::filesystem::path WindowsDirectory();

}  // namespace plat::profile
