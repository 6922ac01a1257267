#pragma once
// Where each element of an XML document lies in the document's text: one
// record per element, kept in fixed-size segments so that growing the index
// never moves the records already placed in full segments.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zd30::profile {

using RecordNo = uint32_t;

// Offsets and lengths are 32-bit: the longest text a document indexes.
inline constexpr std::size_t kMaxTextLength = UINT32_MAX - 1;

// Element flags (record field `flags`).
enum ElementFlag : uint16_t {
    kFlagFirstChild = 0x0001,      // the element is the first child of its parent
    kFlagNoEndTag = 0x0002,        // closed by the parser without an end tag of its own
    kFlagErrorInside = 0x0004,     // an error was found inside the element
    kFlagDocumentErrors = 0x0008,  // record 0 only: the document has errors
};

// One element. Record 0 stands for the document: its first_child is the first
// top-level element and its flags carry kFlagDocumentErrors.
// Tag lengths are kept in full 32-bit fields so that no tag, however long,
// can overflow into a neighbouring field.
// No member initializers: records are placed into uninitialised storage and
// set whole (value-initialised, all zero) when taken.
struct ElementRecord {
    uint32_t start;   // offset of the "<" of the start tag
    uint32_t length;  // up to and including the ">" of the end tag (or of a short-form start tag)
    uint32_t start_tag_length;
    uint32_t end_tag_length;  // 0 for the short form and for an element closed without end tag
    uint16_t flags;
    uint16_t depth;   // 0 for top-level elements; saturates at 65535
    RecordNo parent;  // 0 = top level
    RecordNo first_child;
    RecordNo next_sibling;
    RecordNo prev_sibling;  // the first child keeps here the number of the last child

    uint32_t end() const { return start + length; }
    bool short_form() const { return end_tag_length == 0 && (flags & kFlagNoEndTag) == 0; }
};

class ElementIndex {
public:
    static constexpr uint32_t kSegmentBits = 16;
    static constexpr uint32_t kSegmentSize = 1u << kSegmentBits;

    // Empties the index and sizes it to hold `capacity` records (at least 1).
    // Record 0 is reset and in use; the next free record is 1.
    void reset(uint32_t capacity);

    // Releases every record; the index then holds nothing, not even record 0.
    void release();

    // Takes the next free record (cleared), growing the capacity by half
    // when it is full. Returns its number.
    RecordNo allocate();

    // The record with number `n`; `n` must be below used().
    ElementRecord& operator[](RecordNo n) {
        return segments_[n >> kSegmentBits][n & (kSegmentSize - 1)];
    }
    const ElementRecord& operator[](RecordNo n) const {
        return segments_[n >> kSegmentBits][n & (kSegmentSize - 1)];
    }

    uint32_t used() const { return used_; }
    uint32_t capacity() const { return capacity_; }

private:
    void grow_to(uint32_t capacity);

    std::vector<std::unique_ptr<ElementRecord[]>> segments_;
    std::vector<uint32_t> segment_sizes_;
    uint32_t capacity_ = 0;
    uint32_t used_ = 0;
};

}  // namespace zd30::profile
