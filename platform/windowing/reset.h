// Each part of the window manager forgets its state; the area's ResetArea calls them all.
#pragma once

namespace plat::windowing {

void ResetWindowTable();
void ResetClasses();
void ResetWindows();
void ResetMessages();
void ResetTimers();
void ResetFramePacing();
void ResetInput();
void ResetInputFocus();
void ResetSystem();
void ResetScreen();
void ResetTestPump();

}  // namespace plat::windowing
