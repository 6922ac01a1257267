#include "hwi/CKeyDefine.h"

#include <algorithm>

#include "hwi/key_record_layout.h"
#include "hwi/report_codes.h"

using namespace zd30;
using namespace zd30::keyrec;

namespace {

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t highByte(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
int word(const std::uint8_t* data, int high, int low) { return data[high] * 256 + data[low]; }

std::vector<int> codesFrom(const std::uint8_t* data, int first, int count) {
    return std::vector<int>(data + first, data + first + count);
}

// Array layouts: the number of ints in front of the entries.
constexpr int kNormalArrayHeader = 2;      // [0] class, [1] n
constexpr int kContinuousArrayHeader = 3;  // [0] class, [1] value, [2] n
constexpr int kMacroArrayHeader =
    6;  // [0] class, [1] play mode, [2] cycles, [3] mode, [4] interval, [5] n

}  // namespace

CKeyDefine::CKeyDefine(int key, int layerNumber, int kind)
    : m_key(key), m_layer(layerNumber), m_kind(kind) {}
CKeyDefine::~CKeyDefine() = default;

void CKeyDefine::writeBlockStart(std::uint8_t* block) const {
    block[0] = 0x00;
    block[kMarker] = KEY_RECORD;
    block[kLayer] = lowByte(m_layer);
    block[kKey] = lowByte(m_key);
    block[kKind] = lowByte(m_kind);
}

// ---- normal ----

CNormalKeyDefine::CNormalKeyDefine(int key, int layerNumber, std::vector<int> codes)
    : CKeyDefine(key, layerNumber, kKindNormal),
      m_codes(std::move(codes)),
      m_count(static_cast<int>(m_codes.size())) {}

void CNormalKeyDefine::encode(std::uint8_t* dest, int blockSize, int& size) const {
    size = blockSize;
    if (dest == nullptr) return;
    writeBlockStart(dest);
    const int count = std::min(m_count, kNormalMaxCodes);  // what one block holds
    dest[kNormalCount] = lowByte(count);
    for (int i = 0; i < count; ++i) dest[kNormalCodes + i] = lowByte(m_codes[i]);
}

void CNormalKeyDefine::decode(const std::uint8_t* data, int /*blockSize*/, int /*length*/) {
    m_count = std::min<int>(data[kNormalCount], kNormalMaxCodes);
    m_codes = codesFrom(data, kNormalCodes, m_count);
}

bool CNormalKeyDefine::toArray(int* array, int capacity) const {
    if (capacity < kNormalArrayHeader + m_count) return false;
    array[0] = 0;
    array[1] = m_count;
    std::copy(m_codes.begin(), m_codes.end(), array + kNormalArrayHeader);
    return true;
}

// ---- continuous ----

CContinousKeyDefine::CContinousKeyDefine(int key, int layerNumber, int value,
                                         std::vector<int> codes)
    : CKeyDefine(key, layerNumber, kKindContinuous),
      m_value(value),
      m_codes(std::move(codes)),
      m_count(static_cast<int>(m_codes.size())) {}

void CContinousKeyDefine::encode(std::uint8_t* dest, int blockSize, int& size) const {
    size = blockSize;
    if (dest == nullptr) return;
    writeBlockStart(dest);
    if (m_count <= 0) return;  // no codes: bytes 5 and up stay 0, the value included
    const int count = std::min(m_count, kContinuousMaxCodes);
    dest[kContinuousValueHigh] = highByte(m_value);
    dest[kContinuousValueLow] = lowByte(m_value);
    dest[kContinuousCount] = lowByte(count);
    for (int i = 0; i < count; ++i) dest[kContinuousCodes + i] = lowByte(m_codes[i]);
}

void CContinousKeyDefine::decode(const std::uint8_t* data, int /*blockSize*/, int /*length*/) {
    m_value = word(data, kContinuousValueHigh, kContinuousValueLow);
    m_count = std::min<int>(data[kContinuousCount], kContinuousMaxCodes);
    m_codes = codesFrom(data, kContinuousCodes, m_count);
}

bool CContinousKeyDefine::toArray(int* array, int capacity) const {
    if (capacity < kContinuousArrayHeader + m_count) return false;
    array[0] = 1;
    array[1] = m_value;
    array[2] = m_count;
    std::copy(m_codes.begin(), m_codes.end(), array + kContinuousArrayHeader);
    return true;
}

// ---- macro ----

CMacroKeyDefine::CMacroKeyDefine(int key, int layerNumber, int kind, Fields fields)
    : CKeyDefine(key, layerNumber, kind),
      m_mode(fields.mode),
      m_cycles(fields.cycles),
      m_delays(std::move(fields.delays)),
      m_codes(std::move(fields.codes)),
      m_count(static_cast<int>(m_codes.size())),
      m_interval(fields.interval) {
    m_delays.resize(m_codes.size(), 0);
}

std::vector<std::uint8_t> CMacroKeyDefine::payload() const {
    // The 16-bit length field limits the payload: entries beyond it are cut.
    const int entryBytes = m_mode == 0 ? 1 : kMacroEntryBytes;
    const int count = std::min(m_count, kMacroMaxPayload / entryBytes);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count * entryBytes));
    for (int i = 0; i < count; ++i) {
        bytes.push_back(lowByte(m_codes[i]));
        if (m_mode == 0) continue;
        bytes.push_back(kMacroEntryMarker);
        bytes.push_back(highByte(m_delays[i]));
        bytes.push_back(lowByte(m_delays[i]));
    }
    return bytes;
}

