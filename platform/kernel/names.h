// Names that the system compares without regard to ASCII case: classes, modules,
// registered messages, window titles, providers.
#pragma once

#include <string>

namespace plat::kernel {

bool NamesEqual(const std::string& a, const std::string& b);

}  // namespace plat::kernel
