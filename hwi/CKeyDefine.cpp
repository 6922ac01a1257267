#include "hwi/CKeyDefine.h"

#include <algorithm>

#include "hwi/key_record_layout.h"
#include "hwi/report_codes.h"

using namespace zd30;
using namespace zd30::keyrec;

namespace {

std::uint8_t low_byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t high_byte(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
int word(const std::uint8_t* data, int high, int low) { return data[high] * 256 + data[low]; }

std::vector<int> codes_from(const std::uint8_t* data, int first, int count) {
    return std::vector<int>(data + first, data + first + count);
}

// Array layouts: the number of ints in front of the entries.
constexpr int kNormalArrayHeader = 2;      // [0] class, [1] n
constexpr int kContinuousArrayHeader = 3;  // [0] class, [1] value, [2] n
constexpr int kMacroArrayHeader =
    6;  // [0] class, [1] play mode, [2] cycles, [3] mode, [4] interval, [5] n

}  // namespace

CKeyDefine::CKeyDefine(int key, int layer_number, int kind)
    : key_(key), layer_(layer_number), kind_(kind) {}
CKeyDefine::~CKeyDefine() = default;

void CKeyDefine::write_block_start(std::uint8_t* block) const {
    block[0] = 0x00;
    block[kMarker] = KEY_RECORD;
    block[kLayer] = low_byte(layer_);
    block[kKey] = low_byte(key_);
    block[kKind] = low_byte(kind_);
}

// ---- normal ----

CNormalKeyDefine::CNormalKeyDefine(int key, int layer_number, std::vector<int> codes)
    : CKeyDefine(key, layer_number, kKindNormal),
      codes_(std::move(codes)),
      count_(static_cast<int>(codes_.size())) {}

void CNormalKeyDefine::encode(std::uint8_t* dest, int block_size, int& size) const {
    size = block_size;
    if (dest == nullptr) return;
    write_block_start(dest);
    const int count = std::min(count_, kNormalMaxCodes);  // what one block holds
    dest[kNormalCount] = low_byte(count);
    for (int i = 0; i < count; ++i) dest[kNormalCodes + i] = low_byte(codes_[i]);
}

void CNormalKeyDefine::decode(const std::uint8_t* data, int /*block_size*/, int /*length*/) {
    count_ = std::min<int>(data[kNormalCount], kNormalMaxCodes);
    codes_ = codes_from(data, kNormalCodes, count_);
}

bool CNormalKeyDefine::to_array(int* array, int capacity) const {
    if (capacity < kNormalArrayHeader + count_) return false;
    array[0] = 0;
    array[1] = count_;
    std::copy(codes_.begin(), codes_.end(), array + kNormalArrayHeader);
    return true;
}

// ---- continuous ----

CContinousKeyDefine::CContinousKeyDefine(int key, int layer_number, int value,
                                         std::vector<int> codes)
    : CKeyDefine(key, layer_number, kKindContinuous),
      value_(value),
      codes_(std::move(codes)),
      count_(static_cast<int>(codes_.size())) {}

void CContinousKeyDefine::encode(std::uint8_t* dest, int block_size, int& size) const {
    size = block_size;
    if (dest == nullptr) return;
    write_block_start(dest);
    if (count_ <= 0) return;  // no codes: bytes 5 and up stay 0, the value included
    const int count = std::min(count_, kContinuousMaxCodes);
    dest[kContinuousValueHigh] = high_byte(value_);
    dest[kContinuousValueLow] = low_byte(value_);
    dest[kContinuousCount] = low_byte(count);
    for (int i = 0; i < count; ++i) dest[kContinuousCodes + i] = low_byte(codes_[i]);
}

void CContinousKeyDefine::decode(const std::uint8_t* data, int /*block_size*/, int /*length*/) {
    value_ = word(data, kContinuousValueHigh, kContinuousValueLow);
    count_ = std::min<int>(data[kContinuousCount], kContinuousMaxCodes);
    codes_ = codes_from(data, kContinuousCodes, count_);
}

bool CContinousKeyDefine::to_array(int* array, int capacity) const {
    if (capacity < kContinuousArrayHeader + count_) return false;
    array[0] = 1;
    array[1] = value_;
    array[2] = count_;
    std::copy(codes_.begin(), codes_.end(), array + kContinuousArrayHeader);
    return true;
}

// ---- macro ----

CMacroKeyDefine::CMacroKeyDefine(int key, int layer_number, int kind, Fields fields)
    : CKeyDefine(key, layer_number, kind),
      mode_(fields.mode),
      cycles_(fields.cycles),
      delays_(std::move(fields.delays)),
      codes_(std::move(fields.codes)),
      count_(static_cast<int>(codes_.size())),
      interval_(fields.interval) {
    delays_.resize(codes_.size(), 0);
}

std::vector<std::uint8_t> CMacroKeyDefine::payload() const {
    // The 16-bit length field limits the payload: entries beyond it are cut.
    const int entry_bytes = mode_ == 0 ? 1 : kMacroEntryBytes;
    const int count = std::min(count_, kMacroMaxPayload / entry_bytes);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count * entry_bytes));
    for (int i = 0; i < count; ++i) {
        bytes.push_back(low_byte(codes_[i]));
        if (mode_ == 0) continue;
        bytes.push_back(kMacroEntryMarker);
        bytes.push_back(high_byte(delays_[i]));
        bytes.push_back(low_byte(delays_[i]));
    }
    return bytes;
}

