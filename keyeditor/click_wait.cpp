/*
 * Holds each click in a single-shot timer. A new click acts on the held one first, a double click
 * stops the timer, and fire stops it before acting.
 */
#include "keyeditor/click_wait.h"

namespace zd30::keyeditor {

ClickWait::ClickWait(int wait_ms, std::function<void(int command)> act) : act_(std::move(act)) {
    timer_.setSingleShot(true);
    timer_.setInterval(wait_ms);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void ClickWait::click(int command) {
    if (timer_.isActive()) fire();
    command_ = command;
    timer_.start();
}

void ClickWait::double_click() { timer_.stop(); }

void ClickWait::fire() {
    timer_.stop();
    act_(command_);
}

}  // namespace zd30::keyeditor
