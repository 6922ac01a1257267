/*
 * Simulates the keyboard's protocol as a state machine: handle() dispatches each output report by
 * its code byte and either returns reply reports or updates staged state. Key writes and backlight
 * writes collect into staged copies (staged_, staged_light_). They replace state_ only when their
 * end report arrives, which sets changed_ for take_changed(). Reads turn state_ into data reports
 * or record blocks and close them through end_stream(), where the endless fault repeats the stream
 * instead and the garbage fault puts malformed reports first. Firmware reports are only counted
 * and checksum-checked.
 */
#include "sim/sim_keyboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "hwi/key_record_layout.h"

namespace zd30::sim {

namespace {

using namespace zd30::keyrec;

// Returns a report with every byte set to value; used for the all-end-code report and for junk
// blocks.
Data filled(std::uint8_t value) {
    Data data;
    data.fill(value);
    return data;
}

// A key write ends with a report whose bytes from index 1 on all equal KEY_TRANSFER_END; byte 0 is
// not checked.
bool is_key_write_end(const Data& report) {
    return std::all_of(report.begin() + 1, report.end(),
                       [](std::uint8_t b) { return b == KEY_TRANSFER_END; });
}

// A stored record that says "nothing here": a normal record without codes.
bool is_empty_record(const std::vector<std::uint8_t>& record) {
    // The size test comes first, so a short record is never indexed past its end; a short record
    // counts as not empty and is kept.
    return record.size() >= kBlockSize && record[kKind] == kKindNormal && record[kNormalCount] == 0;
}

// Maps the 1-based layer and key in a record header to a slot; any field out of range, e.g. layer
// 0 or key kKeyCount + 1, gives -1.
int slot_of_record(const std::uint8_t* block) {
    const int layer_number = block[kLayer], key = block[kKey];
    if (layer_number < 1 || layer_number > kLayerCount || key < 1 || key > kKeyCount) return -1;
    return slot_of(layer_number - 1, key);
}

// Every kind outside kKindMacro..kKindMacroLast takes one block. A macro takes its big-endian
// 16-bit length divided by kMacroPiece, rounded up, and at least one, so a length of zero still
// gives one block.
int blocks_of_record(const std::uint8_t* block) {
    const int kind = block[kKind];
    if (kind < kKindMacro || kind > kKindMacroLast) return 1;
    const int total = block[kMacroLengthHigh] * 256 + block[kMacroLengthLow];
    return std::max(1, (total + kMacroPiece - 1) / kMacroPiece);
}

}  // namespace

// The sum includes the trailing checksum byte, and a good record sums to 0 modulo 256. A count
// byte of 16 needs 21 bytes available, and the length test rejects a short record before any byte
// past available is read.
bool intel_hex_record_valid(const std::uint8_t* bytes, std::size_t available) {
    if (available < 5) return false;
    const std::size_t length =
        std::size_t{bytes[0]} + 5;  // count, address (2), type, data, checksum
    if (length > available) return false;
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum += bytes[i];
    return (sum & 0xFF) == 0;
}

SimKeyboard::SimKeyboard(int variant, std::string version, KeyboardState state)
    : variant_(variant), version_(std::move(version)), state_(std::move(state)) {}

// report[1] carries the request code; during an open key write two cases are caught before the
// switch.
std::vector<Data> SimKeyboard::handle(const Data& report) {
    const std::uint8_t code = report[1];
    if (key_writing_) {
        if (is_key_write_end(report)) {
            end_key_write();
            return {};
        }
        // Continuation blocks of a macro reach key_record whatever their code byte is, because
        // pending_blocks_ is still positive. Outside a key write, a KEY_RECORD report falls to the
        // default case and is ignored.
        if (pending_blocks_ > 0 || code == KEY_RECORD) {
            key_record(report);
            return {};
        }
    }
    switch (code) {
        case KEY_WRITE_BEGIN: begin_key_write(); return {};
        case KEY_READ_REQUEST: return key_read();
        case LIGHT_WRITE_BEGIN:
            // The staged image starts as a copy of the current one, so a write that sends fewer
            // bytes leaves the rest unchanged.
            light_writing_ = true;
            light_pos_ = 0;
            staged_light_ = state_.light;
            return {};
        case LIGHT_DATA: light_data(report); return {};
        case BLOCK_TRANSFER_END:
            // Only an open backlight write is committed; a stray end report changes nothing.
            if (light_writing_) {
                state_.light = staged_light_;
                light_writing_ = false;
                changed_ = true;
            }
            return {};
        case LIGHT_READ_REQUEST: {
            // With the garbage fault, data_reports with size zero yields the one oversized report,
            // placed ahead of the real ones.
            auto replies = faults_.garbage ? data_reports(LIGHT_DATA, state_.light.data(), 0)
                                           : std::vector<Data>{};
            auto real = data_reports(LIGHT_DATA, state_.light.data(), state_.light.size());
            replies.insert(replies.end(), real.begin(), real.end());
            end_stream(replies, 1, BLOCK_TRANSFER_END);
            return replies;
        }
        case COUNTER_READ_REQUEST: return counter_read();
        case VERSION_REQUEST: return {version_reply()};
        case FIRMWARE_RECORD: firmware_record(report); return {};
        default: return {};
    }
}

void SimKeyboard::press(int key, std::int32_t times) {
    // Keys outside 1..kKeyCount are ignored.
    if (key >= 1 && key <= kKeyCount) state_.counters[static_cast<std::size_t>(key - 1)] += times;
}

// Returns the flag and clears it in one step, so each completed write is reported once.
bool SimKeyboard::take_changed() { return std::exchange(changed_, false); }

// The write starts from a copy of the current table, so slots not sent again keep their records. A
// second begin discards whatever the first left in pending_.
void SimKeyboard::begin_key_write() {
    key_writing_ = true;
    staged_ = state_.keys;
    pending_.clear();
    pending_blocks_ = 0;
}

void SimKeyboard::key_record(const Data& block) {
    // The first block of a record fixes how many blocks to collect; later blocks are appended
    // without looking at their header.
    if (pending_blocks_ == 0) pending_blocks_ = blocks_of_record(block.data());
    pending_.insert(pending_.end(), block.begin(), block.end());
    // A macro spanning three blocks returns here twice and files the record on the third call.
    if (--pending_blocks_ > 0) return;
    // The slot comes from the first block's header. An out-of-range slot drops the whole record,
    // and a second record for the same slot replaces the first.
    const int slot = slot_of_record(pending_.data());
    if (slot >= 0) staged_[slot] = pending_;
    pending_.clear();
}

void SimKeyboard::end_key_write() {
    // Only a complete write reaches the key table.
    state_.keys.clear();
    // Empty records are left out, so sending an empty record for a slot deletes that key's entry.
    for (auto& [slot, record] : staged_)
        if (!is_empty_record(record)) state_.keys[slot] = std::move(record);
    staged_.clear();
    key_writing_ = false;
    changed_ = true;
}

std::vector<Data> SimKeyboard::key_read() const {
    std::vector<Data> replies = faults_.garbage ? garbage_records() : std::vector<Data>{};
    for (const auto& [slot, record] : state_.keys) {
        // Each record goes back in kBlockSize pieces, in the map's slot order; bytes after the
        // last whole block are not sent.
        for (std::size_t offset = 0; offset + kBlockSize <= record.size(); offset += kBlockSize) {
            Data block;
            std::memcpy(block.data(), record.data() + offset, kBlockSize);
            replies.push_back(block);
        }
    }
    end_stream(replies, 0, KEY_TRANSFER_END);
    return replies;
}

// Records no keyboard should send: every field out of range in turn, and a
// macro whose header promises more blocks than the one that follows before
// the next record.
std::vector<Data> SimKeyboard::garbage_records() const {
    // Builds one header block from the arguments, with the normal-count byte forced high.
    auto record = [](int layer_number, int key, int kind) {
        Data d{};
        d[kMarker] = KEY_RECORD;
        d[kLayer] = static_cast<std::uint8_t>(layer_number);
        d[kKey] = static_cast<std::uint8_t>(key);
        d[kKind] = static_cast<std::uint8_t>(kind);
        d[kNormalCount] = 0xFF;  // count far beyond the block
        return d;
    };
    std::vector<Data> out{record(0, 1, 0),  record(7, 1, 0), record(1, 0, 0),
                          record(1, 69, 1), record(1, 1, 5), record(255, 255, 255)};
    Data macro = record(kLayerCount + 1, 2, 3);
    macro[kMacroMode] = 1;
    macro[kMacroLengthHigh] = 0xFF;  // 65535 bytes: 1237 blocks announced
    macro[kMacroLengthLow] = 0xFF;
    out.push_back(macro);
    // Adds 1236 blocks, one fewer than announced, since the header block counts as the first.
    for (int i = 0; i < 1236; ++i)
        out.push_back(filled(0xAB));  // its continuation blocks, all junk
    return out;
}

void SimKeyboard::end_stream(std::vector<Data>& replies, std::uint8_t end_byte_index,
                             std::uint8_t end_code) const {
    // Without the endless fault, one end report is added. With end_byte_index 0 every byte holds
    // end_code; otherwise only that byte does and the rest stay zero.
    if (!faults_.endless) {
        Data end{};
        if (end_byte_index == 0)
            end = filled(end_code);
        else
            end[end_byte_index] = end_code;
        replies.push_back(end);
        return;
    }
    // Never ends: the same content again and again, up to a limit.
    const std::size_t base = replies.size();
    // An empty stream is seeded with one all-zero report, so there is something to repeat.
    if (base == 0) replies.push_back(Data{});
    // Repeats the queued reports cyclically until kEndlessReports are queued, e.g. r0 r1 r2 r0 r1
    // r2 and so on; a stream already that long gets nothing added.
    for (std::size_t i = 0; replies.size() < static_cast<std::size_t>(kEndlessReports); ++i)
        replies.push_back(replies[i % std::max<std::size_t>(base, 1)]);
}

// Splits size bytes into reports of at most kDataReportPayloadMax bytes each, with the code at
// index 1 and the payload length at index 2. Size zero without the garbage fault yields no report.
std::vector<Data> SimKeyboard::data_reports(std::uint8_t code, const std::uint8_t* bytes,
                                            std::size_t size) const {
    std::vector<Data> out;
    if (faults_.garbage && size == 0) {
        // A data report that claims more payload than a report holds.
        Data bad{};
        bad[1] = code;
        bad[2] = 0xFF;
        std::fill(bad.begin() + kDataReportHeader, bad.end(), 0x5A);
        out.push_back(bad);
        return out;
    }
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t n = std::min(kDataReportPayloadMax, size - pos);
        Data d{};
        d[1] = code;
        d[2] = static_cast<std::uint8_t>(n);
        std::memcpy(d.data() + kDataReportHeader, bytes + pos, n);
        out.push_back(d);
        pos += n;
    }
    return out;
}

