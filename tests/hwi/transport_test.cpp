/*
 * Tests the transports beneath the keyboard object on their own. These are the read that copies a
 * report's data bytes, hidraw connections opened on a FIFO or a pseudo-terminal the test holds,
 * and the socket-directory backend. In that backend each stem.path file names a keyboard, and
 * stem.sock is a Unix sequenced-packet socket to its device. Real descriptors in a per-process
 * temporary directory play the device side, so a test can answer, stay silent, close to act as an
 * unplug, or keep a node open to check occupation. Timing checks leave slack around the timeouts
 * passed in or, for sockets, the 200 ms set through the environment.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include "fake_hid.h"
#include "hwi/CKeyboardUtil.h"
#include "hwi/device_watch.h"
#include "hwi/hid_hidraw.h"
#include "hwi/hid_socket_dir.h"

namespace fs = std::filesystem;
using namespace zd30;
using namespace zd30::test;

namespace {

// delivered counts the report id byte, which is never copied: data[i] comes from report[i + 1],
// and bytes that were not delivered come back as 0. With 40 delivered, data[38] is 39 and data[39]
// onward are 0; with 1 delivered, every byte is 0. Exactly requested bytes are written, and the
// length passed back is 64 in every case.
TEST(TransportRead, CopiesTheRequestedDataBytesAndReportsTheLengthRule) {
    const struct {
        std::size_t delivered;  // bytes the platform delivered, report id included
        unsigned requested;
        unsigned length;  // length reported back
    } cases[] = {{.delivered = 65, .requested = 64, .length = 64},
                 {.delivered = 40, .requested = 64, .length = 64},
                 {.delivered = 65, .requested = 10, .length = 64},
                 {.delivered = 1, .requested = 64, .length = 64}};
    for (const auto& c : cases) {
        auto device = std::make_shared<FakeDevice>();
        std::vector<std::uint8_t> report(c.delivered);
        for (std::size_t i = 0; i < report.size(); ++i) report[i] = static_cast<std::uint8_t>(i);
        device->replies.push_back(report);
        CKeyboardUtil transport(std::make_unique<FakeConnection>(device));
        std::uint8_t data[80];
        // 0xEE marks bytes the read must not touch; data[c.requested] is checked for it.
        std::memset(data, 0xEE, sizeof data);
        unsigned length = c.requested;
        ASSERT_TRUE(transport.read(data, length, kReadWaitBound));
        EXPECT_EQ(length, c.length);
        for (unsigned i = 0; i < c.requested; ++i)
            EXPECT_EQ(data[i], i + 1 < c.delivered ? i + 1 : 0) << i;
        EXPECT_EQ(data[c.requested], 0xEE) << "wrote past the requested length";
    }
}

// With no queued reply the read fails, and neither the data nor the length changes.
TEST(TransportRead, AFailedReadLeavesTheDestinationAlone) {
    CKeyboardUtil transport(std::make_unique<FakeConnection>(std::make_shared<FakeDevice>()));
    std::uint8_t data[64];
    std::memset(data, 0x11, sizeof data);
    unsigned length = 64;
    EXPECT_FALSE(transport.read(data, length, kReadWaitBound));
    EXPECT_EQ(data[0], 0x11);
    EXPECT_EQ(length, 64u);
}

// A hidraw node whose device side the test holds: a FIFO stands in for it.
class HidrawNode : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named by pid, so concurrent runs do not share a node.
        root_ = fs::temp_directory_path() / ("hwi-hidraw-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "dev");
        node_ = (root_ / "dev/hidraw0").string();
        ASSERT_EQ(::mkfifo(node_.c_str(), 0600), 0);
        // On Linux, opening a FIFO read-write does not wait for another end, and O_NONBLOCK keeps
        // the test's own reads from hanging.
        peer_ = ::open(node_.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(peer_, 0);
        connection_ = HidrawBackend(root_.string()).open({L"unused", node_});
    }
    void TearDown() override {
        // The connection is closed before its peer and the directory go.
        connection_.reset();
        if (peer_ >= 0) ::close(peer_);
        fs::remove_all(root_);
    }

    fs::path root_;
    std::string node_;
    int peer_ = -1;
    std::unique_ptr<HidConnection> connection_;
};

// The 64 bytes written carry no report id. The read returns 65 bytes with 0 in front, overwriting
// the 0xEE and moving the payload up by one.
TEST_F(HidrawNode, PresentsUnnumberedInputAsReportIdZero) {
    std::uint8_t input[64];
    for (int i = 0; i < 64; ++i) input[i] = std::uint8_t(0x80 + i);
    ASSERT_EQ(::write(peer_, input, 64), 64);
    std::uint8_t report[65] = {};
    report[0] = 0xEE;
    ASSERT_EQ(connection_->read_report(report, sizeof report, 200), 65);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(report[1], 0x80);
    EXPECT_EQ(report[64], 0x80 + 63);
}

TEST_F(HidrawNode, WritesWholeReports) {
    // The whole 65-byte report, id byte included, reaches the node, so the code sits at index 2 of
    // what the peer reads.
    const Report out = command_report(VERSION_REQUEST);
    ASSERT_TRUE(connection_->write_report(out.data(), out.size()));
    std::uint8_t sent[128];
    EXPECT_EQ(::read(peer_, sent, sizeof sent), 65);
    EXPECT_EQ(sent[2], VERSION_REQUEST);
}

TEST_F(HidrawNode, AReadWithNothingToReadTimesOut) {
    std::uint8_t report[65] = {};
    const auto start = std::chrono::steady_clock::now();
    // With nothing written, the 100 ms read returns -1 only after waiting; the 80 ms bound leaves
    // slack for timer granularity.
    EXPECT_EQ(connection_->read_report(report, sizeof report, 100), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
}

TEST_F(HidrawNode, AMissingNodeGivesAConnectionWhoseTransfersFail) {
    // Opening a node that does not exist still yields a connection object, whose writes fail and
    // whose reads return -1.
    auto missing =
        HidrawBackend(root_.string()).open({L"unused", (root_ / "dev/hidraw9").string()});
    const Report out = command_report(VERSION_REQUEST);
    std::uint8_t report[65] = {};
    EXPECT_FALSE(missing->write_report(out.data(), out.size()));
    EXPECT_EQ(missing->read_report(report, sizeof report, 100), -1);
}

// A pseudo-terminal stands in for a node whose device is removed: closing
// its other side hangs the node up and makes reads fail with EIO, as a
// hidraw node does once its keyboard is unplugged.
TEST(HidrawHangUp, ARemovedDeviceIsALostConnection) {
    // The master is the device side, and the slave named by ptsname is opened as the node.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    auto connection = HidrawBackend("/").open({L"unused", ::ptsname(master)});
    EXPECT_TRUE(connection->confirm_delivery(100)) << "the device is there";
    EXPECT_FALSE(connection->lost());

    ::close(master);  // the keyboard goes away
    // Once the master is closed, the delivery check fails and the connection reports itself lost;
    // reads then return -1.
    EXPECT_FALSE(connection->confirm_delivery(100));
    EXPECT_TRUE(connection->lost());
    std::uint8_t report[65] = {};
    EXPECT_EQ(connection->read_report(report, sizeof report, 100), -1);
}

TEST_F(HidrawNode, ASecondOpenIsOccupiedUntilTheFirstConnectionCloses) {
    // While the first connection holds the node, a second open reports occupied and writes
    // nothing. Its read returns -1 well before its 1000 ms timeout, so it never waits on the
    // device. After the first closes, a new open is free again.
    const Report out = command_report(VERSION_REQUEST);
    EXPECT_FALSE(connection_->occupied());
    auto second = HidrawBackend(root_.string()).open({L"unused", node_});
    EXPECT_TRUE(second->occupied());
    EXPECT_FALSE(second->write_report(out.data(), out.size()));
    std::uint8_t report[65] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second->read_report(report, sizeof report, 1000), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    connection_.reset();  // closing ends the lock
    auto third = HidrawBackend(root_.string()).open({L"unused", node_});
    EXPECT_FALSE(third->occupied());
    EXPECT_TRUE(third->write_report(out.data(), out.size()));
}

// A socket directory with one device whose peer side the test controls.
class SocketDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hwi-sock-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("ZD30_HID_READ_TIMEOUT_MS", "200", 1);
    }
    void TearDown() override {
        if (listener_ >= 0) ::close(listener_);
        ::unsetenv("ZD30_HID_READ_TIMEOUT_MS");
        fs::remove_all(dir_);
    }
    // Writes stem.path with the keyboard path, narrowed character by character and ended by CRLF,
    // then binds a sequenced-packet socket at stem.sock. Without listen, connects to it are
    // refused; with listen, up to a backlog of 4 connections wait to be accepted.
    void add_device(const std::string& stem, bool listening) {
        std::ofstream(dir_ / (stem + ".path"))
            << std::string(kKeyboardPath.begin(), kKeyboardPath.end()) << "\r\n";
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string file = (dir_ / (stem + ".sock")).string();
        std::strcpy(addr.sun_path, file.c_str());
        listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        if (listening) {
            ASSERT_EQ(::listen(listener_, 4), 0);
        }
    }
    fs::path dir_;
    int listener_ = -1;
};

// Only .path files are listed, sorted by the bytes of their stem, so B (0x42) comes before a and
// b. Trailing space, tab and newline are trimmed. Each node is the stem's .sock file even though
// no socket exists here.
TEST_F(SocketDir, ListsStemsInByteOrderWithTrimmedPaths) {
    std::ofstream(dir_ / "b.path") << "second \n";
    std::ofstream(dir_ / "a.path") << "first\t\n";
    std::ofstream(dir_ / "B.path") << "capital";
    std::ofstream(dir_ / "a.sock.new") << "not an interface";
    const auto found = SocketDirBackend(dir_.string()).enumerate();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, L"capital");
    EXPECT_EQ(found[1].path, L"first");
    EXPECT_EQ(found[1].node, (dir_ / "a.sock").string());
    EXPECT_EQ(found[2].path, L"second");
}

TEST_F(SocketDir, ARefusedConnectionGivesATransportWhoseWritesFail) {
    // The socket is bound but not listening, so the connection is refused and both the write and
    // the version request fail.
    add_device("kb", false);
    SocketDirBackend backend(dir_.string());
    const auto found = backend.enumerate();
    ASSERT_EQ(found.size(), 1u);
    CZD30Util transport(backend, found[0]);
    const Report report = command_report(VERSION_REQUEST);
    EXPECT_FALSE(transport.write(report.data(), kReportSize));
    wchar_t text[64] = L"";
    EXPECT_FALSE(transport.request_version(text));
}

TEST_F(SocketDir, ASecondOpenIsOccupiedAndNeverReachesTheDevice) {
    add_device("kb", true);
    // A nonblocking listener makes accept return below zero when nothing waits, instead of hanging
    // the test.
    ASSERT_EQ(::fcntl(listener_, F_SETFL, O_NONBLOCK), 0);
    SocketDirBackend backend(dir_.string());
    const HidInterface iface = backend.enumerate().at(0);
    auto first = std::make_unique<CZD30Util>(backend, iface);
    const int peer = ::accept(listener_, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_FALSE(first->occupied());

    // The second transport sees the lock and fails in under 150 ms, below the 200 ms read timeout,
    // leaving the text unchanged. The failed accept shows it never connected.
    CZD30Util second(backend, iface);
    EXPECT_TRUE(second.occupied());
    wchar_t text[64] = L"kept";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.request_version(text));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(std::wstring(text), L"kept");
    EXPECT_LT(::accept(listener_, nullptr, nullptr), 0) << "the occupied side connected";

    first.reset();  // closing ends the lock
    // After the first transport closes, a third connects and is not occupied.
    CZD30Util third(backend, iface);
    EXPECT_FALSE(third.occupied());
    const int third_peer = ::accept(listener_, nullptr, nullptr);
    EXPECT_GE(third_peer, 0);
    ::close(third_peer);
    ::close(peer);
}

TEST_F(SocketDir, AReadFromASilentDeviceEndsAfterTheTimeout) {
    add_device("kb", true);
    SocketDirBackend backend(dir_.string());
    CZD30Util transport(backend, backend.enumerate().at(0));
    const int peer = ::accept(listener_, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    const Report report = command_report(VERSION_REQUEST);
    // The request reaches the peer as one 65-byte packet. The peer then stays silent, so the read
    // ends on the 200 ms timeout, which lies between the 150 ms and 2000 ms bounds.
    ASSERT_TRUE(transport.write(report.data(), kReportSize));
    std::uint8_t received[128];
    EXPECT_EQ(::recv(peer, received, sizeof received, 0), 65);

    std::uint8_t data[64];
    unsigned length = 64;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(transport.read(data, length, kReadWaitBound));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
    ::close(peer);
}

TEST_F(SocketDir, AnUnpluggedDeviceFailsEveryTransferAtOnceAndIsALostConnection) {
    add_device("kb", true);
    SocketDirBackend backend(dir_.string());
    CZD30Util transport(backend, backend.enumerate().at(0));
    const int peer = ::accept(listener_, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_FALSE(transport.connection_lost());
    ::close(peer);  // unplug
    std::uint8_t data[64];
    unsigned length = 64;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(transport.read(data, length, kReadWaitBound));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_TRUE(transport.connection_lost());
    const Report report = command_report(VERSION_REQUEST);
    EXPECT_FALSE(transport.write(report.data(), kReportSize));
}

// A sent report waits in the socket until the device reads it: only the
// delivery check tells whether the device took every report before it went.
TEST_F(SocketDir, DeliveryIsConfirmedOnlyWhenTheDeviceTookEveryReport) {
    // Five reports are queued before the device thread starts. confirm_delivery(500) is true only
    // when all five were read within the wait, and lost only when the peer closed. A device that
    // takes none and stays lasts the full 500 ms and ends neither confirmed nor lost, while a 60
    // ms late start still fits.
    constexpr int kSent = 5;
    const struct Case {
        const char* name;
        int taken;     // reports the device reads
        bool closes;   // then it closes its end
        int delay_ms;  // it starts reading this late
        bool confirmed;
        bool lost;
    } cases[] = {
        {"takes all", kSent, false, 0, true, false},
        {"takes all, late", kSent, false, 60, true, false},
        {"goes before the last", kSent - 1, true, 0, false, true},
        {"goes before the first", 0, true, 30, false, true},
        {"takes none and stays", 0, false, 0, false, false},
    };
    add_device("kb", true);
    SocketDirBackend backend(dir_.string());
    const HidInterface iface = backend.enumerate().at(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh connection and accepts its peer from the same listener.
        auto connection = backend.open(iface);
        const int peer = ::accept(listener_, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        const Report report = command_report(KEY_WRITE_BEGIN);
        for (int i = 0; i < kSent; ++i) ASSERT_TRUE(connection->write_report(report.data(), 65));
        // The thread plays the device while the main thread waits in confirm_delivery.
        std::thread device([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
            std::uint8_t received[128];
            for (int i = 0; i < c.taken; ++i) ::recv(peer, received, sizeof received, 0);
            if (c.closes) ::close(peer);
        });
        EXPECT_EQ(connection->confirm_delivery(500), c.confirmed);
        EXPECT_EQ(connection->lost(), c.lost);
        device.join();
        // A peer the thread left open is closed only after join.
        if (!c.closes) ::close(peer);
    }
}

TEST_F(SocketDir, TheDirectoryWatchReportsInterfacesComingAndGoing) {
    std::atomic<int> changes{0};
    auto watch = watch_socket_directory(dir_.string(), [&] { ++changes; });
    ASSERT_NE(watch, nullptr);
    // Polls every 5 ms for up to 200 rounds, about one second. One file can raise more than one
    // change, so arrival is checked as at least one and removal as more than the count after
    // arrival.
    auto wait_for = [&](int at_least) {
        for (int i = 0; i < 200 && changes < at_least; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return changes.load();
    };
    // Only .path files count as device changes.
    std::ofstream(dir_ / "notes.txt") << "unrelated";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(changes, 0) << "unrelated files are no device change";
    std::ofstream(dir_ / "kb.path") << "x";
    const int after_arrival = wait_for(1);
    EXPECT_GE(after_arrival, 1);
    fs::remove(dir_ / "kb.path");
    EXPECT_GT(wait_for(after_arrival + 1), after_arrival);
    // Once the watch is destroyed, no further callbacks arrive.
    watch.reset();
    const int after_stop = changes;
    std::ofstream(dir_ / "kb2.path") << "x";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(changes, after_stop);
}

TEST_F(SocketDir, AMissingDirectoryCannotBeWatched) {
    // A directory that does not exist gives nullptr instead of a watch.
    EXPECT_EQ(watch_socket_directory((dir_ / "missing").string(), [] {}), nullptr);
}

}  // namespace
