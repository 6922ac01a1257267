/*
 * Manages the growth of a segmented record store. reset and allocate grow capacity through
 * grow_to, which first enlarges the partly filled last segment up to kSegmentSize and only then
 * adds segments, so records in full segments never move. Records are handed out in order and
 * cleared when taken.
 */
#include "profile/element_index.h"

#include <algorithm>
#include <cstdlib>

namespace zd30::profile {

void ElementIndex::release() {
    segments_.clear();
    segment_sizes_.clear();
    capacity_ = 0;
    used_ = 0;
}

void ElementIndex::reset(uint32_t capacity) {
    release();
    // At least one record, because record 0, which stands for the document, is in use right after
    // reset.
    grow_to(std::max<uint32_t>(capacity, 1));
    (*this)[0] = ElementRecord{};
    used_ = 1;
}

RecordNo ElementIndex::allocate() {
    if (used_ == capacity_) {
        if (capacity_ == UINT32_MAX) std::abort();  // cannot number more records
        // Grows by half, and by at least one: capacity 10 becomes 15, and capacity 1 becomes 2.
        const uint64_t grown =
            static_cast<uint64_t>(capacity_) + std::max<uint32_t>(capacity_ / 2, 1);
        grow_to(static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX)));
    }
    const RecordNo n = used_++;
    (*this)[n] = ElementRecord{};
    return n;
}

void ElementIndex::grow_to(uint32_t capacity) {
    while (capacity_ < capacity) {
        if (!segments_.empty() && segment_sizes_.back() < kSegmentSize) {
            // Only the last, partly filled segment is ever reallocated.
            const uint32_t old_size = segment_sizes_.back();
            const uint32_t new_size = std::min<uint64_t>(
                kSegmentSize, static_cast<uint64_t>(old_size) + (capacity - capacity_));
            auto bigger = std::make_unique_for_overwrite<ElementRecord[]>(new_size);
            // Only records in use hold values; the rest is uninitialised storage.
            const uint64_t before = static_cast<uint64_t>(segments_.size() - 1) * kSegmentSize;
            const uint32_t in_use =
                used_ > before ? static_cast<uint32_t>(std::min<uint64_t>(used_ - before, old_size))
                               : 0;
            std::copy_n(segments_.back().get(), in_use, bigger.get());
            segments_.back() = std::move(bigger);
            segment_sizes_.back() = new_size;
            capacity_ += new_size - old_size;
        } else {
            const uint32_t size = std::min<uint64_t>(kSegmentSize, capacity - capacity_);
            segments_.push_back(std::make_unique_for_overwrite<ElementRecord[]>(size));
            segment_sizes_.push_back(size);
            capacity_ += size;
        }
    }
}

}  // namespace zd30::profile
