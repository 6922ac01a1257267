// Holds a keyboard capture until it is killed: the other X client of the
// capture tests. Prints "captured" or "failed: <why>" once it knows.
#include <unistd.h>

#include <cstdio>

#include "hwi/CZD30HWI.h"
#include "hwi/capture_state.h"

int main() {
    const HWND target = register_message_target([](UINT, WPARAM, LPARAM) {});
    if (!InstallHook(target)) {
        std::printf("failed: %s\n", zd30::last_capture_error().c_str());
        return 1;
    }
    std::printf("captured\n");
    std::fflush(stdout);
    for (;;) pause();
}