void CMacroKeyDefine::encode(std::uint8_t* dest, int block_size, int& size) const {
    const auto bytes = payload();
    const int length = static_cast<int>(bytes.size());
    const int blocks = macro_block_count(length);
    size = block_size * blocks;
    if (dest == nullptr) return;
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* block = dest + b * block_size;
        write_block_start(block);
        block[kMacroCycles] = low_byte(cycles_);
        block[kMacroMode] = low_byte(mode_);
        block[kMacroIntervalHigh] = high_byte(interval_);
        block[kMacroIntervalLow] = low_byte(interval_);
        block[kMacroLengthHigh] = high_byte(length);
        block[kMacroLengthLow] = low_byte(length);
        const int first = b * kMacroPiece;
        const int piece = std::min(kMacroPiece, length - first);
        std::copy_n(bytes.begin() + first, piece, block + kMacroHeader);
    }
}

void CMacroKeyDefine::decode(const std::uint8_t* data, int block_size, int length) {
    cycles_ = data[kMacroCycles];
    mode_ = data[kMacroMode];
    interval_ = word(data, kMacroIntervalHigh, kMacroIntervalLow);
    const int total = word(data, kMacroLengthHigh, kMacroLengthLow);
    std::vector<std::uint8_t> bytes;
    for (int offset = 0; offset + block_size <= length; offset += block_size)
        bytes.insert(bytes.end(), data + offset + kMacroHeader, data + offset + block_size);
    // A byte the record does not hold reads as 0: the header never makes us
    // read past what arrived.
    auto at = [&](int i) -> int { return i < static_cast<int>(bytes.size()) ? bytes[i] : 0; };
    codes_.clear();
    delays_.clear();
    if (mode_ == 0) {
        for (int i = 0; i < total; ++i) {
            codes_.push_back(at(i));
            delays_.push_back(0);
        }
    } else {
        const int count = (total - 1) / kMacroEntryBytes + 1;
        for (int i = 0; i < count; ++i) {
            codes_.push_back(at(kMacroEntryBytes * i));
            // The last entry carries no delay.
            const bool last = i == count - 1;
            delays_.push_back(
                last ? 0 : at(kMacroEntryBytes * i + 2) * 256 + at(kMacroEntryBytes * i + 3));
        }
    }
    count_ = static_cast<int>(codes_.size());
}