std::vector<Data> SimKeyboard::counter_read() const {
    // Each counter is packed as four little-endian bytes at offset 4 * index: 258 becomes 02 01 00
    // 00, and a negative count is sent as its two's-complement pattern.
    std::array<std::uint8_t, kCounterImageSize> image{};
    for (std::size_t k = 0; k < kCounterCount; ++k) {
        const auto v = static_cast<std::uint32_t>(state_.counters[k]);
        for (int b = 0; b < 4; ++b) image[4 * k + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
    auto replies =
        faults_.garbage ? data_reports(COUNTER_READ_REQUEST, image.data(), 0) : std::vector<Data>{};
    auto real = data_reports(COUNTER_READ_REQUEST, image.data(), image.size());
    replies.insert(replies.end(), real.begin(), real.end());
    end_stream(replies, 1, BLOCK_TRANSFER_END);
    return replies;
}

Data SimKeyboard::version_reply() const {
    Data d{};
    if (faults_.garbage) {
        std::fill(d.begin() + kVersionTextOffset, d.end(), 'X');  // no terminating zero at all
        return d;
    }
    // The text is cut to kVersionTextBytes; a shorter text is followed by the zeros of the cleared
    // report.
    const std::size_t n = std::min(version_.size(), kVersionTextBytes);
    std::memcpy(d.data() + kVersionTextOffset, version_.data(), n);
    return d;
}

void SimKeyboard::light_data(const Data& report) {
    // Outside an open backlight write, data reports are dropped. The length in report[2] is capped
    // at kDataReportPayloadMax, and bytes past the image end are discarded, so light_pos_ never
    // passes the end.
    if (!light_writing_) return;
    const std::size_t n = std::min<std::size_t>(report[2], kDataReportPayloadMax);
    for (std::size_t i = 0; i < n && light_pos_ < staged_light_.size(); ++i)
        staged_light_[light_pos_++] = report[kDataReportHeader + i];
}

void SimKeyboard::firmware_record(const Data& report) {
    // Every firmware report counts as a record. The record is checked within kFirmwarePayloadMax
    // bytes from kFirmwarePayloadOffset, and only a valid one adds its data byte count.
    ++firmware_.records;
    const std::uint8_t* record = report.data() + kFirmwarePayloadOffset;
    if (intel_hex_record_valid(record, kFirmwarePayloadMax))
        firmware_.bytes += record[0];
    else
        ++firmware_.bad_records;
}

}  // namespace zd30::sim
