/*
 * Publishes the simulated keyboard and its sibling devices as Unix seqpacket sockets in a
 * directory, each beside a .path file holding its device path, and serves them all from one poll
 * loop. start() creates four interfaces in a fixed order. run() polls a stop pipe, the listeners
 * and the clients, accepts connections, passes each full-size keyboard report to
 * SimKeyboard::handle() and sends back the replies. received_ counts keyboard reports and drives
 * the stop, unplug and hang-up faults, and the state file is rewritten after a report that
 * completed a write.
 */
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
#include "platform/encoding/unicode_codecs.h"
#include "sim/sim_state_file.h"

namespace zd30::sim {

namespace {

namespace fs = std::filesystem;

constexpr int kSendWaitMs = 2000;  // a client that reads nothing this long is dropped
constexpr int kListenBacklog = 8;

// Writes file.new and renames it over file, so a reader sees either the old content or the whole
// new one.
bool write_file_atomically(const std::string& file, const std::string& content) {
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

void print_hex(const Data& data) {
    // The flush keeps trace lines in order with other output when stdout is not a terminal.
    std::printf("rx");
    for (auto b : data) std::printf(" %02x", b);
    std::printf("\n");
    std::fflush(stdout);
}

// Restarts when a signal interrupts poll; false on timeout or error.
bool wait_writable(int fd, int timeout_ms) {
    pollfd p{fd, POLLOUT, 0};
    int n;
    do n = ::poll(&p, 1, timeout_ms);
    while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & POLLOUT);
}

}  // namespace

// The interface number fills both the mi_ field and the trailing four-digit instance: 1 gives
// "mi_01" and "&0001".
std::wstring keyboard_interface_path(int variant, int number) {
    wchar_t text[128];
    std::swprintf(text, 128, L"\\\\?\\hid#vid_%ls&pid_%ls&mi_%02d#7&1a2b3c4d&0&%04d",
                  encoding::from_utf8(kKeyboardVendorId).c_str(),
                  encoding::from_utf8(product_id_text(variant)).c_str(), number, number);
    return std::wstring(text) + kHidInterfaceClassSuffix;
}

SimServer::SimServer(ServerOptions options, SimKeyboard& keyboard)
    : options_(std::move(options)), keyboard_(keyboard) {
    // If the pipe cannot be made, both ends stay -1 and start() fails.
    if (::pipe2(stop_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
}

SimServer::~SimServer() {
    for (auto& client : clients_) ::close(client.fd);
    for (auto& listener : listeners_) ::close(listener.fd);
    remove_files();
    for (int fd : stop_pipe_)
        if (fd >= 0) ::close(fd);
}

bool SimServer::create_interface(const std::string& stem, const std::wstring& path, bool keyboard,
                                 std::string& error) {
    // The socket is bound under a .new name and renamed to stem.sock only after it listens, so the
    // final name never refers to a socket that is not yet accepting. A leftover .new from an
    // earlier run is unlinked first.
    const std::string socket_file = (fs::path(options_.dir) / (stem + ".sock")).string();
    const std::string pending = socket_file + ".new";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero.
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
        ::rename(pending.c_str(), socket_file.c_str()) != 0) {
        error = "cannot listen on " + socket_file + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(pending.c_str());
        return false;
    }
    // Files are recorded only once they exist under their final name, so remove_files() deletes
    // exactly those.
    files_.push_back(socket_file);
    listeners_.push_back({stem, fd, keyboard});
    const std::string path_file = (fs::path(options_.dir) / (stem + ".path")).string();
    if (!write_file_atomically(path_file, encoding::to_utf8(path) + "\n")) {
        error = "cannot write " + path_file;
        return false;
    }
    files_.push_back(path_file);
    return true;
}

bool SimServer::start(std::string& error) {
    if (stop_pipe_[0] < 0) {
        error = "cannot create the stop pipe";
        return false;
    }
    std::error_code ec;
    // An existing folder is used as is; create_directories returning false without an error code
    // also counts as success.
    if (!fs::exists(options_.dir, ec) && !fs::create_directories(options_.dir, ec) && ec) {
        error = "cannot create the folder " + options_.dir + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(options_.dir, ec)) {
        error = "not a directory: " + options_.dir;
        return false;
    }
    // Byte order puts the other devices ahead of the keyboard, so a scan that
    // does not skip them takes the wrong one.
    const std::wstring unrelated =
        std::wstring(L"\\\\?\\hid#vid_046d&pid_c077#7&2b3c4d5e&0&0000") + kHidInterfaceClassSuffix;
    // && stops at the first failure, and the destructor removes the interfaces already created. kb
    // comes last, so its .path file appears only when the others exist.
    return create_interface("aux-mouse", unrelated, false, error) &&
           create_interface("iface0", keyboard_interface_path(options_.variant, 0), false, error) &&
           create_interface("iface2", keyboard_interface_path(options_.variant, 2), false, error) &&
           create_interface("kb", keyboard_interface_path(options_.variant, 1), true, error);
}

void SimServer::stop() {
    const char byte = 1;
    // Only write() is used, so this works from a signal handler; the non-blocking pipe drops the
    // byte instead of blocking when full.
    [[maybe_unused]] const ssize_t n = ::write(stop_pipe_[1], &byte, 1);
}

void SimServer::accept(const Listener& listener) {
    // A failed accept is ignored; the client inherits whether its listener is the keyboard's.
    const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) clients_.push_back({fd, listener.keyboard});
}

bool SimServer::reply(Client& client, const Data& data) {
    // The slow fault sleeps the whole loop. The data follows a leading zero byte, so every packet
    // is kReportSize long.
    if (options_.slow_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.slow_ms));
    std::array<std::uint8_t, kReportSize> report{};
    std::memcpy(report.data() + 1, data.data(), data.size());
    // A send that would block is retried after waiting up to kSendWaitMs for room. Any other error
    // or a timeout returns false, and the caller then drops the client.
    for (;;) {
        const ssize_t n =
            ::send(client.fd, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n == static_cast<ssize_t>(report.size())) return true;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            wait_writable(client.fd, kSendWaitMs))
            continue;
        return false;
    }
}

