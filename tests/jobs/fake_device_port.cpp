/*
 * Implements the test keyboard's calls, each wrapped between enter() and leave() under one mutex.
 * enter() logs the call name, counts it as active and keeps the peak, and, for calls marked as
 * exchanges, blocks while hold() is in force until release() clears it. A call returns false when
 * the first word of its logged name is listed in failing, so "set 0 5" fails when failing holds
 * "set". Key arrays live in stored by (layer, key), the backlight in light and the press counts in
 * counts. Exchange calls that take a window post a fixed progress value to it.
 */
#include "fake_device_port.h"

#include <algorithm>

namespace zd30::jobs::testing {

std::vector<std::string> FakeDevicePort::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeDevicePort::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void FakeDevicePort::release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
}

// Returns once waiting_ is positive. enter() raises it and notifies before it blocks, so a test
// knows a call really sits behind hold() before going on.
void FakeDevicePort::wait_until_held_call() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
}

int FakeDevicePort::max_concurrent() const {
    std::lock_guard lock(mutex_);
    return max_active_;
}

bool FakeDevicePort::enter(const std::string& name, bool exchange) {
    std::unique_lock lock(mutex_);
    calls_.push_back(name);
    ++active_;
    // Calls count as active from enter() to leave(), including those waiting at the gate, so two
    // calls held at once give a peak of 2.
    max_active_ = std::max(max_active_, active_);
    // Only exchange calls wait; local calls such as "set", "get" and "prepare" pass even while
    // held.
    if (exchange && held_) {
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        --waiting_;
    }
    // "set 0 5" gives the verb "set". For a name without a space, find() returns npos and substr
    // keeps the whole name.
    const std::string verb = name.substr(0, name.find(' '));
    return std::find(failing.begin(), failing.end(), verb) == failing.end();
}

void FakeDevicePort::leave() {
    std::lock_guard lock(mutex_);
    --active_;
}

bool FakeDevicePort::prepare() {
    const bool ok = enter("prepare", false);
    stored.clear();
    leave();
    return ok;
}

bool FakeDevicePort::setKeyConfiguration(int layer, int key, int* array, int size) {
    const bool ok = enter("set " + std::to_string(layer) + " " + std::to_string(key), false);
    // The array is kept only when the call succeeds, so a failing "set" leaves the table as it
    // was.
    if (ok) stored[{layer, key}] = std::vector<int>(array, array + size);
    leave();
    return ok;
}

bool FakeDevicePort::getKeyConfiguration(int layer, int key, int* array, int size) {
    const bool ok = enter("get", false);
    auto it = stored.find({layer, key});
    // A key with no stored array reads back as {0, 0}. The copy stops at the shorter of the stored
    // array and size, so the rest of the caller's buffer is untouched.
    const std::vector<int> empty{0, 0};
    const std::vector<int>& data = it == stored.end() ? empty : it->second;
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), size), array);
    leave();
    return ok;
}

bool FakeDevicePort::writeKeyConfigurationToDev(HWND window) {
    const bool ok = enter("write", true);
    PostMessage(window, WM_JOB_PROGRESS, 407, 0);
    leave();
    return ok;
}

bool FakeDevicePort::readKeyDefinationFromDev(HWND window) {
    const bool ok = enter("read", true);
    PostMessage(window, WM_JOB_PROGRESS, 407, 0);
    leave();
    return ok;
}

bool FakeDevicePort::setKeyboardLightArea(int* values) {
    const bool ok = enter("light-write", true);
    light.assign(values, values + 204);
    leave();
    return ok;
}

bool FakeDevicePort::getKeyboardLightArea(int* values) {
    const bool ok = enter("light-get", false);
    std::copy(light.begin(), light.end(), values);
    leave();
    return ok;
}

bool FakeDevicePort::readKeyLightFromDev() {
    const bool ok = enter("light-read", true);
    leave();
    return ok;
}

bool FakeDevicePort::getPressCounterFromDev(int* out) {
    const bool ok = enter("counters", true);
    std::copy(counts.begin(), counts.end(), out);
    leave();
    return ok;
}

bool FakeDevicePort::WriteFirmwareToKeyboard(char* text, int length, HWND window) {
    const bool ok = enter("firmware", true);
    // The firmware text is kept only on success, but the progress message is posted either way.
    if (ok) firmware.assign(text, static_cast<std::size_t>(length));
    PostMessage(window, WM_JOB_PROGRESS, 150, 0);
    leave();
    return ok;
}

}  // namespace zd30::jobs::testing
