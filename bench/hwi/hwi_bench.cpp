// How much the library adds to the transport's own cost: a full key write
// and a 10,000-record firmware stream through the socket transport to the
// simulator, each against a bare loop that sends the same 65-byte reports
// on the same kind of socket to the same simulator. Prints the ratios.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_backend.h"
#include "hwi/hid_socket_dir.h"
#include "hwi/reports.h"
#include "sim/sim_server.h"

namespace fs = std::filesystem;
using namespace zd30;

namespace {

constexpr int kRounds = 51;
constexpr int kFirmwareRecords = 10000;

// Records every report instead of sending it, to give the bare loop the
// library's exact bytes.
class RecordingBackend : public HidBackend {
public:
    std::vector<HidInterface> enumerate() override {
        return {{L"\\\\?\\hid#vid_0483&pid_5032&mi_01#0#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                 "record"}};
    }
    std::unique_ptr<HidConnection> open(const HidInterface&) override {
        struct Connection : HidConnection {
            explicit Connection(std::vector<Report>& out) : out(out) {}
            bool write_report(const unsigned char* r, std::size_t n) override {
                Report report{};
                std::memcpy(report.data(), r, std::min(n, report.size()));
                out.push_back(report);
                return true;
            }
            long read_report(unsigned char*, std::size_t, int) override { return -1; }
            std::vector<Report>& out;
        };
        return std::make_unique<Connection>(reports);
    }
    std::vector<Report> reports;
};

void fill_key_table(CZD30HWI& hwi) {
    hwi.prepare();
    for (int layer = 0; layer < 6; ++layer)
        for (int key = 1; key <= 68; ++key) {
            if (key % 17 == 0) {  // some long mode-1 macros (several blocks each)
                std::vector<int> macro{2, 1, 1, 1, 20, 100};
                for (int i = 0; i < 100; ++i) macro.insert(macro.end(), {4 + i % 50, 10 * i});
                hwi.setKeyConfiguration(layer, key, macro.data(), int(macro.size()));
            } else {
                int normal[] = {0, 2, 0xE0, 4 + key % 50};
                hwi.setKeyConfiguration(layer, key, normal, 4);
            }
        }
}

std::string firmware_text() {
    std::string text;
    char line[64];
    for (int i = 0; i < kFirmwareRecords; ++i) {
        const unsigned address = (i * 16) & 0xFFFF;
        unsigned sum = 0x10 + (address >> 8) + (address & 0xFF);
        std::string data;
        for (int b = 0; b < 16; ++b) {
            const unsigned v = (i + b) & 0xFF;
            sum += v;
            std::snprintf(line, sizeof line, "%02X", v);
            data += line;
        }
        std::snprintf(line, sizeof line, ":10%04X00%s%02X\r\n", address, data.c_str(),
                      (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    return text;
}

// The bare loop: send the reports on a connected socket, then one version
// round trip so that the time covers the keyboard having handled them (as
// for the library). Connecting is outside the timed part for both.
double bare_loop(const std::string& socket_path, const std::vector<Report>& reports) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket_path.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::perror("connect");
    const auto start = std::chrono::steady_clock::now();
    for (const auto& r : reports)
        if (::send(fd, r.data(), r.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(r.size()))
            std::perror("send");
    const Report version = command_report(VERSION_REQUEST);
    ::send(fd, version.data(), version.size(), MSG_NOSIGNAL);
    unsigned char reply[kReportSize];
    if (::recv(fd, reply, sizeof reply, 0) <= 0) std::perror("recv");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    return seconds;
}

// The library: open the keyboard and prepare its image untimed, then time
// the exchange and the same version round trip.
double library(const std::string& dir, const std::function<void(CZD30HWI&)>& prepare,
               const std::function<bool(CZD30HWI&)>& work) {
    CZD30HWI hwi(std::make_shared<SocketDirBackend>(dir));
    if (!hwi.__createDev()) std::fprintf(stderr, "library open failed\n");
    prepare(hwi);
    const auto start = std::chrono::steady_clock::now();
    wchar_t version[64];
    const bool ok = work(hwi) && hwi.ReadKeyboardVersion(version);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) std::fprintf(stderr, "library run failed\n");
    return seconds;
}

// The fastest round: the one least disturbed by whatever else the machine runs.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void compare(const char* name, const std::string& dir, const std::vector<Report>& reports,
             const std::function<void(CZD30HWI&)>& prepare,
             const std::function<bool(CZD30HWI&)>& work) {
    std::vector<double> lib, bare;
    for (int round = 0; round < kRounds; ++round) {  // alternate so drift hits both alike
        lib.push_back(library(dir, prepare, work));
        bare.push_back(bare_loop(dir + "/kb.sock", reports));
    }
    const double l = fastest(lib), b = fastest(bare);
    std::printf("%-28s %6zu reports  library %8.3f ms  bare loop %8.3f ms  ratio %.3f\n", name,
                reports.size(), l * 1e3, b * 1e3, l / b);
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("93tk-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    sim::ServerOptions options;
    options.dir = dir.string();
    options.variant = 1;
    sim::SimKeyboard keyboard(1, "bench");
    sim::SimServer server(options, keyboard);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "hwi_bench: %s\n", error.c_str());
        return 1;
    }
    std::thread serving([&] { server.run(); });

    // The exact reports each exchange sends, for the bare loop.
    auto recorder = std::make_shared<RecordingBackend>();
    CZD30HWI recording(recorder);
    recording.__createDev();
    fill_key_table(recording);
    recording.writeKeyConfigurationToDev(nullptr);
    const std::vector<Report> key_reports = recorder->reports;
    recorder->reports.clear();
    std::string firmware = firmware_text();
    recording.WriteFirmwareToKeyboard(firmware.data(), int(firmware.size()), nullptr);
    const std::vector<Report> firmware_reports = recorder->reports;

    compare("full key write", dir.string(), key_reports, fill_key_table,
            [](CZD30HWI& hwi) { return hwi.writeKeyConfigurationToDev(nullptr); });
    compare(
        "firmware, 10000 records", dir.string(), firmware_reports, [](CZD30HWI&) {},
        [&](CZD30HWI& hwi) {
            return hwi.WriteFirmwareToKeyboard(firmware.data(), int(firmware.size()), nullptr);
        });

    server.stop();
    serving.join();
    fs::remove_all(dir);
    return 0;
}
