/*
 * Implements DevicePort by passing each call, its arguments and its bool result straight to the
 * wrapped CZD30HWI reference. The port keeps no state of its own and checks nothing, so the job
 * routines, which take any DevicePort, drive this device exactly as the device object itself
 * would.
 */
#include "jobs/hwi_device_port.h"

namespace zd30::jobs {

bool HwiDevicePort::prepare() { return device_.prepare(); }

// The array and its size reach the device unchanged; their length rules are the device's.
bool HwiDevicePort::setKeyConfiguration(int layer, int key, int* array, int size) {
    return device_.setKeyConfiguration(layer, key, array, size);
}

bool HwiDevicePort::getKeyConfiguration(int layer, int key, int* array, int size) {
    return device_.getKeyConfiguration(layer, key, array, size);
}

// The window goes along so the device can post its progress there.
bool HwiDevicePort::writeKeyConfigurationToDev(HWND window) {
    return device_.writeKeyConfigurationToDev(window);
}

bool HwiDevicePort::readKeyDefinationFromDev(HWND window) {
    return device_.readKeyDefinationFromDev(window);
}

bool HwiDevicePort::setKeyboardLightArea(int* values) {
    return device_.setKeyboardLightArea(values);
}

bool HwiDevicePort::getKeyboardLightArea(int* values) {
    return device_.getKeyboardLightArea(values);
}

bool HwiDevicePort::readKeyLightFromDev() { return device_.readKeyLightFromDev(); }

bool HwiDevicePort::getPressCounterFromDev(int* counts) {
    return device_.getPressCounterFromDev(counts);
}

// The caller's text buffer and length are forwarded as given.
bool HwiDevicePort::WriteFirmwareToKeyboard(char* text, int length, HWND window) {
    return device_.WriteFirmwareToKeyboard(text, length, window);
}

}  // namespace zd30::jobs
