#pragma once
// Reading the keyboard's version text through the device object, into a
// buffer with room for the longest reply (62 wide characters).

#include <string>

class CZD30HWI;

namespace zd30::app {

// False when the keyboard does not answer; `version` is then unchanged.
bool read_keyboard_version(CZD30HWI& device, std::wstring& version);

}  // namespace zd30::app
