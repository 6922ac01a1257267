// Keyboard capture entry points. The capture itself arrives with a later
// change of this library; until then these report honestly that nothing is
// captured.
#include "hwi/CZD30HWI.h"

bool InstallHook(HWND /*window*/) { return false; }

void UninstallHook() {}

LRESULT KeyBoardProc(int /*code*/, WPARAM /*message*/, LPARAM /*event*/) { return 0; }
