// Feeds arbitrary bytes to the firmware file check and the firmware download.
// Checks that a file the check accepts is exactly its records, each valid and
// ended by CR LF, and that downloading it sends one report per record and
// succeeds; any other text may be refused, never crash or write more
// reports than it has lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_backend.h"
#include "hwi/report_codes.h"
#include "jobs/firmware_file.h"

namespace {

constexpr const wchar_t* kKeyboardPath =
    L"\\\\?\\hid#vid_0483&pid_5032&mi_01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

// The keyboard's side: counts the firmware reports and checks their frame.
class CountingKeyboard : public zd30::HidConnection {
public:
    explicit CountingKeyboard(std::size_t& reports) : reports_(reports) {}
    bool write_report(const unsigned char* report, std::size_t length) override {
        if (length != zd30::kReportSize || report[0] != 0 || report[2] != zd30::FIRMWARE_RECORD)
            std::abort();
        ++reports_;
        return true;
    }
    long read_report(unsigned char*, std::size_t, int) override { return -1; }

private:
    std::size_t& reports_;
};

class CountingBackend : public zd30::HidBackend {
public:
    std::vector<zd30::HidInterface> enumerate() override { return {{kKeyboardPath, "fuzz"}}; }
    std::unique_ptr<zd30::HidConnection> open(const zd30::HidInterface&) override {
        return std::make_unique<CountingKeyboard>(reports);
    }
    std::size_t reports = 0;
};

// Sends `text` (a zero byte ends it, as the library reads it); returns the
// result and stores how many reports went out.
bool download(std::string text, std::size_t& reports) {
    auto backend = std::make_shared<CountingBackend>();
    CZD30HWI device(backend);
    if (!device.__createDev()) std::abort();
    const bool ok =
        device.WriteFirmwareToKeyboard(text.data(), static_cast<int>(text.size()), nullptr);
    reports = backend->reports;
    return ok;
}

void check_accepted(const zd30::jobs::FirmwareText& checked) {
    std::string_view rest = checked.text;
    int records = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) std::abort();
        if (!zd30::jobs::record_problem(rest.substr(0, end)).empty()) std::abort();
        rest.remove_prefix(end + 2);
        ++records;
    }
    if (records != checked.records || records == 0) std::abort();
    std::size_t reports = 0;
    if (!download(checked.text, reports) || reports != static_cast<std::size_t>(records))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const zd30::jobs::FirmwareText checked = zd30::jobs::check_firmware_text(content);
    if (checked.ok()) {
        check_accepted(checked);
    } else if (!checked.text.empty() || checked.problem.empty()) {
        std::abort();  // a refused file has nothing ready to send, and a reason
    }
    (void)zd30::jobs::firmware_name_matches(content, static_cast<int>(size % 6));

    // The library's own download of the unchecked text.
    std::size_t reports = 0;
    (void)download(content, reports);
    const std::size_t lines =
        static_cast<std::size_t>(std::count(content.begin(), content.end(), '\r')) + 1;
    if (reports > lines) std::abort();
    return 0;
}