bool CMacroKeyDefine::to_array(int* array, int capacity) const {
    // Mode 1 leaves out the last entry's delay.
    const int needed =
        mode_ == 0 ? kMacroArrayHeader + count_ : kMacroArrayHeader + std::max(0, 2 * count_ - 1);
    if (capacity < needed) return false;
    array[0] = 2;
    array[1] = kind_ - kKindMacro;
    array[2] = cycles_;
    array[3] = mode_;
    array[4] = interval_;
    array[5] = count_;
    for (int i = 0; i < count_; ++i) {
        if (mode_ == 0) {
            array[kMacroArrayHeader + i] = codes_[i];
            continue;
        }
        array[kMacroArrayHeader + 2 * i] = codes_[i];
        if (i + 1 < count_) array[kMacroArrayHeader + 2 * i + 1] = delays_[i];
    }
    return true;
}

// ---- construction ----

namespace zd30 {

namespace {

// Entries that fit between `first` and the end of an array of `capacity` ints
// at `stride` ints each, capped by the announced count.
int count_that_fits(int announced, int first, int stride, int capacity) {
    if (announced <= 0) return 0;
    const int room = std::max(0, capacity - first);
    return std::min(announced, (room + stride - 1) / stride);
}

std::vector<int> slice(const int* array, int first, int count) {
    return std::vector<int>(array + first, array + first + count);
}

}  // namespace

std::unique_ptr<CKeyDefine> key_define_from_array(int layer, int key, const int* array,
                                                  int capacity) {
    if (array == nullptr || capacity < 1) return nullptr;
    const int layer_number = layer + 1;
    switch (array[0]) {
        case 0: {
            if (capacity < kNormalArrayHeader) return nullptr;
            const int n = count_that_fits(array[1], kNormalArrayHeader, 1, capacity);
            return std::make_unique<CNormalKeyDefine>(key, layer_number,
                                                      slice(array, kNormalArrayHeader, n));
        }
        case 1: {
            if (capacity < kContinuousArrayHeader) return nullptr;
            const int n = count_that_fits(array[2], kContinuousArrayHeader, 1, capacity);
            return std::make_unique<CContinousKeyDefine>(key, layer_number, array[1],
                                                         slice(array, kContinuousArrayHeader, n));
        }
        case 2: {
            if (capacity < kMacroArrayHeader || array[1] < 0 ||
                array[1] > kKindMacroLast - kKindMacro)
                return nullptr;
            CMacroKeyDefine::Fields fields{array[3], array[2], array[4], {}, {}};
            if (fields.mode == 0) {
                const int n = count_that_fits(array[5], kMacroArrayHeader, 1, capacity);
                fields.codes = slice(array, kMacroArrayHeader, n);
                fields.delays.assign(fields.codes.size(), 0);
            } else {
                // Pairs of (code, delay); a last delay beyond the array reads as 0.
                const int n = count_that_fits(array[5], kMacroArrayHeader, 2, capacity);
                for (int i = 0; i < n; ++i) {
                    const int at = kMacroArrayHeader + 2 * i;
                    fields.codes.push_back(array[at]);
                    fields.delays.push_back(at + 1 < capacity ? array[at + 1] : 0);
                }
            }
            return std::make_unique<CMacroKeyDefine>(key, layer_number, kKindMacro + array[1],
                                                     std::move(fields));
        }
        default: return nullptr;
    }
}

std::unique_ptr<CKeyDefine> key_define_from_record(const std::uint8_t* record, int length) {
    const int layer_number = record[kLayer];
    const int key = record[kKey];
    const int kind = record[kKind];
    std::unique_ptr<CKeyDefine> made;
    if (kind == kKindNormal)
        made = std::make_unique<CNormalKeyDefine>(key, layer_number, std::vector<int>{});
    else if (kind == kKindContinuous)
        made = std::make_unique<CContinousKeyDefine>(key, layer_number, 0, std::vector<int>{});
    else if (kind <= kKindMacroLast)
        made =
            std::make_unique<CMacroKeyDefine>(key, layer_number, kind, CMacroKeyDefine::Fields{});
    else
        return nullptr;
    made->decode(record, kBlockSize, length);
    return made;
}

}  // namespace zd30
