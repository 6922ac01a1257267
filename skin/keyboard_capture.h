#pragma once
// The desktop's keyboard capture as the program provides it: the program
// links the hardware library that captures and picks the way that suits the
// desktop it runs on.

#include "platform/messages/messages.h"

class QWidget;

namespace zd30::skin {

class KeyboardCapture {
public:
    virtual ~KeyboardCapture() = default;

    // Starts capturing every key for message target `target` on behalf of
    // `window`, the window that records; false when capture is not possible.
    virtual bool start(QWidget* window, HWND target) = 0;
    // Ends the capture; harmless when none runs.
    virtual void stop() = 0;
    // Whether a capture here takes the desktop's own shortcuts (Super,
    // Alt+Tab, ...) as well as the other keys.
    virtual bool takes_system_shortcuts() = 0;
};

}  // namespace zd30::skin
