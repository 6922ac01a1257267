// Inside the library: the window the hook procedure posts to, why the last
// capture could not start, and what every capture source is.
#pragma once

#include <string>

#include "platform/messages/messages.h"

namespace zd30 {

// A running capture: it feeds KeyBoardProc until it is destroyed.
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
};

// Sets the window KeyBoardProc posts to (null: posts go nowhere).
void set_hook_target(HWND target);

// Why the last InstallHook failed; empty after one that succeeded.
std::string last_capture_error();

}  // namespace zd30
