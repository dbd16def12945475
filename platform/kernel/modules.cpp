// Modules: the program itself and the libraries that the program carries (the test API
// adds them), found by name without regard to case.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/modules.h"
#include "kernel/names.h"
#include "kernel/reset.h"
#include "resources/resource_file.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

constexpr std::uintptr_t kFirstLibraryHandle = 0x10000000;
constexpr std::uintptr_t kLibraryHandleStep = 0x10000;

struct Module {
    std::string name;
    HMODULE handle;
    std::vector<ModuleExport> exports;
    int loadCount;
};

std::vector<Module>& Modules() {
    static std::vector<Module> modules;
    return modules;
}

// The name LoadLibraryA looks for: the file name without its folder, ".DLL" added when it
// has no extension, a trailing dot (which means "no extension") removed.
std::string ModuleFileName(std::string name) {
    auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    if (!name.empty() && name.back() == '.') {
        name.pop_back();
    } else if (name.find('.') == std::string::npos) {
        name += ".DLL";
    }
    return name;
}

Module* FindByName(LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    std::string wanted = ModuleFileName(name);
    for (Module& m : Modules()) {
        if (NamesEqual(m.name, wanted)) {
            return &m;
        }
    }
    return nullptr;
}

Module* FindByHandle(HMODULE handle) {
    for (Module& m : Modules()) {
        if (m.handle == handle) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace

HMODULE AddCarriedModule(const std::string& name, std::vector<ModuleExport> exports, bool loaded) {
    auto& modules = Modules();
    std::string fileName = ModuleFileName(name);
    if (Module* known = FindByName(fileName.c_str())) {
        known->exports = std::move(exports);
        known->loadCount = std::max(known->loadCount, loaded ? 1 : 0);
        return known->handle;
    }
    auto handle =
        reinterpret_cast<HMODULE>(kFirstLibraryHandle + modules.size() * kLibraryHandleStep);
    modules.push_back(Module{fileName, handle, std::move(exports), loaded ? 1 : 0});
    return handle;
}

int ModuleReferences(const std::string& name) {
    Module* m = FindByName(name.c_str());
    return m != nullptr ? m->loadCount : 0;
}

void ResetModules() {
    Modules().clear();
}

}  // namespace plat::kernel

using namespace plat::kernel;

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName == nullptr) {
        return plat::resources::ProgramModule();
    }
    Module* m = FindByName(moduleName);
    if (m == nullptr || m->loadCount == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return m->handle;
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    Module* m = FindByName(fileName);
    if (m == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ++m->loadCount;
    return m->handle;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    Module* m = FindByHandle(module);
    if (m == nullptr || m->loadCount == 0 || procName == nullptr || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    for (const ModuleExport& e : m->exports) {
        if (e.name == procName) {
            return e.address;
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    Module* m = FindByHandle(module);
    if (m == nullptr || m->loadCount == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    --m->loadCount;
    return TRUE;
}
