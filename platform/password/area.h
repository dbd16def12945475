// The password services' entry in the layer's start (see platform/README.md).
#pragma once

namespace plat::password {

// Makes "PASSWORD.CPL" (VerifyScreenSavePwd) and "MPR.DLL" (PwdChangePasswordA) modules that
// LoadLibraryA finds, as the system's are in every process.
void InitArea();

}  // namespace plat::password
