/*
 * Key definitions move between three forms: the keyboard's record blocks of kBlockSize bytes, a
 * flat int array used by callers, and the objects here. key_define_from_record makes an empty
 * object of the record's kind and lets decode fill it. key_define_from_array builds an object
 * directly from the int array. encode writes record blocks, and to_array writes the int array. A
 * normal or continuous definition uses one block, while a macro spans several blocks that each
 * repeat the header and carry one slice of the payload.
 */
#include "hwi/CKeyDefine.h"

#include <algorithm>

#include "hwi/key_array_layout.h"
#include "hwi/key_record_layout.h"
#include "hwi/report_codes.h"

using namespace zd30;
using namespace zd30::keyrec;

namespace {

std::uint8_t low_byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t high_byte(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
// The high byte comes first. For example, bytes 0x01 and 0x2C give 300.
int word(const std::uint8_t* data, int high, int low) { return data[high] * 256 + data[low]; }

// Bytes are widened to int. The caller keeps first+count inside the data.
std::vector<int> codes_from(const std::uint8_t* data, int first, int count) {
    return std::vector<int>(data + first, data + first + count);
}

}  // namespace

CKeyDefine::CKeyDefine(int key, int layer_number, int kind)
    : key_(key), layer_(layer_number), kind_(kind) {}
CKeyDefine::~CKeyDefine() = default;

// Every encode starts each block with this, so every block carries the marker, layer, key and
// kind. Values above 255 keep only their low byte.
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
    // The size is set before the null check, so a caller can pass a null dest to learn how many
    // bytes to provide.
    size = block_size;
    if (dest == nullptr) return;
    write_block_start(dest);
    // count_ is left unchanged, so to_array still reports every code even when the block drops
    // some.
    const int count = std::min(count_, kNormalMaxCodes);  // what one block holds
    dest[kNormalCount] = low_byte(count);
    for (int i = 0; i < count; ++i) dest[kNormalCodes + i] = low_byte(codes_[i]);
}

void CNormalKeyDefine::decode(const std::uint8_t* data, int /*block_size*/, int /*length*/) {
    // The count is clamped so that codes_from never reads past the code area of the single block.
    count_ = std::min<int>(data[kNormalCount], kNormalMaxCodes);
    codes_ = codes_from(data, kNormalCodes, count_);
}

bool CNormalKeyDefine::to_array(int* array, int capacity) const {
    // The array needs every header int plus one int per code. With too little room, false is
    // returned and nothing is written.
    if (capacity < keyarray::kNormalCodes + count_) return false;
    array[keyarray::kKind] = keyarray::kKindNormal;
    array[keyarray::kNormalCount] = count_;
    std::copy(codes_.begin(), codes_.end(), array + keyarray::kNormalCodes);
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
    // Example: a value of 0x01F4 read from the record gives an interval of 500.
    value_ = word(data, kContinuousValueHigh, kContinuousValueLow);
    count_ = std::min<int>(data[kContinuousCount], kContinuousMaxCodes);
    codes_ = codes_from(data, kContinuousCodes, count_);
}

bool CContinousKeyDefine::to_array(int* array, int capacity) const {
    if (capacity < keyarray::kContinuousCodes + count_) return false;
    array[keyarray::kKind] = keyarray::kKindContinuous;
    array[keyarray::kContinuousInterval] = value_;
    array[keyarray::kContinuousCount] = count_;
    std::copy(codes_.begin(), codes_.end(), array + keyarray::kContinuousCodes);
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
    // This pads missing delays with 0 and drops surplus ones, so delays_[i] exists for every code.
    delays_.resize(codes_.size(), 0);
}

