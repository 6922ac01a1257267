// Feeds hostile input reports to the library's report decoders through an
// in-process backend: the key table read, the backlight read, the counter
// read and the version request. The first byte picks the exchanges; the rest
// are the keyboard's reports, 64 data bytes each (the last one shorter).
// Checks that nothing is written outside the caller's buffers, that every
// decoded value stays in range, and that a key definition read from the
// keyboard goes through the key configuration array and back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_backend.h"
#include "hwi/report_codes.h"

namespace {

using zd30::HidBackend;
using zd30::HidConnection;
using zd30::HidInterface;

constexpr const wchar_t* kKeyboardPath =
    L"\\\\?\\hid#vid_0483&pid_5032&mi_01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

// The keyboard's side: accepts every output report and answers each read with
// the next piece of the input. A read that does not wait finds nothing
// waiting, so the pieces answer requests.
struct Stream {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::size_t written = 0;
};

class HostileKeyboard : public HidConnection {
public:
    explicit HostileKeyboard(Stream& stream) : stream_(stream) {}

    bool write_report(const unsigned char* report, std::size_t length) override {
        if (report == nullptr || length != zd30::kReportSize) std::abort();
        ++stream_.written;
        return true;
    }

    long read_report(unsigned char* buffer, std::size_t capacity, int timeout_ms) override {
        if (timeout_ms == 0 || stream_.at >= stream_.size || capacity < 2) return -1;
        const std::size_t n =
            std::min({stream_.size - stream_.at, zd30::kReportDataSize, capacity - 1});
        buffer[0] = 0;
        std::copy_n(stream_.data + stream_.at, n, buffer + 1);
        stream_.at += n;
        return static_cast<long>(n + 1);
    }

private:
    Stream& stream_;
};

class HostileBackend : public HidBackend {
public:
    explicit HostileBackend(Stream& stream) : stream_(stream) {}
    std::vector<HidInterface> enumerate() override { return {{kKeyboardPath, "fuzz"}}; }
    std::unique_ptr<HidConnection> open(const HidInterface&) override {
        return std::make_unique<HostileKeyboard>(stream_);
    }

private:
    Stream& stream_;
};

constexpr int kCanary = 0x5A5A5A5A;
// Large enough for macros of a thousand entries; a longer one gives the
// "does not fit" answer, which is checked too.
constexpr int kArrayInts = 2048;

// Every definition the read stored survives getKeyConfiguration ->
// setKeyConfiguration -> getKeyConfiguration on a second device object.
void check_key_table(CZD30HWI& device, CZD30HWI& mirror) {
    std::vector<int> first(kArrayInts + 1, 0);
    std::vector<int> second(kArrayInts + 1, 0);
    for (int layer = 0; layer < zd30::kLayerCount; ++layer) {
        for (int key = 1; key <= zd30::kKeyCount; ++key) {
            std::fill(first.begin(), first.end(), 0);
            first[kArrayInts] = kCanary;
            const bool got = device.getKeyConfiguration(layer, key, first.data(), kArrayInts);
            if (first[kArrayInts] != kCanary) std::abort();
            if (!got) continue;
            if (!mirror.setKeyConfiguration(layer, key, first.data(), kArrayInts)) std::abort();
            std::fill(second.begin(), second.end(), 0);
            second[kArrayInts] = kCanary;
            if (!mirror.getKeyConfiguration(layer, key, second.data(), kArrayInts)) std::abort();
            if (first != second) std::abort();
        }
    }
}

void check_backlight(CZD30HWI& device) {
    (void)device.readKeyLightFromDev();
    int values[205];
    values[204] = kCanary;
    if (!device.getKeyboardLightArea(values) || values[204] != kCanary) std::abort();
    for (int i = 0; i < 204; ++i)
        if (values[i] < 0 || values[i] > 255) std::abort();
}

void check_counters(CZD30HWI& device) {
    int counts[69];
    counts[68] = kCanary;
    (void)device.getPressCounterFromDev(counts);
    if (counts[68] != kCanary) std::abort();
}

void check_version(CZD30HWI& device) {
    wchar_t text[64];
    std::fill(std::begin(text), std::end(text), L'#');
    if (!device.ReadKeyboardVersion(text)) return;
    if (text[62] != L'#' || text[63] != L'#') std::abort();  // 62 characters at most
    wchar_t* end = std::find(text, text + 62, L'\0');
    if (std::any_of(end, text + 62, [](wchar_t c) { return c != L'\0'; })) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    Stream stream{data + 1, size - 1, 0, 0};
    Stream nothing;
    CZD30HWI device(std::make_shared<HostileBackend>(stream));
    CZD30HWI mirror(std::make_shared<HostileBackend>(nothing));
    if (!device.__createDev() || !mirror.__createDev()) std::abort();
    if (choice & 1) {
        (void)device.readKeyDefinationFromDev(nullptr);
        check_key_table(device, mirror);
        if (!mirror.writeKeyConfigurationToDev(nullptr)) std::abort();
    }
    if (choice & 2) check_backlight(device);
    if (choice & 4) check_counters(device);
    if (choice & 8) check_version(device);
    return 0;
}
