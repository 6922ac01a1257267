#pragma once
// The program's own XML document: one text plus an index of where each
// element lies in it, and a cursor that walks, adds and edits elements in
// place. Parsing never fails outright: whatever is malformed is recorded in
// the result log and skipped, and the rest stays usable.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "profile/element_index.h"
#include "profile/file_replacement.h"
#include "profile/result_log.h"
#include "profile/xml_syntax.h"

namespace zd30::profile {

// Document flags.
enum DocumentFlag : uint32_t {
    kDocBomUtf16Le = 0x01,  // read with (and so written with) a UTF-16 little-endian mark
    kDocBomUtf16Be = 0x02,  // the same for UTF-16 big-endian
    kDocBomUtf8 = 0x04,     // the same for UTF-8
    kDocIgnoreCase = 0x08,  // element and attribute names compared without regard to ASCII case
};

enum NodeKind : uint32_t {
    kNodeNone = 0,
    kNodeElement = 1,
};

// A problem the parser met, kept apart from the result log (which keeps only
// its first kResultLogLimit characters) so that callers can judge a document
// by its problems.
struct ParseProblem {
    enum class Kind {
        kFirstTagSyntax,   // "<" followed by a character that starts no markup ("first_tag_syntax")
        kMarkupSyntax,     // a malformed "<!", comment, CDATA section or document type
        kUnterminated,     // the text ends inside a node ("unterminated_tag_syntax")
        kLoneEndTag,       // an end tag that matches no open element
        kUnendedStartTag,  // an element closed without an end tag of its own
    };
    Kind kind;
    std::size_t offset;         // where the markup starts (the element's start tag)
    std::size_t closed_at = 0;  // kUnendedStartTag: where the element was closed
    std::u16string name;        // kLoneEndTag, kUnendedStartTag: the tag name
};

// Most problems one parse keeps (it counts them all).
inline constexpr std::size_t kMaxParseProblems = 64;

// A document belongs to one thread at a time: even reading attributes
// updates an internal cache.
class XmlDocument {
public:
    // Empty text, empty log, no flags, cursor at the top level with nothing current.
    XmlDocument() = default;

    // Replaces the text with `text` (nullptr: empty text and the element index
    // released), clears the log and parses. Returns true when the result is
    // well formed (see is_well_formed).
    bool SetDocumentText(const wchar_t* text);
    bool SetDocumentText(std::wstring_view text);
    // The same for text that is UTF-16 already.
    bool SetDocumentText(std::u16string_view text);

    // Empties the text, reads and decodes the file at `path` and, when that
    // succeeded, parses it. Returns whether the file was read; the parse
    // result is not part of the answer. When the file cannot be read the
    // element index stays as it was.
    bool LoadFile(const std::filesystem::path& path);

    // Encodes the text (a UTF-16 or UTF-8 mark when the flags hold one, else the
    // declared encoding, else UTF-8) and writes it to `path` through a
    // temporary file in the same folder that replaces the old file only once
    // it is completely written and flushed (see FileReplacement). Returns
    // whether the whole file was written and in place; on false the old file
    // is as it was.
    bool SaveFile(const std::filesystem::path& path);

    // Makes room for a text of `units` UTF-16 units, so that a caller that
    // builds a large document knowing roughly how large spares the text's
    // reallocations while it grows. Changes nothing else.
    void reserve_text(std::size_t units) { text_.reserve(std::min(units, kMaxTextLength)); }

    // Moves forward through the siblings after the current element (from the
    // parent's first child when nothing is current) to the next element named
    // `name` (empty: any element). The name ends at the first space, "/", "=",
    // "[" or "]"; a name starting with "/" finds nothing. On a match the
    // element becomes current; otherwise nothing changes.
    bool FindElement(std::wstring_view name = {});
    bool FindElement(std::u16string_view name);

    // The current element becomes the parent; the remembered child position
    // becomes current. False (and nothing changes) when nothing is current.
    bool EnterElement();

    // The parent becomes current and its parent the parent; the old current
    // element is remembered as child position. False at the top level.
    bool LeaveElement();

    // Adds the empty element "<name/>" after the current element (or as the
    // last child of the parent), splicing the text in place, and makes it
    // current. False, and nothing changes, for a name that is empty or holds
    // a character that ends a tag name (it could not be read back), or when
    // the text would outgrow kMaxTextLength.
    bool AppendElement(std::wstring_view name);
    bool AppendElement(std::u16string_view name);

    // Sets attribute `name` of the current element to `value` (escaped, in
    // double quotes), replacing an existing value in place or adding the
    // attribute after the last one. False when nothing is current or the
    // name is empty or holds a character that ends an attribute name or a
    // quotation mark, or when the text would outgrow kMaxTextLength.
    bool SetAttribute(std::wstring_view name, std::wstring_view value);
    bool SetAttribute(std::u16string_view name, std::wstring_view value);

    // (Each operation that takes a name also takes it as UTF-16.)

    // The value of attribute `name` of the current element as the text holds
    // it (still escaped, without its quotes), for callers that read many
    // values and want no copy. False, and `raw` empty, when nothing is current
    // or there is no such attribute; an attribute without a value gives true
    // and an empty `raw`. The view is valid until the text changes.
    bool get_raw_attribute(std::u16string_view name, std::u16string_view& raw) const;

