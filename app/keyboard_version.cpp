#include "app/keyboard_version.h"

#include <array>

#include "hwi/CZD30HWI.h"

namespace zd30::app {
namespace {

// The version reply is at most 62 wide characters; the buffer leaves room.
constexpr std::size_t kVersionBufferSize = 64;

}  // namespace

bool read_keyboard_version(CZD30HWI& device, std::wstring& version) {
    std::array<wchar_t, kVersionBufferSize> buffer{};
    if (!device.ReadKeyboardVersion(buffer.data())) return false;
    buffer.back() = L'\0';
    version = buffer.data();
    return true;
}

}  // namespace zd30::app
