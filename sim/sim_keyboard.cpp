#include "sim/sim_keyboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "hwi/key_record_layout.h"

namespace zd30::sim {

namespace {

using namespace zd30::keyrec;

Data filled(std::uint8_t value) {
    Data data;
    data.fill(value);
    return data;
}

bool isKeyWriteEnd(const Data& report) {
    return std::all_of(report.begin() + 1, report.end(),
                       [](std::uint8_t b) { return b == KEY_TRANSFER_END; });
}

// A stored record that says "nothing here": a normal record without codes.
bool isEmptyRecord(const std::vector<std::uint8_t>& record) {
    return record.size() >= kBlockSize && record[kKind] == kKindNormal && record[kNormalCount] == 0;
}

int slotOfRecord(const std::uint8_t* block) {
    const int layerNumber = block[kLayer], key = block[kKey];
    if (layerNumber < 1 || layerNumber > kLayerCount || key < 1 || key > kKeyCount) return -1;
    return slotOf(layerNumber - 1, key);
}

int blocksOfRecord(const std::uint8_t* block) {
    const int kind = block[kKind];
    if (kind < kKindMacro || kind > kKindMacroLast) return 1;
    const int total = block[kMacroLengthHigh] * 256 + block[kMacroLengthLow];
    return std::max(1, (total + kMacroPiece - 1) / kMacroPiece);
}

}  // namespace

bool intelHexRecordValid(const std::uint8_t* bytes, std::size_t available) {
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

std::vector<Data> SimKeyboard::handle(const Data& report) {
    const std::uint8_t code = report[1];
    if (keyWriting_) {
        if (isKeyWriteEnd(report)) {
            endKeyWrite();
            return {};
        }
        if (pendingBlocks_ > 0 || code == KEY_RECORD) {
            keyRecord(report);
            return {};
        }
    }
    switch (code) {
        case KEY_WRITE_BEGIN: beginKeyWrite(); return {};
        case KEY_READ_REQUEST: return keyRead();
        case LIGHT_WRITE_BEGIN:
            lightWriting_ = true;
            lightPos_ = 0;
            stagedLight_ = state_.light;
            return {};
        case LIGHT_DATA: lightData(report); return {};
        case BLOCK_TRANSFER_END:
            if (lightWriting_) {
                state_.light = stagedLight_;
                lightWriting_ = false;
                changed_ = true;
            }
            return {};
        case LIGHT_READ_REQUEST: {
            auto replies = faults_.garbage ? dataReports(LIGHT_DATA, state_.light.data(), 0)
                                           : std::vector<Data>{};
            auto real = dataReports(LIGHT_DATA, state_.light.data(), state_.light.size());
            replies.insert(replies.end(), real.begin(), real.end());
            endStream(replies, 1, BLOCK_TRANSFER_END);
            return replies;
        }
        case COUNTER_READ_REQUEST: return counterRead();
        case VERSION_REQUEST: return {versionReply()};
        case FIRMWARE_RECORD: firmwareRecord(report); return {};
        default: return {};
    }
}

void SimKeyboard::press(int key, std::int32_t times) {
    if (key >= 1 && key <= kKeyCount) state_.counters[static_cast<std::size_t>(key - 1)] += times;
}

bool SimKeyboard::takeChanged() { return std::exchange(changed_, false); }

void SimKeyboard::beginKeyWrite() {
    keyWriting_ = true;
    staged_ = state_.keys;
    pending_.clear();
    pendingBlocks_ = 0;
}

void SimKeyboard::keyRecord(const Data& block) {
    if (pendingBlocks_ == 0) pendingBlocks_ = blocksOfRecord(block.data());
    pending_.insert(pending_.end(), block.begin(), block.end());
    if (--pendingBlocks_ > 0) return;
    const int slot = slotOfRecord(pending_.data());
    if (slot >= 0) staged_[slot] = pending_;
    pending_.clear();
}

void SimKeyboard::endKeyWrite() {
    // Only a complete write reaches the key table.
    state_.keys.clear();
    for (auto& [slot, record] : staged_)
        if (!isEmptyRecord(record)) state_.keys[slot] = std::move(record);
    staged_.clear();
    keyWriting_ = false;
    changed_ = true;
}

std::vector<Data> SimKeyboard::keyRead() const {
    std::vector<Data> replies = faults_.garbage ? garbageRecords() : std::vector<Data>{};
    for (const auto& [slot, record] : state_.keys) {
        for (std::size_t offset = 0; offset + kBlockSize <= record.size(); offset += kBlockSize) {
            Data block;
            std::memcpy(block.data(), record.data() + offset, kBlockSize);
            replies.push_back(block);
        }
    }
    endStream(replies, 0, KEY_TRANSFER_END);
    return replies;
}

// Records no keyboard should send: every field out of range in turn, and a
// macro whose header promises more blocks than the one that follows before
// the next record.
std::vector<Data> SimKeyboard::garbageRecords() const {
    auto record = [](int layerNumber, int key, int kind) {
        Data d{};
        d[kMarker] = KEY_RECORD;
        d[kLayer] = static_cast<std::uint8_t>(layerNumber);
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
    for (int i = 0; i < 1236; ++i)
        out.push_back(filled(0xAB));  // its continuation blocks, all junk
    return out;
}

void SimKeyboard::endStream(std::vector<Data>& replies, std::uint8_t endByteIndex,
                            std::uint8_t endCode) const {
    if (!faults_.endless) {
        Data end{};
        if (endByteIndex == 0)
            end = filled(endCode);
        else
            end[endByteIndex] = endCode;
        replies.push_back(end);
        return;
    }
    // Never ends: the same content again and again, up to a limit.
    const std::size_t base = replies.size();
    if (base == 0) replies.push_back(Data{});
    for (std::size_t i = 0; replies.size() < static_cast<std::size_t>(kEndlessReports); ++i)
        replies.push_back(replies[i % std::max<std::size_t>(base, 1)]);
}

std::vector<Data> SimKeyboard::dataReports(std::uint8_t code, const std::uint8_t* bytes,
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

std::vector<Data> SimKeyboard::counterRead() const {
    std::array<std::uint8_t, kCounterImageSize> image{};
    for (std::size_t k = 0; k < kCounterCount; ++k) {
        const auto v = static_cast<std::uint32_t>(state_.counters[k]);
        for (int b = 0; b < 4; ++b) image[4 * k + b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
    auto replies =
        faults_.garbage ? dataReports(COUNTER_READ_REQUEST, image.data(), 0) : std::vector<Data>{};
    auto real = dataReports(COUNTER_READ_REQUEST, image.data(), image.size());
    replies.insert(replies.end(), real.begin(), real.end());
    endStream(replies, 1, BLOCK_TRANSFER_END);
    return replies;
}

Data SimKeyboard::versionReply() const {
    Data d{};
    if (faults_.garbage) {
        std::fill(d.begin() + kVersionTextOffset, d.end(), 'X');  // no terminating zero at all
        return d;
    }
    const std::size_t n = std::min(version_.size(), kVersionTextBytes);
    std::memcpy(d.data() + kVersionTextOffset, version_.data(), n);
    return d;
}

void SimKeyboard::lightData(const Data& report) {
    if (!lightWriting_) return;
    const std::size_t n = std::min<std::size_t>(report[2], kDataReportPayloadMax);
    for (std::size_t i = 0; i < n && lightPos_ < stagedLight_.size(); ++i)
        stagedLight_[lightPos_++] = report[kDataReportHeader + i];
}

void SimKeyboard::firmwareRecord(const Data& report) {
    ++firmware_.records;
    const std::uint8_t* record = report.data() + kFirmwarePayloadOffset;
    if (intelHexRecordValid(record, kFirmwarePayloadMax))
        firmware_.bytes += record[0];
    else
        ++firmware_.badRecords;
}

}  // namespace zd30::sim
