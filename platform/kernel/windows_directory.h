// The folder that stands for the Windows directory (control.ini, registry.reg):
// $SAVER_WINDIR, else $XDG_CONFIG_HOME/savers (when absolute), else ~/.config/savers with
// the home folder from $HOME or the user's account. No trailing slash.
#pragma once

#include <string>

namespace plat::kernel {

std::string WindowsDirectory();

}  // namespace plat::kernel