void CMacroKeyDefine::encode(std::uint8_t* dest, int blockSize, int& size) const {
    const auto bytes = payload();
    const int length = static_cast<int>(bytes.size());
    const int blocks = macroBlockCount(length);
    size = blockSize * blocks;
    if (dest == nullptr) return;
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* block = dest + b * blockSize;
        writeBlockStart(block);
        block[kMacroCycles] = lowByte(m_cycles);
        block[kMacroMode] = lowByte(m_mode);
        block[kMacroIntervalHigh] = highByte(m_interval);
        block[kMacroIntervalLow] = lowByte(m_interval);
        block[kMacroLengthHigh] = highByte(length);
        block[kMacroLengthLow] = lowByte(length);
        const int first = b * kMacroPiece;
        const int piece = std::min(kMacroPiece, length - first);
        std::copy_n(bytes.begin() + first, piece, block + kMacroHeader);
    }
}

void CMacroKeyDefine::decode(const std::uint8_t* data, int blockSize, int length) {
    m_cycles = data[kMacroCycles];
    m_mode = data[kMacroMode];
    m_interval = word(data, kMacroIntervalHigh, kMacroIntervalLow);
    const int total = word(data, kMacroLengthHigh, kMacroLengthLow);
    std::vector<std::uint8_t> bytes;
    for (int offset = 0; offset + blockSize <= length; offset += blockSize)
        bytes.insert(bytes.end(), data + offset + kMacroHeader, data + offset + blockSize);
    // A byte the record does not hold reads as 0: the header never makes us
    // read past what arrived.
    auto at = [&](int i) -> int { return i < static_cast<int>(bytes.size()) ? bytes[i] : 0; };
    m_codes.clear();
    m_delays.clear();
    if (m_mode == 0) {
        for (int i = 0; i < total; ++i) {
            m_codes.push_back(at(i));
            m_delays.push_back(0);
        }
    } else {
        const int count = (total - 1) / kMacroEntryBytes + 1;
        for (int i = 0; i < count; ++i) {
            m_codes.push_back(at(kMacroEntryBytes * i));
            // The last entry carries no delay.
            const bool last = i == count - 1;
            m_delays.push_back(
                last ? 0 : at(kMacroEntryBytes * i + 2) * 256 + at(kMacroEntryBytes * i + 3));
        }
    }
    m_count = static_cast<int>(m_codes.size());
}

