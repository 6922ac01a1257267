// Keyboard capture on X11: an active keyboard grab on the root window from
// the library's own XCB connection. A thread of its own reads the key events,
// turns each into a low-level event and hands it to KeyBoardProc. While the
// grab holds, no other X client receives a key.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "hwi/capture_state.h"
#include "platform/messages/messages.h"

struct xcb_connection_t;

namespace zd30 {

class X11Capture final : public CaptureSource {
public:
    // Connects to the display of DISPLAY and grabs the keyboard for `target`.
    // Nothing (and `error` says why) when there is no display or another
    // client holds the keyboard.
    static std::unique_ptr<X11Capture> start(HWND target, std::string& error);

    // Releases the grab and closes the connection.
    ~X11Capture() override;

    X11Capture(const X11Capture&) = delete;
    X11Capture& operator=(const X11Capture&) = delete;

private:
    X11Capture(xcb_connection_t* connection, HWND target, int wake_fd);

    // Reads key events until stop(), until `target` stops being a message
    // target or until the display goes away; releases the grab at the end.
    void run();

    xcb_connection_t* connection_;
    HWND target_;
    int wake_fd_;  // an eventfd: written to stop the thread
    std::thread thread_;
};

}  // namespace zd30
