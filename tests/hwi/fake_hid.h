// In-process HID fakes: a keyboard that records what it is sent and plays
// back scripted replies, and a backend that fails the test if touched.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "hwi/hid_backend.h"
#include "hwi/reports.h"

namespace zd30::test {

// What the fake device saw and what it will answer. Shared by the backend
// and its connections so a test can look at it after the device object has
// closed.
struct FakeDevice {
    std::vector<Report> written;
    std::deque<std::vector<std::uint8_t>> replies;  // whole input reports, report id first
    // Reports already waiting before the next request (late replies to an
    // earlier one). Read first, also by a read that does not wait; scripted
    // replies answer requests, so a read that does not wait never sees them.
    std::deque<std::vector<std::uint8_t>> waiting;
    int fail_write_at = -1;  // index of the first write that fails
    bool openable = true;

    // Queues an input report carrying these data bytes (report id 0 first).
    void reply(const ReportData& data) {
        std::vector<std::uint8_t> report(kReportSize, 0);
        std::copy(data.begin(), data.end(), report.begin() + 1);
        replies.push_back(std::move(report));
    }
    // The data bytes of write i.
    ReportData data(std::size_t i) const {
        ReportData d{};
        std::copy(written.at(i).begin() + 1, written.at(i).end(), d.begin());
        return d;
    }
};

class FakeConnection : public HidConnection {
public:
    explicit FakeConnection(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
    bool write_report(const unsigned char* report, std::size_t length) override {
        if (!device_->openable || length != kReportSize) return false;
        if (device_->fail_write_at >= 0 &&
            static_cast<int>(device_->written.size()) >= device_->fail_write_at)
            return false;
        Report r{};
        std::copy(report, report + kReportSize, r.begin());
        device_->written.push_back(r);
        return true;
    }
    long read_report(unsigned char* buffer, std::size_t capacity, int timeout_ms) override {
        if (!device_->openable) return -1;
        auto& queue = !device_->waiting.empty() ? device_->waiting : device_->replies;
        if (queue.empty() || (timeout_ms == 0 && &queue == &device_->replies))
            return -1;  // "timeout"
        auto report = std::move(queue.front());
        queue.pop_front();
        const std::size_t n = std::min(capacity, report.size());
        std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
        return static_cast<long>(n);
    }

private:
    std::shared_ptr<FakeDevice> device_;
};

// Lists the given paths; every one opens onto the same fake device.
class FakeBackend : public HidBackend {
public:
    explicit FakeBackend(std::vector<std::wstring> paths,
                         std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>())
        : paths_(std::move(paths)), device_(std::move(device)) {}
    std::vector<HidInterface> enumerate() override {
        ++scans_;
        std::vector<HidInterface> out;
        for (const auto& p : paths_) out.push_back({p, "fake"});
        return out;
    }
    std::unique_ptr<HidConnection> open(const HidInterface& iface) override {
        opened_.push_back(iface.path);
        return std::make_unique<FakeConnection>(device_);
    }
    std::shared_ptr<FakeDevice> device() const { return device_; }
    // How often the interfaces were listed, and the paths opened, in order.
    int scans() const { return scans_; }
    const std::vector<std::wstring>& opened() const { return opened_; }

private:
    int scans_ = 0;
    std::vector<std::wstring> opened_;
    std::vector<std::wstring> paths_;
    std::shared_ptr<FakeDevice> device_;
};

// For code that claims to need no device: any use fails the test.
class TrapBackend : public HidBackend {
public:
    std::vector<HidInterface> enumerate() override {
        ADD_FAILURE() << "a test that needs no device listed devices";
        return {};
    }
    std::unique_ptr<HidConnection> open(const HidInterface&) override {
        ADD_FAILURE() << "a test that needs no device opened one";
        return nullptr;
    }
};

inline const std::wstring kKeyboardPath =
    L"\\\\?\\hid#vid_0483&pid_5032&mi_01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

}  // namespace zd30::test
