// The keyboard's side of every report exchange, without any transport:
// feed it the 64 data bytes of each output report, send back what it
// returns.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hwi/report_codes.h"

namespace zd30::sim {

using Data = std::array<std::uint8_t, kReportDataSize>;

// What the keyboard keeps (in flash, so to speak).
struct KeyboardState {
    std::map<int, std::vector<std::uint8_t>> keys;  // slot -> record blocks as received
    std::array<std::uint8_t, kBacklightImageSize> light{};
    std::array<std::int32_t, kCounterCount> counters{};  // index = key - 1
};

// What firmware arrived.
struct FirmwareSummary {
    long records = 0;      // firmware reports received
    long bytes = 0;        // data bytes of the records with a good checksum
    long bad_records = 0;  // records whose Intel HEX checksum or length is wrong
};

// Ways the keyboard can misbehave in what it sends.
struct ReplyFaults {
    bool garbage = false;  // out-of-range and malformed records ahead of the real ones
    bool endless = false;  // reply streams never send their end report
};

class SimKeyboard {
public:
    SimKeyboard(int variant, std::string version, KeyboardState state = {});

    // Handles one output report; returns the input reports to send back, in
    // order (most exchanges return none).
    std::vector<Data> handle(const Data& report);

    const KeyboardState& state() const { return state_; }
    KeyboardState& state() { return state_; }
    const FirmwareSummary& firmware() const { return firmware_; }
    void set_faults(ReplyFaults faults) { faults_ = faults; }
    // Adds presses to a key's counter (key 1..68; others ignored).
    void press(int key, std::int32_t times);
    // True once after every completed key or backlight write (state changed).
    bool take_changed();

    // Reports an endless stream sends before it gives up (the sender must not
    // run forever either).
    static constexpr int kEndlessReports = 20000;

private:
    void begin_key_write();
    void key_record(const Data& block);
    void end_key_write();
    std::vector<Data> key_read() const;
    std::vector<Data> data_reports(std::uint8_t code, const std::uint8_t* bytes,
                                   std::size_t size) const;
    std::vector<Data> counter_read() const;
    Data version_reply() const;
    void firmware_record(const Data& report);
    void light_data(const Data& report);
    std::vector<Data> garbage_records() const;
    void end_stream(std::vector<Data>& replies, std::uint8_t end_byte_index,
                    std::uint8_t end_code) const;

    int variant_;
    std::string version_;
    KeyboardState state_;
    FirmwareSummary firmware_;
    ReplyFaults faults_;
    bool changed_ = false;

    // An open key write: records collect here until the end report.
    bool key_writing_ = false;
    std::map<int, std::vector<std::uint8_t>> staged_;
    std::vector<std::uint8_t> pending_;  // blocks of a multi-block macro still arriving
    int pending_blocks_ = 0;

    // An open backlight write.
    bool light_writing_ = false;
    std::array<std::uint8_t, kBacklightImageSize> staged_light_{};
    std::size_t light_pos_ = 0;
};

// True when the decoded firmware record (count, address, type, data,
// checksum) is complete within `bytes` and its checksum is right.
bool intel_hex_record_valid(const std::uint8_t* bytes, std::size_t available);

}  // namespace zd30::sim
