// Inside the library: the window the hook procedure posts to, and why the
// last capture could not start.
#pragma once

#include <string>

#include "platform/messages/messages.h"

namespace zd30 {

// Sets the window KeyBoardProc posts to (null: posts go nowhere).
void set_hook_target(HWND target);

// Why the last InstallHook failed; empty after one that succeeded.
std::string last_capture_error();

}  // namespace zd30
