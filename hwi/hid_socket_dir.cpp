#include "hwi/hid_socket_dir.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hwi/fd_io.h"
#include "hwi/report_codes.h"
#include "platform/encoding/unicode_codecs.h"

namespace zd30 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPathSuffix = ".path";
constexpr std::string_view kSocketSuffix = ".sock";
// How often a delivery check looks at the queue between wake-ups (a hang-up
// wakes it at once).
constexpr int kDeliveryCheckSliceMs = 2;

class SocketConnection : public HidConnection {
public:
    // Locks lock_file (the interface's .path file) first and connects only
    // when the lock is had, so a program that finds the keyboard held never
    // reaches the device.
    SocketConnection(const std::string& socket_path, const std::string& lock_file)
        : lock_fd_(::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (lock_fd_ < 0) return;  // the interface went away
        if (!try_lock_exclusive(lock_fd_)) {
            close_fd(lock_fd_);
            occupied_ = true;
            return;
        }
        connect_to(socket_path);
    }
    ~SocketConnection() override {
        close_fd(fd_);
        close_fd(lock_fd_);
    }

    bool occupied() const override { return occupied_; }

    bool write_report(const unsigned char* report, std::size_t length) override {
        if (fd_ < 0 || length != kReportSize) return false;
        const ssize_t n = ::send(fd_, report, length, MSG_NOSIGNAL);
        if (n == static_cast<ssize_t>(length)) return true;
        if (n < 0 && is_lost_connection_error(errno)) mark_lost();
        return false;
    }

    long read_report(unsigned char* buffer, std::size_t capacity, int timeout_ms) override {
        if (!wait_readable(fd_, timeout_ms)) return -1;
        const ssize_t n = ::recv(fd_, buffer, capacity, MSG_DONTWAIT);
        if (n > 0) return static_cast<long>(n);
        // 0: the device closed the connection (after every report it sent).
        if (n == 0 || is_lost_connection_error(errno)) mark_lost();
        return -1;
    }

    // A sent report waits in the socket until the device reads it, so a
    // send succeeds even when the device closes before it gets there. The
    // check waits until the queue is empty: the device read everything, or
    // it closed and its unread reports were dropped. Closing marks the
    // connection hung up before it drops what was unread, so a queue
    // emptied that way is always seen as a hang-up.
    bool confirm_delivery(int timeout_ms) override {
        if (fd_ < 0) return false;
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            int queued = 0;
            const bool measured = ::ioctl(fd_, SIOCOUTQ, &queued) == 0;
            if (hung_up(fd_)) {
                mark_lost();
                return false;
            }
            if (!measured) return !lost();  // no queue to look at: the hang-up check is all
            if (queued == 0) return true;
            if (Clock::now() >= deadline) return false;  // the device stopped taking reports
            pollfd p{fd_, 0, 0};                         // wakes on a hang-up
            ::poll(&p, 1, kDeliveryCheckSliceMs);
        }
    }

private:
    void connect_to(const std::string& socket_path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (socket_path.size() >= sizeof(addr.sun_path)) return;
        std::memcpy(addr.sun_path, socket_path.c_str(), socket_path.size() + 1);
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) close_fd(fd_);
    }

    int fd_ = -1;
    int lock_fd_;
    bool occupied_ = false;
};

std::string read_whole_file(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

std::wstring trim_trailing_space(std::wstring text) {
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t' || text.back() == L'\r' ||
                             text.back() == L'\n' || text.back() == L'\v' || text.back() == L'\f'))
        text.pop_back();
    return text;
}

}  // namespace

SocketDirBackend::SocketDirBackend(std::string dir) : dir_(std::move(dir)) {}

std::vector<HidInterface> SocketDirBackend::enumerate() {
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > kPathSuffix.size() && name.ends_with(kPathSuffix))
            stems.push_back(name.substr(0, name.size() - kPathSuffix.size()));
    }
    std::sort(stems.begin(), stems.end());  // byte order
    std::vector<HidInterface> found;
    for (const auto& stem : stems) {
        bool ok = false;
        const std::string text =
            read_whole_file(fs::path(dir_) / (stem + std::string(kPathSuffix)), ok);
        if (!ok) continue;
        found.push_back({trim_trailing_space(encoding::from_utf8(text)),
                         (fs::path(dir_) / (stem + std::string(kSocketSuffix))).string()});
    }
    return found;
}

std::unique_ptr<HidConnection> SocketDirBackend::open(const HidInterface& iface) {
    std::string lock_file = iface.node;
    if (lock_file.ends_with(kSocketSuffix))
        lock_file.resize(lock_file.size() - kSocketSuffix.size());
    return std::make_unique<SocketConnection>(iface.node, lock_file + std::string(kPathSuffix));
}

}  // namespace zd30
