#pragma once
// The wait for a possible double click before a released click is acted on:
// a click is held for a moment and dropped when a double click arrives in
// that time, so a double click acts once, on its second release. A timer,
// never a busy loop: the window keeps handling its messages meanwhile.

#include <QTimer>
#include <functional>

namespace zd30::keyeditor {

class ClickWait {
public:
    // `act` receives the command of every click that survives the wait.
    ClickWait(int wait_ms, std::function<void(int command)> act);

    // A click released on `command`: held for the wait. A click that is
    // still held is acted on first.
    void click(int command);
    // A double click: the held click is dropped.
    void double_click();
    // Whether a click is held.
    bool pending() const { return timer_.isActive(); }
    void set_wait_ms(int wait_ms) { timer_.setInterval(wait_ms); }

private:
    void fire();

    QTimer timer_;
    std::function<void(int)> act_;
    int command_ = -1;
};

}  // namespace zd30::keyeditor
