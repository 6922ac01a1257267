// The key definition table and its two transfers.
#include <vector>

#include "hwi/CKeyboardDefine.h"
#include "hwi/key_array_layout.h"
#include "hwi/key_record_layout.h"

using namespace zd30;

namespace {

// layer is 0-based and key is 1-based. A received record carries a 1-based layer number, so its
// callers subtract one before this check.
bool valid_layer_key(int layer, int key) {
    return layer >= 0 && layer < kLayerCount && key >= 1 && key <= kKeyCount;
}

void post_progress(HWND window, int slot) {
    // wParam carries the slot index. Nothing is posted when there is no window.
    if (window != nullptr) PostMessage(window, WM_JOB_PROGRESS, static_cast<WPARAM>(slot), 0);
}

// The record sent for a slot without definition: a normal record without codes.
Report empty_record(int layer, int key) {
    Report report{};
    data_byte(report, keyrec::kMarker) = KEY_RECORD;
    // The layer is sent 1-based, as in every key record, so layer 0 goes out as 1. Bytes not set
    // here, the kind among them, stay zero.
    data_byte(report, keyrec::kLayer) = static_cast<std::uint8_t>(layer + 1);
    data_byte(report, keyrec::kKey) = static_cast<std::uint8_t>(key);
    return report;
}

}  // namespace

void CZD30::prepare() {
    // Freeing every definition means each slot is then written as an empty record and reads back
    // as a normal definition without codes.
    for (auto& definition : keys_) definition.reset();
}

bool CZD30::setKeyConfiguration(int layer, int key, const int* array, int size) {
    if (!valid_layer_key(layer, key)) return false;
    auto definition = key_define_from_array(layer, key, array, size);
    // The slot is replaced only when the build succeeds, so a rejected array leaves the previous
    // definition in place.
    if (!definition) return false;
    keys_[static_cast<std::size_t>(slot_of(layer, key))] = std::move(definition);
    return true;
}

bool CZD30::getKeyConfiguration(int layer, int key, int* array, int size) const {
    // size must reach keyarray::kNormalCodes, so the two fallback elements written below always
    // fit.
    if (array == nullptr || size < keyarray::kNormalCodes || !valid_layer_key(layer, key))
        return false;
    const CKeyDefine* definition = slot(slot_of(layer, key));
    if (definition != nullptr && definition->to_array(array, size)) return true;
    // An empty slot, or a definition that does not fit, reads as a normal
    // definition without codes.
    array[keyarray::kKind] = keyarray::kKindNormal;
    array[keyarray::kNormalCount] = 0;
    // Both cases leave the same empty layout, but only an empty slot counts as success; a stored
    // definition that did not fit gives false.
    return definition == nullptr;
}

bool CZD30::send_blocks(const std::uint8_t* data, int size) {
    // One report is sent per 64-byte block. encode produces whole blocks, so the last offset never
    // runs past size.
    for (int offset = 0; offset < size; offset += keyrec::kBlockSize) {
        const Report report = report_of(data + offset);
        if (!transport_->write(report.data(), kReportSize)) return false;
    }
    return true;
}

bool CZD30::writeKeyConfigurationToDev(HWND progress_window) {
    if (!transport_->write(command_report(KEY_WRITE_BEGIN).data(), kReportSize)) return false;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = 1; key <= kKeyCount; ++key) {
            const int index = slot_of(layer, key);
            if (const CKeyDefine* definition = slot(index)) {
                int size = 0;
                // The first call, with a null destination, only measures. The buffer is then sized
                // and zero-filled, as encode requires, before the second call writes the blocks. A
                // size of 0 sends nothing for that slot, yet progress is still posted.
                definition->encode(nullptr, keyrec::kBlockSize, size);
                std::vector<std::uint8_t> blocks(static_cast<std::size_t>(size), 0);
                definition->encode(blocks.data(), keyrec::kBlockSize, size);
                if (!send_blocks(blocks.data(), size)) return false;
            } else if (!transport_->write(empty_record(layer, key).data(), kReportSize)) {
                return false;
            }
            post_progress(progress_window, index);
        }
    }
    // Delivery is confirmed only after the end report has been written, so true means the whole
    // exchange reached the keyboard.
    return transport_->write(filler_report(KEY_TRANSFER_END, false).data(), kReportSize) &&
           transport_->confirm_delivery();
}

bool CZD30::receive(ReportData& data) {
    unsigned length = kReportDataSize;
    // Every read asks for the full 64 data bytes. The transport ignores kReadWaitBound and waits
    // only for its own read timeout.
    return transport_->read(data.data(), length, kReadWaitBound);
}

// Reads the rest of a key record that starts with `first` and stores it.
bool CZD30::receive_key_record(const ReportData& first, HWND progress_window, int& reports) {
    std::vector<std::uint8_t> record(first.begin(), first.end());
    const int kind = first[keyrec::kKind];
    if (kind >= keyrec::kKindMacro && kind <= keyrec::kKindMacroLast) {
        // A macro announces its payload length big-endian in the first block. For example, bytes
        // 0x01 and 0x0A give 266, and (266 + 52) / 53 = 6 blocks, so five more reports are read.
        const int total = first[keyrec::kMacroLengthHigh] * 256 + first[keyrec::kMacroLengthLow];
        const int blocks = total > keyrec::kMacroPiece ? macro_block_count(total) : 1;
        for (int b = 1; b < blocks; ++b) {
            ReportData next{};
            if (!receive(next)) return false;
            ++reports;
            record.insert(record.end(), next.begin(), next.end());
        }
    }
    const int layer_number = first[keyrec::kLayer];
    const int key = first[keyrec::kKey];
    // A record for a slot out of range has already been consumed whole, so the stream stays in
    // step; it is dropped rather than treated as an error.
    if (!valid_layer_key(layer_number - 1, key)) return true;  // out of range: ignored
    auto definition = key_define_from_record(record.data(), static_cast<int>(record.size()));
    if (!definition) return true;  // unknown kind: ignored
    const int index = slot_of(layer_number - 1, key);
    keys_[static_cast<std::size_t>(index)] = std::move(definition);
    post_progress(progress_window, index);
    return true;
}

bool CZD30::readKeyDefinationFromDev(HWND progress_window) {
    // send_request drops stale input first, so the first report read here answers this request.
    if (!transport_->send_request(command_report(KEY_READ_REQUEST).data(), kReportSize))
        return false;
    int records = 0, ignored = 0, reports = 0;
    // Both bounds stop a keyboard that never ends its stream: at most two records per slot are
    // accepted, and at most kMaxIgnoredReports reports that are not key records.
    while (records < kMaxReadRecords && ignored < kMaxIgnoredReports) {
        ReportData data{};
        if (!receive(data)) return false;
        ++reports;
        // The end is recognised by data byte 0 alone, before the record marker is looked at.
        if (data[0] == KEY_TRANSFER_END) return true;
        if (data[keyrec::kMarker] != KEY_RECORD) {
            ++ignored;
            continue;
        }
        ++records;
        // A failure while reading a macro's further blocks fails the whole read, but slots already
        // stored keep their new definitions.
        if (!receive_key_record(data, progress_window, reports)) return false;
    }
    return false;  // the keyboard never ended the stream
}
