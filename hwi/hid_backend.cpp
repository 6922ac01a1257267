/*
 * Chooses the HID backend and the read timeout from the environment, and gives HidConnection its
 * default delivery check.
 */
#include "hwi/hid_backend.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "hwi/hid_hidraw.h"
#include "hwi/hid_socket_dir.h"

namespace zd30 {

namespace {
constexpr int kDefaultReadTimeoutMs = 3000;
}

HidConnection::~HidConnection() = default;
HidBackend::~HidBackend() = default;

// The timeout is unused: writes count as delivered, so only the lost flag matters.
bool HidConnection::confirm_delivery(int /*timeout_ms*/) { return !lost(); }

std::shared_ptr<HidBackend> select_hid_backend() {
    const char* dir = std::getenv("ZD30_HID_DIR");
    if (dir != nullptr && *dir != '\0') return std::make_shared<SocketDirBackend>(dir);
    return std::make_shared<HidrawBackend>("/");
}

int hid_read_timeout_ms() {
    const char* text = std::getenv("ZD30_HID_READ_TIMEOUT_MS");
    if (text == nullptr) return kDefaultReadTimeoutMs;
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    // The whole text must parse: "250ms", "", "-5" and "0" all give 3000.
    if (ec != std::errc() || ptr != end || value <= 0) return kDefaultReadTimeoutMs;
    return value;
}

}  // namespace zd30
