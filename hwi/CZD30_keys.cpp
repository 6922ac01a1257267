// The key definition table and its two transfers.
#include <vector>

#include "hwi/CKeyboardDefine.h"
#include "hwi/key_record_layout.h"

using namespace zd30;

namespace {

bool validLayerKey(int layer, int key) {
    return layer >= 0 && layer < kLayerCount && key >= 1 && key <= kKeyCount;
}

void postProgress(HWND window, int slot) {
    if (window != nullptr) PostMessage(window, WM_JOB_PROGRESS, static_cast<WPARAM>(slot), 0);
}

// The record sent for a slot without definition: a normal record without codes.
Report emptyRecord(int layer, int key) {
    Report report{};
    dataByte(report, keyrec::kMarker) = KEY_RECORD;
    dataByte(report, keyrec::kLayer) = static_cast<std::uint8_t>(layer + 1);
    dataByte(report, keyrec::kKey) = static_cast<std::uint8_t>(key);
    return report;
}

}  // namespace

void CZD30::prepare() {
    for (auto& definition : m_keys) definition.reset();
}

bool CZD30::setKeyConfiguration(int layer, int key, const int* array, int size) {
    if (!validLayerKey(layer, key)) return false;
    auto definition = keyDefineFromArray(layer, key, array, size);
    if (!definition) return false;
    m_keys[static_cast<std::size_t>(slotOf(layer, key))] = std::move(definition);
    return true;
}

bool CZD30::getKeyConfiguration(int layer, int key, int* array, int size) const {
    if (array == nullptr || size < 2 || !validLayerKey(layer, key)) return false;
    const CKeyDefine* definition = slot(slotOf(layer, key));
    if (definition != nullptr && definition->toArray(array, size)) return true;
    array[0] = 0;
    array[1] = 0;
    return definition == nullptr;
}

bool CZD30::sendBlocks(const std::uint8_t* data, int size) {
    for (int offset = 0; offset < size; offset += keyrec::kBlockSize) {
        const Report report = reportOf(data + offset);
        if (!m_transport->write(report.data(), kReportSize)) return false;
    }
    return true;
}

bool CZD30::writeKeyConfigurationToDev(HWND progressWindow) {
    if (!m_transport->write(commandReport(KEY_WRITE_BEGIN).data(), kReportSize)) return false;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = 1; key <= kKeyCount; ++key) {
            const int index = slotOf(layer, key);
            if (const CKeyDefine* definition = slot(index)) {
                int size = 0;
                definition->encode(nullptr, keyrec::kBlockSize, size);
                std::vector<std::uint8_t> blocks(static_cast<std::size_t>(size), 0);
                definition->encode(blocks.data(), keyrec::kBlockSize, size);
                if (!sendBlocks(blocks.data(), size)) return false;
            } else if (!m_transport->write(emptyRecord(layer, key).data(), kReportSize)) {
                return false;
            }
            postProgress(progressWindow, index);
        }
    }
    return m_transport->write(fillerReport(KEY_TRANSFER_END, false).data(), kReportSize);
}

bool CZD30::receive(ReportData& data) {
    unsigned length = kReportDataSize;
    return m_transport->read(data.data(), length, kReadWaitBound);
}

// Reads the rest of a key record that starts with `first` and stores it.
bool CZD30::receiveKeyRecord(const ReportData& first, HWND progressWindow, int& reports) {
    std::vector<std::uint8_t> record(first.begin(), first.end());
    const int kind = first[keyrec::kKind];
    if (kind >= keyrec::kKindMacro && kind <= keyrec::kKindMacroLast) {
        const int total = first[keyrec::kMacroLengthHigh] * 256 + first[keyrec::kMacroLengthLow];
        const int blocks = total > keyrec::kMacroPiece ? macroBlockCount(total) : 1;
        for (int b = 1; b < blocks; ++b) {
            ReportData next{};
            if (!receive(next)) return false;
            ++reports;
            record.insert(record.end(), next.begin(), next.end());
        }
    }
    const int layerNumber = first[keyrec::kLayer];
    const int key = first[keyrec::kKey];
    if (!validLayerKey(layerNumber - 1, key)) return true;  // out of range: ignored
    auto definition = keyDefineFromRecord(record.data(), static_cast<int>(record.size()));
    if (!definition) return true;  // unknown kind: ignored
    const int index = slotOf(layerNumber - 1, key);
    m_keys[static_cast<std::size_t>(index)] = std::move(definition);
    postProgress(progressWindow, index);
    return true;
}

bool CZD30::readKeyDefinationFromDev(HWND progressWindow) {
    if (!m_transport->sendRequest(commandReport(KEY_READ_REQUEST).data(), kReportSize))
        return false;
    int records = 0, ignored = 0, reports = 0;
    while (records < kMaxReadRecords && ignored < kMaxIgnoredReports) {
        ReportData data{};
        if (!receive(data)) return false;
        ++reports;
        if (data[0] == KEY_TRANSFER_END) return true;
        if (data[keyrec::kMarker] != KEY_RECORD) {
            ++ignored;
            continue;
        }
        ++records;
        if (!receiveKeyRecord(data, progressWindow, reports)) return false;
    }
    return false;  // the keyboard never ended the stream
}