bool CMacroKeyDefine::toArray(int* array, int capacity) const {
    // Mode 1 leaves out the last entry's delay.
    const int needed = m_mode == 0 ? kMacroArrayHeader + m_count
                                   : kMacroArrayHeader + std::max(0, 2 * m_count - 1);
    if (capacity < needed) return false;
    array[0] = 2;
    array[1] = m_kind - kKindMacro;
    array[2] = m_cycles;
    array[3] = m_mode;
    array[4] = m_interval;
    array[5] = m_count;
    for (int i = 0; i < m_count; ++i) {
        if (m_mode == 0) {
            array[kMacroArrayHeader + i] = m_codes[i];
            continue;
        }
        array[kMacroArrayHeader + 2 * i] = m_codes[i];
        if (i + 1 < m_count) array[kMacroArrayHeader + 2 * i + 1] = m_delays[i];
    }
    return true;
}

// ---- construction ----

namespace zd30 {

namespace {

// Entries that fit between `first` and the end of an array of `capacity` ints
// at `stride` ints each, capped by the announced count.
int countThatFits(int announced, int first, int stride, int capacity) {
    if (announced <= 0) return 0;
    const int room = std::max(0, capacity - first);
    return std::min(announced, (room + stride - 1) / stride);
}

std::vector<int> slice(const int* array, int first, int count) {
    return std::vector<int>(array + first, array + first + count);
}

}  // namespace

std::unique_ptr<CKeyDefine> keyDefineFromArray(int layer, int key, const int* array, int capacity) {
    if (array == nullptr || capacity < 1) return nullptr;
    const int layerNumber = layer + 1;
    switch (array[0]) {
        case 0: {
            if (capacity < kNormalArrayHeader) return nullptr;
            const int n = countThatFits(array[1], kNormalArrayHeader, 1, capacity);
            return std::make_unique<CNormalKeyDefine>(key, layerNumber,
                                                      slice(array, kNormalArrayHeader, n));
        }
        case 1: {
            if (capacity < kContinuousArrayHeader) return nullptr;
            const int n = countThatFits(array[2], kContinuousArrayHeader, 1, capacity);
            return std::make_unique<CContinousKeyDefine>(key, layerNumber, array[1],
                                                         slice(array, kContinuousArrayHeader, n));
        }
        case 2: {
            if (capacity < kMacroArrayHeader || array[1] < 0 ||
                array[1] > kKindMacroLast - kKindMacro)
                return nullptr;
            CMacroKeyDefine::Fields fields{array[3], array[2], array[4], {}, {}};
            if (fields.mode == 0) {
                const int n = countThatFits(array[5], kMacroArrayHeader, 1, capacity);
                fields.codes = slice(array, kMacroArrayHeader, n);
                fields.delays.assign(fields.codes.size(), 0);
            } else {
                // Pairs of (code, delay); a last delay beyond the array reads as 0.
                const int n = countThatFits(array[5], kMacroArrayHeader, 2, capacity);
                for (int i = 0; i < n; ++i) {
                    const int at = kMacroArrayHeader + 2 * i;
                    fields.codes.push_back(array[at]);
                    fields.delays.push_back(at + 1 < capacity ? array[at + 1] : 0);
                }
            }
            return std::make_unique<CMacroKeyDefine>(key, layerNumber, kKindMacro + array[1],
                                                     std::move(fields));
        }
        default: return nullptr;
    }
}

std::unique_ptr<CKeyDefine> keyDefineFromRecord(const std::uint8_t* record, int length) {
    const int layerNumber = record[kLayer];
    const int key = record[kKey];
    const int kind = record[kKind];
    std::unique_ptr<CKeyDefine> made;
    if (kind == kKindNormal)
        made = std::make_unique<CNormalKeyDefine>(key, layerNumber, std::vector<int>{});
    else if (kind == kKindContinuous)
        made = std::make_unique<CContinousKeyDefine>(key, layerNumber, 0, std::vector<int>{});
    else if (kind <= kKindMacroLast)
        made = std::make_unique<CMacroKeyDefine>(key, layerNumber, kind, CMacroKeyDefine::Fields{});
    else
        return nullptr;
    made->decode(record, kBlockSize, length);
    return made;
}

}  // namespace zd30
