/*
 * Implements the XmlDocument declared in profile/xml_document.h: cursor moves over the parsed
 * element index, elements and attributes spliced straight into the UTF-16 text, and the lazily
 * scanned attribute cache. All of it shares text_, the index_ of element records (record 0 stands
 * for the document, so a parent of 0 means the top level) and the parent_/current_/child_ cursor.
 * Every edit builds its text in edit_piece_, replaces a range of text_ and bumps text_version_. It
 * then calls apply_edit, so that every record's start and length still count units of the new
 * text. Lookups of attributes go through attributes_of_current, which drops the cache whenever the
 * element or the text version differs.
 */
#include "profile/xml_document.h"

#include <algorithm>
#include <limits>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_escape.h"
#include "profile/xml_syntax.h"

namespace zd30::profile {
namespace {

// Written between elements that AppendElement inserts, so each new element stands on its own line.
constexpr std::u16string_view kLineBreak = u"\r\n";
// Element depths are stored in uint16_t fields, so every computed depth is capped at this value.
constexpr uint32_t kMaxDepth = std::numeric_limits<uint16_t>::max();

// A name for FindElement ends at the first space, "/", "=", "[" or "]".
std::u16string_view search_name(std::u16string_view name) {
    for (std::size_t k = 0; k < name.size(); ++k) {
        switch (name[k]) {
            case u' ':
            case u'/':
            case u'=':
            case u'[':
            // For example "item[2]" gives "item", and "[1]" gives an empty name, which FindElement
            // treats as any element.
            case u']': return name.substr(0, k);
            default: break;
        }
    }
    return name;
}

// Refusing every character that ends a tag name guarantees that tag_name and tag_name_is later
// read back exactly the name that was written.
bool is_writable_element_name(std::u16string_view name) {
    if (name.empty()) return false;
    for (char16_t c : name) {
        if (is_tag_name_end(c)) return false;
    }
    return true;
}

// Quotes and "<" are refused as well, so a written name can neither open a value nor start a new
// tag.
bool is_writable_attribute_name(std::u16string_view name) {
    if (name.empty()) return false;
    for (char16_t c : name) {
        if (is_attribute_name_end(c) || c == u'"' || c == u'\'' || c == u'<') return false;
    }
    return true;
}

// A caller's name in UTF-16. Names are short: they are converted into
// inline storage without touching the heap.
class Utf16Name {
public:
    // The inline path is taken only when the name has at most kInline units and each one is a BMP
    // character outside the surrogate range; anything else, including a wide character above
    // 0xFFFF, is converted by encode_utf16 into heap_.
    explicit Utf16Name(std::wstring_view name) {
        bool bmp = name.size() <= kInline;
        for (std::size_t i = 0; bmp && i < name.size(); ++i) {
            const auto c = static_cast<char32_t>(name[i]);
            if (c >= 0xD800 && (c <= 0xDFFF || c > 0xFFFF)) bmp = false;
            inline_[i] = static_cast<char16_t>(c);
        }
        if (bmp) {
            // view_ points into this object's own array, so it is valid only while this object
            // lives; the callers build a temporary and use the view within the same full
            // expression.
            view_ = std::u16string_view(inline_, name.size());
        } else {
            zd30::encoding::encode_utf16(name, heap_);
            view_ = heap_;
        }
    }
    operator std::u16string_view() const { return view_; }
    std::u16string_view view() const { return view_; }

private:
    static constexpr std::size_t kInline = 32;
    char16_t inline_[kInline];
    std::u16string heap_;
    std::u16string_view view_;
};

// Top-level elements get depth 0; any other element gets its parent's depth plus one, e.g. 3 gives
// 4, capped at kMaxDepth.
uint16_t child_depth(uint32_t parent_depth, bool top_level) {
    return top_level ? 0 : static_cast<uint16_t>(std::min<uint32_t>(parent_depth + 1, kMaxDepth));
}

}  // namespace

bool XmlDocument::SetDocumentText(const wchar_t* text) {
    // A null text empties the document and releases the index without parsing, so the cursor and
    // problem list cannot refer to records that no longer exist.
    if (text == nullptr) {
        log_.clear();
        text_.clear();
        release_index();
        return false;
    }
    return SetDocumentText(std::wstring_view(text));
}

bool XmlDocument::SetDocumentText(std::wstring_view text) {
    log_.clear();
    text_.clear();
    zd30::encoding::encode_utf16(text, text_);
    return parse();
}

bool XmlDocument::SetDocumentText(std::u16string_view text) {
    log_.clear();
    text_.assign(text);
    return parse();
}

void XmlDocument::release_index() {
    index_.release();
    problems_.clear();
    problem_count_ = 0;
    reset_cursor();
}

bool XmlDocument::is_well_formed() const {
    // Record 0 is the document record; an index with no records at all is never well formed.
    if (index_.used() == 0) return false;
    const ElementRecord& doc = index_[0];
    // The document's first child is the first top-level element, and that element must have no
    // next sibling.
    return (doc.flags & kFlagDocumentErrors) == 0 && doc.first_child != 0 &&
           index_[doc.first_child].next_sibling == 0;
}

void XmlDocument::reset_cursor() {
    parent_ = current_ = child_ = 0;
    node_kind_ = kNodeNone;
}

std::u16string_view XmlDocument::tag_name(RecordNo n) const {
    const ElementRecord& r = index_[n];
    // The name starts just after "<"; for "<item a=1>" at offset 0 with start_tag_length 10, the
    // name is searched within units 1 to 10 and is "item".
    const std::size_t from = r.start + 1;
    return std::u16string_view(text_).substr(
        from, tag_name_length(text_, from, r.start + r.start_tag_length));
}

// Whether element `n` is named `wanted`, comparing only as many characters
// as the wanted name has and then checking that the name ends there.
bool XmlDocument::tag_name_is(RecordNo n, std::u16string_view wanted, bool ignore_case) const {
    const ElementRecord& r = index_[n];
    const std::size_t from = r.start + 1;
    const std::size_t limit = r.start + r.start_tag_length;
    // A wanted name longer than what remains of the start tag cannot match.
    if (from + wanted.size() > limit) return false;
    if (!names_equal(std::u16string_view(text_.data() + from, wanted.size()), wanted, ignore_case))
        return false;
    // The characters alone are not enough: "item" against "<items>" matches four units, but the
    // unit after them is "s", which does not end a name, so it is no match.
    return from + wanted.size() == limit || is_tag_name_end(text_[from + wanted.size()]);
}

std::wstring XmlDocument::get_tag_name() const {
    std::wstring name;
    if (current_ != 0) zd30::encoding::decode_utf16(tag_name(current_), name);
    return name;
}

bool XmlDocument::FindElement(std::wstring_view name) {
    // The temporary Utf16Name lives until the call returns, so the view stays valid throughout.
    return FindElement(Utf16Name(name).view());
}

bool XmlDocument::FindElement(std::u16string_view name) {
    if (index_.used() == 0 || (!name.empty() && name.front() == u'/')) return false;
    const std::u16string_view wanted = search_name(name);
    const bool ignore_case = doc_flags_ & kDocIgnoreCase;
    // With nothing current the search starts at the parent's first child; with parent_ 0 that is
    // the first top-level element, through record 0.
    RecordNo n = current_ ? index_[current_].next_sibling : index_[parent_].first_child;
    for (; n != 0; n = index_[n].next_sibling) {
        if (wanted.empty() || tag_name_is(n, wanted, ignore_case)) {
            current_ = n;
            parent_ = index_[n].parent;
            // Clearing child_ means a later EnterElement begins inside the found element with
            // nothing current, so the next FindElement starts at its first child.
            child_ = 0;
            node_kind_ = kNodeElement;
            return true;
        }
    }
    return false;
}

bool XmlDocument::EnterElement() {
    if (current_ == 0) return false;
    parent_ = current_;
    // child_ is non-zero only after LeaveElement, so re-entering returns to the element that was
    // current before leaving.
    current_ = child_;
    child_ = 0;
    node_kind_ = current_ ? kNodeElement : kNodeNone;
    return true;
}

bool XmlDocument::LeaveElement() {
    if (parent_ == 0) return false;
    // Remembering the element being left lets EnterElement return to it.
    child_ = current_;
    current_ = parent_;
    // A top-level element's record holds parent 0, which ends up as parent_ and marks the top
    // level.
    parent_ = index_[parent_].parent;
    node_kind_ = kNodeElement;
    return true;
}

void XmlDocument::link_last_child(RecordNo parent, RecordNo child) {
    ElementRecord& p = index_[parent];
    ElementRecord& c = index_[child];
    c.parent = parent;
    c.next_sibling = 0;
    // Siblings form a chain with one back link: the first child's prev_sibling holds the last
    // child and the last child's next_sibling is 0, so appending finds the end in one step.
    if (p.first_child == 0) {
        p.first_child = child;
        c.flags |= kFlagFirstChild;
        // An only child is its own last child.
        c.prev_sibling = child;
        return;
    }
    // For children A and B, A.prev_sibling is B; appending C sets B.next_sibling to C,
    // C.prev_sibling to B and A.prev_sibling to C.
    ElementRecord& first = index_[p.first_child];
    const RecordNo last = first.prev_sibling;
    index_[last].next_sibling = child;
    c.prev_sibling = last;
    first.prev_sibling = child;
}

void XmlDocument::link_after(RecordNo previous, RecordNo element) {
    ElementRecord& prev = index_[previous];
    ElementRecord& e = index_[element];
    e.parent = prev.parent;
    e.prev_sibling = previous;
    e.next_sibling = prev.next_sibling;
    prev.next_sibling = element;
    if (e.next_sibling != 0) {
        index_[e.next_sibling].prev_sibling = element;
    } else {
        // When the element becomes the last child, the first child's back link must move to it, or
        // link_last_child would append after the wrong sibling.
        index_[index_[e.parent].first_child].prev_sibling = element;  // new last child
    }
}

// Applies `fn` to `root` and every element inside it.
template <typename Fn>
static void for_each_in_subtree(ElementIndex& index, RecordNo root, Fn fn) {
    // Pre-order walk without a stack: go down to the first child while there is one, otherwise
    // climb until a node has a next sibling.
    RecordNo n = root;
    while (true) {
        fn(index[n]);
        if (index[n].first_child != 0) {
            n = index[n].first_child;
            continue;
        }
        while (n != root && index[n].next_sibling == 0) n = index[n].parent;
        if (n == root) return;
        n = index[n].next_sibling;
    }
}

void XmlDocument::set_subtree_depth(RecordNo root, uint16_t depth) {
    // Every node in the subtree moves by the same amount, which keeps their depths relative to one
    // another; for example moving a root from 5 to 2 takes a child at 6 to 3.
    const int32_t delta = static_cast<int32_t>(depth) - static_cast<int32_t>(index_[root].depth);
    if (delta == 0) return;
    for_each_in_subtree(index_, root, [delta](ElementRecord& r) {
        // Results are clamped to 0..kMaxDepth so that a node already capped cannot wrap around.
        r.depth = static_cast<uint16_t>(std::clamp<int32_t>(r.depth + delta, 0, kMaxDepth));
    });
}

void XmlDocument::shift_subtree(RecordNo root, int64_t delta) {
    for_each_in_subtree(index_, root, [delta](ElementRecord& r) {
        // Only starts move: the content of each record moves as a whole, so lengths stay as they
        // are.
        r.start = static_cast<uint32_t>(r.start + delta);
    });
}

// The text changed at `position` by `delta` characters, inside `holder` (the
// innermost element whose tag or content holds the position; 0 for the top
// level). Children of the holder from the position on move, the holder and
// its ancestors change length, and everything after them moves. Only what
// follows the edit is visited, so an edit near the end costs little.
void XmlDocument::apply_edit(RecordNo holder, std::size_t position, int64_t delta) {
    // Children are walked from the last one backwards and stop at the first that starts before the
    // edit; this relies on siblings being linked in text order.
    if (const RecordNo first = index_[holder].first_child; first != 0) {
        RecordNo n = index_[first].prev_sibling;  // the last child
        // A child that starts exactly at the position moves too, since text inserted there lands
        // in front of it.
        while (index_[n].start >= position) {
            shift_subtree(n, delta);
            if (n == first) break;
            n = index_[n].prev_sibling;
        }
    }
    // Example: inserting 10 units at 50 inside an element that starts at 40 with length 30 makes
    // its length 40 and moves each later sibling of it and of its ancestors by 10. With holder 0
    // the loop does nothing, and the top-level elements after the edit have already moved above.
    for (RecordNo a = holder; a != 0; a = index_[a].parent) {
        index_[a].length = static_cast<uint32_t>(index_[a].length + delta);
        for (RecordNo s = index_[a].next_sibling; s != 0; s = index_[s].next_sibling)
            shift_subtree(s, delta);
    }
}

bool XmlDocument::AppendElement(std::wstring_view name) {
    return AppendElement(Utf16Name(name).view());
}

bool XmlDocument::AppendElement(std::u16string_view name) {
    if (!is_writable_element_name(name)) return false;
    // A document that was never parsed, or was released, has no records; reset(8) is called before
    // any record is read or allocated.
    if (index_.used() == 0) index_.reset(8);

    // The piece reuses edit_piece_, so repeated edits do not allocate a new string each time.
    std::u16string& piece = edit_piece_;
    piece.clear();
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t element_offset = 0;  // where "<name/>" starts within piece
    const ElementRecord* parent = parent_ ? &index_[parent_] : nullptr;
    // The parent takes the new element inside its start tag only when nothing is current and its
    // start tag really ends in "/>".
    const bool into_short_parent = current_ == 0 && parent != nullptr && parent->short_form() &&
                                   parent->start_tag_length >= 2 &&
                                   text_[parent->start + parent->start_tag_length - 2] == u'/';
    if (into_short_parent) {
        // "<p/>" opens up to "<p>", CR LF, the new element, CR LF, "</p>".
        position = parent->start + parent->start_tag_length - 2;
        removed = 2;
        // "<p x=1//>" must not become "<p x=1/>", which is short again.
        if (text_[position - 1] == u'/') piece.push_back(u' ');
        piece.append(u">").append(kLineBreak);
        element_offset = piece.size();
        piece.append(u"<").append(name).append(u"/>").append(kLineBreak);
        piece.append(u"</").append(tag_name(parent_)).append(u">");
    } else {
        // The insert point is after the current element, else just before the parent's end tag,
        // else the end of the text.
        if (current_ != 0) {
            position = index_[current_].end();
        } else if (parent != nullptr) {
            position = parent->end() - parent->end_tag_length;
        } else {
            position = text_.size();
        }
        std::size_t after_white = position;
        while (after_white < text_.size() && is_xml_white(text_[after_white])) ++after_white;
        // White space is skipped only when markup or the end of the text follows it; when
        // character data follows, the element goes in at the point itself, in front of that data.
        if (after_white == text_.size() || text_[after_white] == u'<') position = after_white;
        // A parent with an end tag and nothing between its tags, such as "<p></p>" (3 + 4 = 7),
        // first gets a line break so that the child stands on its own line.
        const bool parent_empty =
            current_ == 0 && parent != nullptr && parent->end_tag_length != 0 &&
            parent->start_tag_length + parent->end_tag_length == parent->length;
        if (parent_empty) piece.append(kLineBreak);
        element_offset = piece.size();
        piece.append(u"<").append(name).append(u"/>").append(kLineBreak);
    }

    // The limit is checked before the text is touched, so a false result leaves the text and the
    // index unchanged.
    if (text_.size() + piece.size() > kMaxTextLength) return false;
    text_.replace(position, removed, piece);
    // The new version makes any cached attribute spans and raw views out of date.
    ++text_version_;
    // The parent is the holder because the inserted text lies inside its content.
    apply_edit(parent_, position,
               static_cast<int64_t>(piece.size()) - static_cast<int64_t>(removed));
    if (parent_ != 0 && (index_[parent_].flags & kFlagNoEndTag) != 0) {
        // A parent closed without an end tag ends where its last child ends.
        ElementRecord& p = index_[parent_];
        const std::size_t new_end = position + piece.size();
        if (new_end > p.end()) p.length = static_cast<uint32_t>(new_end - p.start);
    }
    if (into_short_parent) {
        ElementRecord& p = index_[parent_];
        // In the "<p/>" example the start tag becomes "<p>": 2 - 0 + 3 - 2 gives 3; with the extra
        // space of "<p x=1//>" the space and ">" are counted as well.
        p.start_tag_length =
            static_cast<uint32_t>(position - p.start + element_offset - kLineBreak.size());
        // The new end tag is "</", the name and ">": name length plus 3, e.g. "</p>" is 4.
        p.end_tag_length = static_cast<uint32_t>(tag_name(parent_).size() + 3);
    }

    const RecordNo added = index_.allocate();
    ElementRecord& r = index_[added];
    r.start = static_cast<uint32_t>(position + element_offset);
    // "<name/>" is the name plus 3 units, and the element has no content, so its length equals its
    // start tag.
    r.start_tag_length = static_cast<uint32_t>(name.size() + 3);
    r.length = r.start_tag_length;
    r.depth = child_depth(parent_ ? index_[parent_].depth : 0, parent_ == 0);
    // The record is linked where its text was placed, keeping siblings in text order for
    // apply_edit.
    if (current_ != 0) {
        link_after(current_, added);
    } else {
        link_last_child(parent_, added);
    }
    current_ = added;
    child_ = 0;
    node_kind_ = kNodeElement;
    // The new element has no attributes, so the cache starts out complete at the current version
    // and a following SetAttribute needs no scan.
    attribute_cache_.start(added, text_version_, 0, true);
    return true;
}

bool XmlDocument::SetAttribute(std::wstring_view name, std::wstring_view value) {
    return SetAttribute(Utf16Name(name).view(), value);
}

bool XmlDocument::SetAttribute(std::u16string_view name, std::wstring_view value) {
    if (current_ == 0 || !is_writable_attribute_name(name)) return false;
    const ElementRecord& r = index_[current_];
    const std::size_t tag_end = r.start + r.start_tag_length;
    // This may rebuild the cache, so spans is read only after the lookup.
    const std::size_t found = find_cached_attribute(name);
    std::vector<AttributeSpan>& spans = attribute_cache_.entries;

    // Never touch the tag's closing ">" or "/>", whatever odd value runs into it.
    const bool short_form = r.short_form() && r.start_tag_length >= 2 && text_[tag_end - 2] == u'/';
    // limit is the offset of the closing "/>" or ">", which no edit may reach.
    const std::size_t limit = tag_end - (short_form ? 2 : 1);
    // A last attribute written "name=" with nothing after it (up to the
    // tag's end) would take an appended attribute as its value; it gets an
    // explicit empty value first.
    const bool quote_empty_last =
        found == spans.size() && !spans.empty() && spans.back().has_value &&
        std::min<std::size_t>(spans.back().raw_end, limit) <= spans.back().raw_begin;

    std::u16string& piece = edit_piece_;
    piece.clear();
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t name_at = 0;  // where an appended attribute's name starts in `piece`
    if (found < spans.size() && spans[found].has_value) {
        position = spans[found].raw_begin;
        // The whole raw range, quotes included, is replaced by the new quoted value.
        removed = spans[found].raw_end - spans[found].raw_begin;
    } else if (found < spans.size()) {
        position = spans[found].name_end;
        // An attribute without a value, as in "<e a>", gets "=" and the quoted value right after
        // its name.
        piece.push_back(u'=');
    } else {
        // With no attributes the new one goes right after the tag name: "<e>" becomes "<e
        // n=\"v\">".
        position = spans.empty()
                       ? r.start + 1 + tag_name(current_).size()
                       : (spans.back().has_value ? spans.back().raw_end : spans.back().name_end);
        if (quote_empty_last) piece.append(u"\"\"");
        piece.append(u" ");
        name_at = piece.size();
        piece.append(name).append(u"=");
    }
    const std::size_t quote_at = piece.size();
    piece.push_back(u'"');
    append_escaped_attribute(value, piece);
    piece.push_back(u'"');

    // Clamping keeps the replaced range short of the tag's end; when it had to change anything,
    // the cached offsets no longer describe the text.
    const bool clamped = position > limit || removed > limit - position;
    position = std::min(position, limit);
    removed = std::min(removed, limit - position);

    const int64_t delta = static_cast<int64_t>(piece.size()) - static_cast<int64_t>(removed);
    if (text_.size() + piece.size() > kMaxTextLength) return false;
    text_.replace(position, removed, piece);
    ++text_version_;
    // The current element is the holder because the edit lies in its start tag; every child starts
    // after it and moves by delta.
    apply_edit(current_, position, delta);
    // apply_edit changes only lengths and starts, so the start tag's own length is adjusted here.
    index_[current_].start_tag_length =
        static_cast<uint32_t>(index_[current_].start_tag_length + delta);
    if (clamped) return true;  // the cache is stale and will be rebuilt

    // Keep the attribute cache in step with the edit instead of rescanning.
    // The span is written where it stays (a copy of a span just written
    // field by field stalls the processor).
    const bool added = found == spans.size();
    if (!added) {
        // Spans after the edited one move by delta. A new attribute is only added after the whole
        // tag has been scanned, so it has no later spans and scan_at no longer matters.
        for (std::size_t k = found + 1; k < spans.size(); ++k) {
            for (uint32_t* field :
                 {&spans[k].name_begin, &spans[k].name_end, &spans[k].raw_begin, &spans[k].raw_end,
                  &spans[k].value_begin, &spans[k].value_end}) {
                *field = static_cast<uint32_t>(static_cast<int64_t>(*field) + delta);
            }
        }
        attribute_cache_.scan_at =
            static_cast<std::size_t>(static_cast<int64_t>(attribute_cache_.scan_at) + delta);
    }
    if (quote_empty_last) {
        AttributeSpan& last = spans.back();
        // The inserted "\"\"" occupies two units at position, with an empty value between the
        // quotes.
        last.raw_begin = static_cast<uint32_t>(position);
        last.raw_end = last.raw_begin + 2;
        last.value_begin = last.value_end = last.raw_begin + 1;
    }
    AttributeSpan& written = added ? attribute_cache_.new_entry() : spans[found];
    if (added) {
        written.found = true;
        // Example: "<e>" at 0 with n="v" gives position 2, piece " n=\"v\"", name at 3 to 4, raw
        // value 5 to 8 and value 6 to 7.
        written.name_begin = static_cast<uint32_t>(position + name_at);
        written.name_end = static_cast<uint32_t>(written.name_begin + name.size());
    }
    written.has_value = true;
    written.raw_begin = static_cast<uint32_t>(position + quote_at);
    written.raw_end = static_cast<uint32_t>(position + piece.size());
    written.value_begin = written.raw_begin + 1;
    written.value_end = written.raw_end - 1;
    if (added) attribute_cache_.entry_added();
    // Matching the cache's version to the new text version keeps the updated spans alive after the
    // edit.
    attribute_cache_.text_version = text_version_;
    return true;
}

void XmlDocument::AttributeCache::start(RecordNo of, uint64_t version, std::size_t from,
                                        bool is_complete) {
    element = of;
    text_version = version;
    entries.clear();
    scan_at = from;
    complete = is_complete;
    next_lookup = 0;
    lengths_distinct = true;
    name_lengths = 0;
}

AttributeSpan& XmlDocument::AttributeCache::new_entry() { return entries.emplace_back(); }

void XmlDocument::AttributeCache::entry_added() {
    const AttributeSpan& span = entries.back();
    const uint32_t length = span.name_end - span.name_begin;
    // Names of 64 or more units have no bit, and such a name or a repeated length clears
    // lengths_distinct; e.g. names "id", "x", "at" share length 2.
    const uint64_t bit = length < 64 ? uint64_t{1} << length : 0;
    if (bit == 0 || (name_lengths & bit) != 0) lengths_distinct = false;
    name_lengths |= bit;
}

XmlDocument::AttributeCache& XmlDocument::attributes_of_current() const {
    // The cache is rebuilt whenever another element is current or the text has changed since the
    // scan; scanning starts right after the tag name.
    if (attribute_cache_.element != current_ || attribute_cache_.text_version != text_version_) {
        const std::size_t names_from = index_[current_].start + 1 + tag_name(current_).size();
        attribute_cache_.start(current_, text_version_, names_from, false);
    }
    return attribute_cache_;
}

std::wstring XmlDocument::GetAttribute(std::wstring_view name) const {
    return GetAttribute(Utf16Name(name).view());
}

std::wstring XmlDocument::GetAttribute(std::u16string_view name) const {
    std::u16string_view raw;
    // A missing attribute, one without a value, and an empty value all give an empty string.
    if (!get_raw_attribute(name, raw) || raw.empty()) return {};
    return unescape(raw);
}

std::size_t XmlDocument::find_cached_attribute(std::u16string_view name) const {
    AttributeCache& cache = attributes_of_current();
    const std::vector<AttributeSpan>& spans = cache.entries;
    const bool ignore_case = doc_flags_ & kDocIgnoreCase;
    const auto matches = [&](std::size_t k) {
        const AttributeSpan& span = spans[k];
        return span.name_end - span.name_begin == name.size() &&
               names_equal(std::u16string_view(text_.data() + span.name_begin, name.size()), name,
                           ignore_case);
    };
    const auto found_at = [&](std::size_t k) {
        cache.next_lookup = k + 1;
        return k;
    };
    // The scanned entries can hold the name only when one is as long as it.
    const uint64_t length_bit = name.size() < 64 ? uint64_t{1} << name.size() : 0;
    // When a length under 64 has no bit, no scanned name can match, and the search goes straight
    // on to scanning further.
    if (length_bit == 0 || (cache.name_lengths & length_bit) != 0) {
        // The entry after the last one found is taken at once only when all scanned names differ
        // in length, because then it is the only candidate of its length and so the first of its
        // name.
        if (cache.lengths_distinct && cache.next_lookup < spans.size() &&
            matches(cache.next_lookup)) {
            return found_at(cache.next_lookup);
        }
        for (std::size_t k = 0; k < spans.size(); ++k) {
            if (matches(k)) return found_at(k);
        }
    }
    const ElementRecord& r = index_[current_];
    const std::size_t tag_end = r.start + r.start_tag_length;
    while (!cache.complete) {
        // A slot is added before next_attribute fills it in; when no attribute is left, the empty
        // slot is removed and the tag counts as fully scanned.
        if (!next_attribute(text_, cache.scan_at, tag_end, cache.new_entry())) {
            cache.entries.pop_back();
            cache.complete = true;
            break;
        }
        cache.entry_added();
        // Every earlier entry failed to match, so a match here is the first attribute of that
        // name.
        if (matches(spans.size() - 1)) return found_at(spans.size() - 1);
    }
    return spans.size();
}

bool XmlDocument::get_raw_attribute(std::u16string_view name, std::u16string_view& raw) const {
    raw = {};
    if (current_ == 0) return false;
    const std::size_t found = find_cached_attribute(name);
    const std::vector<AttributeSpan>& spans = attribute_cache_.entries;
    if (found == spans.size()) return false;
    const AttributeSpan& span = spans[found];
    // The view points into text_ and becomes invalid when the text next changes.
    if (span.has_value)
        raw =
            std::u16string_view(text_.data() + span.value_begin, span.value_end - span.value_begin);
    return true;
}

}  // namespace zd30::profile
