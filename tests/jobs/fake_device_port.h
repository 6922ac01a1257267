#pragma once
// An in-process keyboard for the job tests: a table of key configuration
// arrays, a backlight image and counts, a log of calls, switches that make
// chosen calls fail, and a gate that holds a call until released.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "jobs/device_port.h"

namespace zd30::jobs::testing {

class FakeDevicePort : public DevicePort {
public:
    // Key arrays as the library holds them, by (layer, key).
    std::map<std::pair<int, int>, std::vector<int>> stored;
    std::vector<int> light = std::vector<int>(204, 0);
    std::vector<int> counts = std::vector<int>(68, 0);
    std::string firmware;

    // Names of calls that return false.
    std::vector<std::string> failing;

    // Every call in order ("prepare", "set 0 5", "write", ...).
    std::vector<std::string> calls() const;

    // While held, the device operations (those that talk to the keyboard)
    // wait in the call until release().
    void hold();
    void release();
    // Waits until some call is waiting behind hold().
    void wait_until_held_call();
    // The most device operations seen running at once.
    int max_concurrent() const;

    bool prepare() override;
    bool setKeyConfiguration(int layer, int key, int* array, int size) override;
    bool getKeyConfiguration(int layer, int key, int* array, int size) override;
    bool writeKeyConfigurationToDev(HWND window) override;
    bool readKeyDefinationFromDev(HWND window) override;
    bool setKeyboardLightArea(int* values) override;
    bool getKeyboardLightArea(int* values) override;
    bool readKeyLightFromDev() override;
    bool getPressCounterFromDev(int* counts) override;
    bool WriteFirmwareToKeyboard(char* text, int length, HWND window) override;

private:
    // Logs the call, enforces hold(), and gives its result.
    bool enter(const std::string& name, bool exchange);
    void leave();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> calls_;
    bool held_ = false;
    int waiting_ = 0;
    int active_ = 0;
    int max_active_ = 0;
};

}  // namespace zd30::jobs::testing
