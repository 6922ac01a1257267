/*
 * Finds hidraw nodes under a chosen root, gives each a Windows-form device path built from sysfs
 * data, and opens nodes as HID connections. enumerate walks ROOT/sys/class/hidraw in numeric order
 * of the hidrawN names. For each entry it reads the HID_ID line of the device's uevent and the
 * bInterfaceNumber of the parent USB interface, and pairs the path built from them with
 * ROOT/dev/hidrawN. open hands that node to HidrawConnection, which takes an exclusive lock and
 * adds report id 0 in front of each report it reads.
 */
#include "hwi/hid_hidraw.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "hwi/fd_io.h"
#include "hwi/report_codes.h"

namespace zd30 {

namespace {

namespace fs = std::filesystem;

class HidrawConnection : public HidConnection {
public:
    // A failed open leaves fd_ negative, so every transfer fails. A failed lock closes the
    // descriptor and sets occupied_, which tells a node held by another program apart from one
    // that could not be opened.
    explicit HidrawConnection(const std::string& node)
        : fd_(::open(node.c_str(), O_RDWR | O_CLOEXEC)) {
        if (fd_ >= 0 && !try_lock_exclusive(fd_)) {
            close_fd(fd_);
            occupied_ = true;
        }
    }
    ~HidrawConnection() override { close_fd(fd_); }

    bool occupied() const override { return occupied_; }

    // A hidraw write returns once the device took the report (or failed).
    bool write_report(const unsigned char* report, std::size_t length) override {
        if (fd_ < 0) return false;
        // A short write fails without marking the connection lost; only errors accepted by
        // is_lost_connection_error do that.
        const ssize_t n = ::write(fd_, report, length);
        if (n == static_cast<ssize_t>(length)) return true;
        if (n < 0 && is_lost_connection_error(errno)) mark_lost();
        return false;
    }

    long read_report(unsigned char* buffer, std::size_t capacity, int timeout_ms) override {
        // Reading into buffer + 1 keeps byte 0 free for the report id, so at least 2 bytes are
        // needed. With capacity 65, up to 64 data bytes are read and 65 is returned.
        if (capacity < 2 || !wait_readable(fd_, timeout_ms)) return -1;
        const ssize_t n = ::read(fd_, buffer + 1, capacity - 1);
        if (n <= 0) {
            // A removed device gives EIO on read and a hang-up on the node.
            if ((n < 0 && is_lost_connection_error(errno)) || hung_up(fd_)) mark_lost();
            return -1;
        }
        buffer[0] = 0;  // unnumbered report: the platform leaves out the id
        return static_cast<long>(n) + 1;
    }

    // Every write was taken when it returned: only the node's state is left
    // to check.
    bool confirm_delivery(int /*timeout_ms*/) override {
        if (fd_ < 0) return false;
        if (hung_up(fd_)) mark_lost();
        return !lost();
    }

private:
    int fd_;
    bool occupied_ = false;
};

struct HidId {
    unsigned vendor = 0;
    unsigned product = 0;
};

// Takes the first HID_ID= line, formatted as hex bus:vendor:product. For example,
// "HID_ID=0003:00001234:00005678" gives vendor 0x1234 and product 0x5678. A malformed HID_ID line
// ends the search with nullopt, and so does an unreadable file.
std::optional<HidId> read_hid_id(const fs::path& uevent) {
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("HID_ID=")) continue;
        unsigned bus = 0, vendor = 0, product = 0;
        if (std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &vendor, &product) != 3)
            return std::nullopt;
        return HidId{vendor, product};
    }
    return std::nullopt;
}

// bInterfaceNumber of the USB interface that holds the HID device.
std::optional<unsigned> read_interface_number(const fs::path& hid_device) {
    std::error_code ec;
    // The device link resolves to the HID device directory, and its parent is the USB interface
    // directory. Its bInterfaceNumber is read as hex, so "0a" gives 10.
    const fs::path device = fs::canonical(hid_device, ec);
    if (ec) return std::nullopt;
    std::ifstream in(device.parent_path() / "bInterfaceNumber");
    unsigned number = 0;
    if (!(in >> std::hex >> number)) return std::nullopt;
    return number;
}

std::optional<unsigned> hidraw_index(const std::string& name) {
    constexpr std::string_view kPrefix = "hidraw";
    // Only "hidraw" followed by one or more digits passes; "hidraw" alone and "hidraw2a" give
    // nullopt.
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return std::nullopt;
    unsigned index = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<unsigned>(c - '0');
    }
    return index;
}

// Vendor 0x1234, product 0x5678, interface 1 and index 3 give
// \\?\hid#vid_1234&pid_5678&mi_01#1&hidraw3&0&0000 followed by kHidInterfaceClassSuffix. The masks
// keep the fields to 4 and 2 hex digits.
std::wstring windows_form_path(const HidId& id, std::optional<unsigned> interface_number,
                               unsigned index) {
    wchar_t text[160];
    wchar_t mi[16] = L"";
    if (interface_number) std::swprintf(mi, 16, L"&mi_%02x", *interface_number & 0xFF);
    std::swprintf(text, 160, L"\\\\?\\hid#vid_%04x&pid_%04x%ls#1&hidraw%u&0&0000",
                  id.vendor & 0xFFFF, id.product & 0xFFFF, mi, index);
    return std::wstring(text) + kHidInterfaceClassSuffix;
}

}  // namespace

HidrawBackend::HidrawBackend(std::string root) : root_(std::move(root)) {}

std::vector<HidInterface> HidrawBackend::enumerate() {
    std::vector<std::pair<unsigned, fs::path>> entries;
    std::error_code ec;
    // The error_code overload means an unlistable directory yields no interfaces instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(fs::path(root_) / "sys/class/hidraw", ec))
        if (auto index = hidraw_index(entry.path().filename().string()))
            entries.emplace_back(*index, entry.path());
    // Sorting on the parsed index gives numeric order, so hidraw10 comes after hidraw2.
    std::sort(entries.begin(), entries.end());
    std::vector<HidInterface> found;
    for (const auto& [index, dir] : entries) {
        // Entries without a usable HID_ID are skipped. A missing interface number only drops the
        // &mi_ part.
        const auto id = read_hid_id(dir / "device/uevent");
        if (!id) continue;
        const auto name = dir.filename().string();
        found.push_back({windows_form_path(*id, read_interface_number(dir / "device"), index),
                         (fs::path(root_) / "dev" / name).string()});
    }
    return found;
}

// A connection is returned even when open or lock fails; callers see this through failing
// transfers or occupied().
std::unique_ptr<HidConnection> HidrawBackend::open(const HidInterface& iface) {
    return std::make_unique<HidrawConnection>(iface.node);
}

}  // namespace zd30
