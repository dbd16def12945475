// The folder that stands for the Windows directory (control.ini, registry.reg):
// $SAVER_WINDIR, else $XDG_CONFIG_HOME/savers, else ~/.config/savers. No trailing slash.
#pragma once

#include <string>

namespace plat::core {

std::string WindowsDirectory();

}  // namespace plat::core
