// The modules that the program carries besides itself (the password services, the tests' own).
#pragma once

#include <string>
#include <vector>

#include "w32/kernel.h"

namespace plat::kernel {

struct ModuleExport {
    std::string name;  // exported names compare with case, as GetProcAddress does
    FARPROC address;
};

HMODULE AddCarriedModule(const std::string& name, std::vector<ModuleExport> exports, bool loaded);
int ModuleReferences(const std::string& name);

}  // namespace plat::kernel