    // The unescaped value of attribute `name` of the current element; empty
    // when nothing is current or there is no such attribute.
    std::wstring GetAttribute(std::wstring_view name) const;
    std::wstring GetAttribute(std::u16string_view name) const;

    // The tag name of the current element; empty when nothing is current.
    std::wstring get_tag_name() const;

    // Well formed: no error recorded, a first top-level element, and no second.
    bool is_well_formed() const;

    // The first kMaxParseProblems problems of the last parse in the order met
    // (the elements still open at the end of the text outermost first), and
    // how many it met in all. Empty after a file that could not be read.
    const std::vector<ParseProblem>& parse_problems() const { return problems_; }
    std::size_t parse_problem_count() const { return problem_count_; }

    // The system error number of the first failure of the last LoadFile or
    // SaveFile to open, read, write or close its file (its "file_error"
    // entry); 0 when there was none.
    int file_error() const { return file_error_; }

    // The whole text, UTF-16; offsets in the index and the log count its units.
    const std::u16string& get_document_text() const { return text_; }
    const std::wstring& get_result() const { return log_.text(); }
    uint32_t get_doc_flags() const { return doc_flags_; }
    void set_doc_flags(uint32_t flags) { doc_flags_ = flags; }
    NodeKind get_node_kind() const { return node_kind_; }
    bool has_parent_element() const { return parent_ != 0; }

    // Read-only view of the index and cursor, for callers that inspect structure.
    const ElementIndex& index() const { return index_; }
    RecordNo parent_position() const { return parent_; }
    RecordNo current_position() const { return current_; }
    RecordNo child_position() const { return child_; }

private:
    struct ParseState;  // the stack of open elements (xml_parse.cpp)

    // Parsing (xml_parse.cpp).
    bool parse();
    void parse_start_tag(std::size_t lt, std::size_t gt, ParseState& state);
    void parse_end_tag(std::size_t lt, std::size_t gt, ParseState& state);
    void close_open_element(ParseState& state, std::size_t k, std::size_t lt, std::size_t gt);
    void close_unended(ParseState& state, std::size_t keep, std::size_t closed_at);
    void mark_error(const ParseState& state);
    void note_problem(ParseProblem problem);
    std::size_t skip_malformed(const wchar_t* entry, std::size_t lt, const ParseState& state,
                               ParseProblem::Kind kind = ParseProblem::Kind::kMarkupSyntax);
    std::size_t skip_document_type(std::size_t lt, const ParseState& state);
    void log_unterminated(const wchar_t* type, std::size_t offset, const ParseState& state);

    // Tree helpers (xml_document.cpp).
    void link_last_child(RecordNo parent, RecordNo child);
    void link_after(RecordNo previous, RecordNo element);
    void set_subtree_depth(RecordNo root, uint16_t depth);
    void shift_subtree(RecordNo root, int64_t delta);
    void apply_edit(RecordNo holder, std::size_t position, int64_t delta);
    std::u16string_view tag_name(RecordNo n) const;
    bool tag_name_is(RecordNo n, std::u16string_view wanted, bool ignore_case) const;
    void reset_cursor();
    // Releases the element index and the problems found, and resets the cursor.
    void release_index();

    // Files (xml_file_io.cpp).
    bool read_file_text(const std::filesystem::path& path);
    void log_file_error(int error_number);
    bool commit(FileReplacement& file);  // logs a failure

    // The attributes of the current element's start tag, scanned as far as
    // lookups have needed and kept until the cursor moves to another element
    // or the text changes. Callers mostly read attributes in the order they
    // stand, so a lookup usually scans one more attribute and compares one
    // name, and the tag is scanned once however many attributes are read.
    struct AttributeCache {
        RecordNo element = 0;
        uint64_t text_version = 0;
        std::vector<AttributeSpan> entries;  // the attributes scanned so far, in order
        std::size_t scan_at = 0;             // where scanning resumes
        bool complete = true;                // every attribute of the tag is in `entries`
        // The entry after the last one found is tried first. It is the first
        // of its name when no two scanned names are equally long.
        std::size_t next_lookup = 0;
        bool lengths_distinct = true;
        uint64_t name_lengths = 0;  // bit n set when a scanned name is n units long (n < 64)

        // Nothing scanned yet; scanning starts at `from` (complete: the tag has no attributes).
        void start(RecordNo of, uint64_t version, std::size_t from, bool is_complete);
        // A new last entry, to be filled in place and then counted with entry_added.
        AttributeSpan& new_entry();
        void entry_added();
    };
    AttributeCache& attributes_of_current() const;
    // Position in the cache of the first attribute named `name` of the
    // current element, scanning further as needed; entries.size() (with
    // every attribute scanned) when it has none.
    std::size_t find_cached_attribute(std::u16string_view name) const;

    std::u16string text_;
    uint64_t text_version_ = 1;  // changes whenever text_ does
    mutable AttributeCache attribute_cache_;
    std::u16string edit_piece_;  // the text an edit inserts, kept to reuse its storage
    ResultLog log_;
    std::vector<ParseProblem> problems_;
    std::size_t problem_count_ = 0;
    int file_error_ = 0;
    RecordNo parent_ = 0;
    RecordNo current_ = 0;
    RecordNo child_ = 0;
    NodeKind node_kind_ = kNodeNone;
    uint32_t doc_flags_ = 0;
    ElementIndex index_;
};

}  // namespace zd30::profile
