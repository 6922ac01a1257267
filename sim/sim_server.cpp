#include "sim/sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hwi/device_types.h"
#include "hwi/hid_backend.h"
#include "sim/sim_state_file.h"

namespace zd30::sim {

namespace {

namespace fs = std::filesystem;

constexpr int kSendWaitMs = 2000;  // a client that reads nothing this long is dropped
constexpr int kListenBacklog = 8;

std::wstring widen(std::string_view text) { return std::wstring(text.begin(), text.end()); }

std::string utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(static_cast<char>(c));  // paths are ASCII
    return out;
}

bool writeFileAtomically(const std::string& file, const std::string& content) {
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        out << content;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

void printHex(const Data& data) {
    std::printf("rx");
    for (auto b : data) std::printf(" %02x", b);
    std::printf("\n");
    std::fflush(stdout);
}

bool waitWritable(int fd, int timeoutMs) {
    pollfd p{fd, POLLOUT, 0};
    int n;
    do n = ::poll(&p, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & POLLOUT);
}

}  // namespace

std::wstring keyboardInterfacePath(int variant, int number) {
    wchar_t text[128];
    std::swprintf(text, 128, L"\\\\?\\hid#vid_%ls&pid_%ls&mi_%02d#7&1a2b3c4d&0&%04d",
                  widen(kKeyboardVendorId).c_str(), widen(productIdText(variant)).c_str(), number,
                  number);
    return std::wstring(text) + kHidInterfaceClassSuffix;
}

SimServer::SimServer(ServerOptions options, SimKeyboard& keyboard)
    : options_(std::move(options)), keyboard_(keyboard) {
    if (::pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe_[0] = stopPipe_[1] = -1;
}

SimServer::~SimServer() {
    for (auto& client : clients_) ::close(client.fd);
    for (auto& listener : listeners_) ::close(listener.fd);
    removeFiles();
    for (int fd : stopPipe_)
        if (fd >= 0) ::close(fd);
}

bool SimServer::createInterface(const std::string& stem, const std::wstring& path, bool keyboard,
                                std::string& error) {
    const std::string socketFile = (fs::path(options_.dir) / (stem + ".sock")).string();
    const std::string pending = socketFile + ".new";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (pending.size() >= sizeof(addr.sun_path)) {
        error = "socket path too long: " + pending;
        return false;
    }
    std::memcpy(addr.sun_path, pending.c_str(), pending.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    ::unlink(pending.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        error = "cannot create socket " + pending + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    // A refusing keyboard has its socket file but never listens on it.
    const bool listens = !(keyboard && options_.refuse);
    if ((listens && ::listen(fd, kListenBacklog) != 0) ||
        ::rename(pending.c_str(), socketFile.c_str()) != 0) {
        error = "cannot listen on " + socketFile + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(pending.c_str());
        return false;
    }
    files_.push_back(socketFile);
    listeners_.push_back({stem, fd, keyboard});
    const std::string pathFile = (fs::path(options_.dir) / (stem + ".path")).string();
    if (!writeFileAtomically(pathFile, utf8(path) + "\n")) {
        error = "cannot write " + pathFile;
        return false;
    }
    files_.push_back(pathFile);
    return true;
}

bool SimServer::start(std::string& error) {
    if (stopPipe_[0] < 0) {
        error = "cannot create the stop pipe";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(options_.dir, ec)) {
        error = "not a directory: " + options_.dir;
        return false;
    }
    // Byte order puts the other devices ahead of the keyboard, so a scan that
    // does not skip them takes the wrong one.
    const std::wstring unrelated =
        std::wstring(L"\\\\?\\hid#vid_046d&pid_c077#7&2b3c4d5e&0&0000") + kHidInterfaceClassSuffix;
    return createInterface("aux-mouse", unrelated, false, error) &&
           createInterface("iface0", keyboardInterfacePath(options_.variant, 0), false, error) &&
           createInterface("iface2", keyboardInterfacePath(options_.variant, 2), false, error) &&
           createInterface("kb", keyboardInterfacePath(options_.variant, 1), true, error);
}

void SimServer::stop() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &byte, 1);
}

void SimServer::accept(const Listener& listener) {
    const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) clients_.push_back({fd, listener.keyboard});
}

bool SimServer::reply(Client& client, const Data& data) {
    if (options_.slowMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.slowMs));
    std::array<std::uint8_t, kReportSize> report{};
    std::memcpy(report.data() + 1, data.data(), data.size());
    for (;;) {
        const ssize_t n =
            ::send(client.fd, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n == static_cast<ssize_t>(report.size())) return true;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            waitWritable(client.fd, kSendWaitMs))
            continue;
        return false;
    }
}

bool SimServer::serve(Client& client) {
    std::array<std::uint8_t, 2 * kReportSize> buffer{};
    const ssize_t n = ::recv(client.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (!client.keyboard || n != static_cast<ssize_t>(kReportSize))
        return true;  // nothing useful to say
    Data data;
    std::memcpy(data.data(), buffer.data() + 1, data.size());
    if (options_.trace) printHex(data);
    ++received_;
    const auto replies = keyboard_.handle(data);
    saveIfChanged();
    if (options_.unplugAfter >= 0 && received_ >= options_.unplugAfter) {
        unplug();
        return true;
    }
    if (options_.stopAfter >= 0 && received_ > options_.stopAfter) return true;
    for (const auto& r : replies)
        if (!reply(client, r)) return false;
    return true;
}

void SimServer::saveIfChanged() {
    if (!keyboard_.takeChanged() || options_.stateFile.empty()) return;
    std::string error;
    if (!saveState(options_.stateFile, keyboard_.state(), error))
        std::fprintf(stderr, "93TKSIM: %s\n", error.c_str());
}

void SimServer::removeFiles() {
    for (const auto& file : files_) ::unlink(file.c_str());
    files_.clear();
}

void SimServer::unplug() {
    removeFiles();
    for (auto& client : clients_) ::close(client.fd);
    clients_.clear();
    unplugged_ = true;
}

void SimServer::run() {
    while (!unplugged_) {
        std::vector<pollfd> fds{{stopPipe_[0], POLLIN, 0}};
        for (const auto& l : listeners_) fds.push_back({l.fd, POLLIN, 0});
        for (const auto& c : clients_) fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents & POLLIN) return;
        const pollfd* clientEvents = fds.data() + 1 + listeners_.size();
        const std::size_t polledClients = clients_.size();
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            if (fds[1 + i].revents & POLLIN) accept(listeners_[i]);
        serveReady(clientEvents, polledClients);
    }
}

// Serves the first `count` clients whose poll entry reports events, and
// drops those that went away. Clients accepted since the poll wait.
void SimServer::serveReady(const pollfd* events, std::size_t count) {
    std::vector<Client> kept;
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        const bool ready = i < count && events[i].revents != 0;
        const bool keep = !ready || serve(clients_[i]);
        if (unplugged_) return;  // unplug() has closed and forgotten every client
        if (keep)
            kept.push_back(clients_[i]);
        else
            ::close(clients_[i].fd);
    }
    clients_ = std::move(kept);
}

}  // namespace zd30::sim
