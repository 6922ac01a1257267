#pragma once
// DevicePort over the program's one CZD30HWI.

#include "hwi/CZD30HWI.h"
#include "jobs/device_port.h"

namespace zd30::jobs {

class HwiDevicePort final : public DevicePort {
public:
    // Forwards every call to `device`, which must outlive the port.
    explicit HwiDevicePort(CZD30HWI& device) : device_(device) {}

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
    CZD30HWI& device_;
};

}  // namespace zd30::jobs
