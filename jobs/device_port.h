#pragma once
// The device operations that the jobs use, as a small interface so that the
// job routines run against the real library object (HwiDevicePort) or an
// in-process fake in tests. Every operation mirrors the CZD30HWI call of the
// same name and returns its result: true when the call succeeded.
//
// Threads: a port is used by one thread at a time; the job runner makes sure
// only one job touches it at once.

#include "platform/messages/messages.h"

namespace zd30::jobs {

class DevicePort {
public:
    virtual ~DevicePort() = default;

    // Empties the library's key definition table.
    virtual bool prepare() = 0;
    // Stores one key definition (layer 0..5, key 1..68) from a key
    // configuration array of `size` ints.
    virtual bool setKeyConfiguration(int layer, int key, int* array, int size) = 0;
    // Writes one key definition into `array` (capacity `size` ints).
    virtual bool getKeyConfiguration(int layer, int key, int* array, int size) = 0;
    // Sends the whole key table, posting WM_JOB_PROGRESS per slot to `window`.
    virtual bool writeKeyConfigurationToDev(HWND window) = 0;
    // Receives the keyboard's key definitions, posting WM_JOB_PROGRESS per record.
    virtual bool readKeyDefinationFromDev(HWND window) = 0;
    // Stores and sends the 204 backlight values.
    virtual bool setKeyboardLightArea(int* values) = 0;
    // Copies the 204 backlight image bytes into `values`.
    virtual bool getKeyboardLightArea(int* values) = 0;
    // Receives the keyboard's backlight into the image.
    virtual bool readKeyLightFromDev() = 0;
    // Receives the press counters and copies the 68 counts into `counts`.
    virtual bool getPressCounterFromDev(int* counts) = 0;
    // Streams a zero-terminated firmware text of `length` characters,
    // posting WM_JOB_PROGRESS (0..150) to `window`.
    virtual bool WriteFirmwareToKeyboard(char* text, int length, HWND window) = 0;
};

}  // namespace zd30::jobs