bool SimServer::serve(Client& client) {
    // The buffer is twice the report size, so a longer packet arrives as longer than kReportSize
    // and is ignored instead of passing as a full report.
    std::array<std::uint8_t, 2 * kReportSize> buffer{};
    const ssize_t n = ::recv(client.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // n == 0 means the peer closed. EAGAIN or EINTR keeps the client; any other error drops it.
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (!client.keyboard || n != static_cast<ssize_t>(kReportSize))
        return true;  // nothing useful to say
    // A broken connection: the report after the first N finds the keyboard's
    // end closing; its files stay.
    if (options_.hang_up_after >= 0 && received_ >= options_.hang_up_after) return false;
    Data data;
    std::memcpy(data.data(), buffer.data() + 1, data.size());
    if (options_.trace) print_hex(data);
    ++received_;
    const auto replies = keyboard_.handle(data);
    save_if_changed();
    // The report that reaches unplug_after is still handled and may save state, but gets no reply.
    if (options_.unplug_after >= 0 && received_ >= options_.unplug_after) {
        unplug();
        return true;
    }
    // Reports past stop_after are handled but unanswered: with stop_after 3, the fourth still
    // changes state silently.
    if (options_.stop_after >= 0 && received_ > options_.stop_after) return true;
    for (const auto& r : replies)
        if (!reply(client, r)) return false;
    return true;
}

void SimServer::save_if_changed() {
    // take_changed() clears the flag even without a state file.
    if (!keyboard_.take_changed() || options_.state_file.empty()) return;
    std::string error;
    if (!save_state(options_.state_file, keyboard_.state(), error))
        std::fprintf(stderr, "93TKSIM: %s\n", error.c_str());
}

void SimServer::remove_files() {
    for (const auto& file : files_) ::unlink(file.c_str());
    files_.clear();
}

void SimServer::unplug() {
    remove_files();
    for (auto& client : clients_) ::close(client.fd);
    clients_.clear();
    unplugged_ = true;
}

void SimServer::run() {
    while (!unplugged_) {
        // The poll set is rebuilt each pass: the stop pipe at index 0, then one entry per
        // listener, then one per client.
        std::vector<pollfd> fds{{stop_pipe_[0], POLLIN, 0}};
        for (const auto& l : listeners_) fds.push_back({l.fd, POLLIN, 0});
        for (const auto& c : clients_) fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A byte in the stop pipe ends run() at once; other ready sockets in this pass are not
        // served.
        if (fds[0].revents & POLLIN) return;
        const pollfd* client_events = fds.data() + 1 + listeners_.size();
        // Counted before accept() appends new clients, whose entries were never polled.
        const std::size_t polled_clients = clients_.size();
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            if (fds[1 + i].revents & POLLIN) accept(listeners_[i]);
        serve_ready(client_events, polled_clients);
    }
}

// Serves the first `count` clients whose poll entry reports events, and
// drops those that went away. Clients accepted since the poll wait.
void SimServer::serve_ready(const pollfd* events, std::size_t count) {
    // Rebuilds the client list, closing dropped clients; a client without events is kept unserved.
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
