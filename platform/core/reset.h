// Each part of the core forgets its state; the core's ResetArea calls them all.
#pragma once

namespace plat::core {

void ResetWindowTable();
void ResetClasses();
void ResetWindows();
void ResetMessages();
void ResetTimers();
void ResetClock();
void ResetInput();
void ResetInputFocus();
void ResetModules();
void ResetSystem();
void ResetCommandLine();
void ResetScreen();
void ResetOldFiles();
void ResetTestPump();

}  // namespace plat::core
