// Each part of the core forgets its state; plat::test::Reset calls them all.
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

}  // namespace plat::core