std::vector<std::uint8_t> CMacroKeyDefine::payload() const {
    // The 16-bit length field limits the payload: entries beyond it are cut.
    const int entry_bytes = mode_ == 0 ? 1 : kMacroEntryBytes;
    // In mode 0 each entry is one byte. Otherwise each entry is four bytes: the code, the marker,
    // the delay's high byte and its low byte. For example, codes {4,5} with delays {300,0} give 04
    // marker 01 2C 05 marker 00 00, which is 8 bytes.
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
    // As with the normal kind, the size is known before the null check.
    size = block_size * blocks;
    if (dest == nullptr) return;
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* block = dest + b * block_size;
        write_block_start(block);
        block[kMacroCycles] = low_byte(cycles_);
        block[kMacroMode] = low_byte(mode_);
        block[kMacroIntervalHigh] = high_byte(interval_);
        block[kMacroIntervalLow] = low_byte(interval_);
        // Every block repeats the total payload length, not the length of its own piece.
        block[kMacroLengthHigh] = high_byte(length);
        block[kMacroLengthLow] = low_byte(length);
        const int first = b * kMacroPiece;
        // The last block takes only what remains. For example, with a length of 10 and a piece of
        // 8, block 1 copies 2 bytes.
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
    // Only whole blocks that arrived are joined, so a trailing partial block contributes nothing.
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
        // This rounds up, so a final entry sent without its delay bytes still counts. With
        // four-byte entries, a total of 7 gives (7-1)/4+1 = 2 entries.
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
    // Timed entries leave out the last entry's delay.
    const bool timed = mode_ != keyarray::kTimingInterval;
    // For timed entries, a count of 3 with two ints per entry needs 2*3-1 = 5 ints after the
    // header. The max keeps a count of 0 from asking for -1.
    const int needed = keyarray::kMacroEntries +
                       (timed ? std::max(0, keyarray::kTimedEntryInts * count_ - 1) : count_);
    if (capacity < needed) return false;
    array[keyarray::kKind] = keyarray::kKindMacro;
    // The play mode is stored as an offset from the first macro kind. key_define_from_array adds
    // it back.
    array[keyarray::kMacroPlayMode] = kind_ - keyrec::kKindMacro;
    array[keyarray::kMacroCycles] = cycles_;
    array[keyarray::kMacroTiming] = mode_;
    array[keyarray::kMacroInterval] = interval_;
    array[keyarray::kMacroCount] = count_;
    for (int i = 0; i < count_; ++i) {
        if (!timed) {
            array[keyarray::kMacroEntries + i] = codes_[i];
            continue;
        }
        const int at = keyarray::kMacroEntries + keyarray::kTimedEntryInts * i;
        array[at] = codes_[i];
        // The last entry's delay slot is left out, which matches the smaller size computed above.
        if (i + 1 < count_) array[at + 1] = delays_[i];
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
    // Rounding up counts an entry whose first int fits even if its later ints do not. For example,
    // with room 5 and stride 2 the result is 3, so the third pair has only its code.
    return std::min(announced, (room + stride - 1) / stride);
}

std::vector<int> slice(const int* array, int first, int count) {
    return std::vector<int>(array + first, array + first + count);
}

}  // namespace

std::unique_ptr<CKeyDefine> key_define_from_array(int layer, int key, const int* array,
                                                  int capacity) {
    if (array == nullptr || capacity < 1) return nullptr;
    // Layers in the array count from 0, while the objects store them counting from 1.
    const int layer_number = layer + 1;
    switch (array[keyarray::kKind]) {
        case keyarray::kKindNormal: {
            if (capacity < keyarray::kNormalCodes) return nullptr;
            const int n =
                count_that_fits(array[keyarray::kNormalCount], keyarray::kNormalCodes, 1, capacity);
            return std::make_unique<CNormalKeyDefine>(key, layer_number,
                                                      slice(array, keyarray::kNormalCodes, n));
        }
        case keyarray::kKindContinuous: {
            if (capacity < keyarray::kContinuousCodes) return nullptr;
            const int n = count_that_fits(array[keyarray::kContinuousCount],
                                          keyarray::kContinuousCodes, 1, capacity);
            return std::make_unique<CContinousKeyDefine>(
                key, layer_number, array[keyarray::kContinuousInterval],
                slice(array, keyarray::kContinuousCodes, n));
        }
        case keyarray::kKindMacro: {
            const int play_mode =
                capacity > keyarray::kMacroPlayMode ? array[keyarray::kMacroPlayMode] : -1;
            if (capacity < keyarray::kMacroEntries || play_mode < 0 ||
                play_mode > keyarray::kMacroPlayModeLast)
                return nullptr;
            CMacroKeyDefine::Fields fields{.mode = array[keyarray::kMacroTiming],
                                           .cycles = array[keyarray::kMacroCycles],
                                           .interval = array[keyarray::kMacroInterval],
                                           .codes = {},
                                           .delays = {}};
            if (fields.mode == keyarray::kTimingInterval) {
                const int n = count_that_fits(array[keyarray::kMacroCount], keyarray::kMacroEntries,
                                              1, capacity);
                fields.codes = slice(array, keyarray::kMacroEntries, n);
                fields.delays.assign(fields.codes.size(), 0);
            } else {
                // Pairs of (code, delay); a last delay beyond the array reads as 0.
                const int n = count_that_fits(array[keyarray::kMacroCount], keyarray::kMacroEntries,
                                              keyarray::kTimedEntryInts, capacity);
                for (int i = 0; i < n; ++i) {
                    const int at = keyarray::kMacroEntries + keyarray::kTimedEntryInts * i;
                    fields.codes.push_back(array[at]);
                    // A pair cut off by the end of the array gets a delay of 0 instead of reading
                    // past capacity.
                    fields.delays.push_back(at + 1 < capacity ? array[at + 1] : 0);
                }
            }
            // This turns the offset back into a record kind, which is the inverse of the mapping
            // in to_array.
            return std::make_unique<CMacroKeyDefine>(
                key, layer_number, keyrec::kKindMacro + play_mode, std::move(fields));
        }
        default: return nullptr;
    }
}

std::unique_ptr<CKeyDefine> key_define_from_record(const std::uint8_t* record, int length) {
    // The record must hold at least its header. Layer, key and kind are taken as stored, with no
    // conversion of the layer.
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
    // Each object starts empty and decode fills it. The length is passed on so that a macro reads
    // only the blocks that arrived.
    made->decode(record, kBlockSize, length);
    return made;
}

}  // namespace zd30
