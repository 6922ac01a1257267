// Keyboard capture entry points. There is no capture on this system, and
// they say so: nothing is captured and InstallHook returns false.
#include "hwi/CZD30HWI.h"

bool InstallHook(HWND /*window*/) { return false; }

void UninstallHook() {}

LRESULT KeyBoardProc(int /*code*/, WPARAM /*message*/, LPARAM /*event*/) { return 0; }
