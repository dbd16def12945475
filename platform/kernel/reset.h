// Each part of the kernel forgets its state; the kernel's ResetArea calls them all.
#pragma once

namespace plat::kernel {

void ResetClock();
void ResetCommandLine();
void ResetModules();
void ResetOldFiles();
void ResetLastError();
void ResetProcess();

}  // namespace plat::kernel
