// The parser: one pass over the text that records every element in the
// index and logs whatever is malformed.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "profile/xml_syntax.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zd30::profile {
namespace {

constexpr std::size_t kNpos = std::u16string::npos;
constexpr std::size_t kRecordsPerIndexSlot = 64;  // one record sized per 64 characters
constexpr std::size_t kExtraRecords = 8;

// Names of the open elements, counted, so that an end tag that matches none
// of them is known at once however deep the stack.
struct NameHash {
    bool ignore_case;
    std::size_t operator()(std::u16string_view name) const {
        std::size_t h = 1469598103934665603ull;
        for (char16_t c : name)
            h = (h ^ static_cast<std::size_t>(ignore_case ? fold_ascii_case(c) : c)) *
                1099511628211ull;
        return h;
    }
};
struct NameEqual {
    bool ignore_case;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return names_equal(a, b, ignore_case);
    }
};
using OpenNameCounts = std::unordered_map<std::u16string_view, uint32_t, NameHash, NameEqual>;

// Bit j set when data[j] (j < 8) is ">", a quotation mark or an apostrophe:
// the units that decide where a tag ends. Reads exactly eight units.
inline uint32_t tag_end_candidates8(const char16_t* data) {
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'>')),
                                                   _mm_cmpeq_epi16(units, _mm_set1_epi16(u'"'))),
                                      _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\'')));
    // Each 16-bit lane is 0 or -1: packing to bytes keeps one mask bit per unit.
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(hits, _mm_setzero_si128())));
#else
    uint32_t mask = 0;
    for (int j = 0; j < 8; ++j) {
        if (data[j] == u'>' || data[j] == u'"' || data[j] == u'\'') mask |= 1u << j;
    }
    return mask;
#endif
}

// Offset of the ">" that ends the tag whose name starts at `from`, skipping
// quoted values; npos when the text ends first. Eight units are classified
// at once, and only the ">" and quotation marks among them are looked at.
std::size_t find_tag_end(const std::u16string& text, std::size_t from) {
    const char16_t* data = text.data();
    const std::size_t n = text.size();
    char16_t quote = 0;  // the mark that opened the value being skipped; 0 outside values
    // Returns true when the unit at `at` ends the tag.
    const auto step = [&](std::size_t at) {
        const char16_t c = data[at];
        if (quote != 0) {
            if (c == quote) quote = 0;
            return false;
        }
        if (c == u'>') return true;
        if (c == u'"' || c == u'\'') quote = c;
        return false;
    };
    std::size_t k = from;
    for (; k + 8 <= n; k += 8) {
        for (uint32_t mask = tag_end_candidates8(data + k); mask != 0; mask &= mask - 1) {
            const std::size_t at = k + static_cast<std::size_t>(__builtin_ctz(mask));
            if (step(at)) return at;
        }
    }
    for (; k < n; ++k) {
        if (step(k)) return k;
    }
    return kNpos;
}

std::wstring to_wide(std::u16string_view text) {
    std::wstring wide;
    zd30::encoding::decode_utf16(text, wide);
    return wide;
}

}  // namespace

struct XmlDocument::ParseState {
    struct OpenElement {
        RecordNo record;
        std::size_t name_length;
    };
    std::vector<OpenElement> open;

    // An end tag is looked for in the stack from the top down. While the stack
    // is deep, the names on it are also counted, so that an end tag that
    // matches none of them is known at once and a run of lone end tags under
    // a deep stack stays linear.
    static constexpr std::size_t kSearchDepth = 64;
    static constexpr std::size_t kStopCountingDepth = 32;
    bool counting = false;
    OpenNameCounts open_names;

    explicit ParseState(bool ignore_case)
        : open_names(16, NameHash{ignore_case}, NameEqual{ignore_case}) {}

    void pushed(std::u16string_view name) {
        if (counting) ++open_names[name];
    }
    void popped(std::u16string_view name) {
        if (counting) --open_names[name];
    }
};

void XmlDocument::mark_error(const ParseState& state) {
    index_[0].flags |= kFlagDocumentErrors;
    if (!state.open.empty()) index_[state.open.back().record].flags |= kFlagErrorInside;
}

void XmlDocument::note_problem(ParseProblem problem) {
    ++problem_count_;
    if (problems_.size() < kMaxParseProblems) problems_.push_back(std::move(problem));
}

void XmlDocument::log_unterminated(const wchar_t* type, std::size_t offset,
                                   const ParseState& state) {
    log_.add(L"unterminated_tag_syntax",
             {{L"type", type}, {L"offset", number_text(static_cast<long long>(offset))}});
    note_problem({ParseProblem::Kind::kUnterminated, offset, 0, {}});
    mark_error(state);
}

std::size_t XmlDocument::skip_malformed(const wchar_t* entry, std::size_t lt,
                                        const ParseState& state, ParseProblem::Kind kind) {
    log_.add(entry, {{L"offset", number_text(static_cast<long long>(lt))}});
    note_problem({kind, lt, 0, {}});
    mark_error(state);
    const std::size_t gt = text_.find(u'>', lt + 1);
    return gt == kNpos ? text_.size() : gt + 1;
}

std::size_t XmlDocument::skip_document_type(std::size_t lt, const ParseState& state) {
    const std::size_t n = text_.size();
    for (std::size_t q = lt + 3; q < n; ++q) {
        if (text_[q] == u'>') return q + 1;
        if (text_[q] != u'[') continue;
        std::size_t k = q + 1;
        for (; k < n && text_[k] != u']'; ++k) {
            if (text_[k] != u'<' || k + 1 >= n || text_[k + 1] != u'!') continue;
            if (k + 2 >= n) break;
            const char16_t kind = text_[k + 2];
            if (kind != u'A' && kind != u'E' && kind != u'N')
                return skip_malformed(L"doctype_tag_syntax", k, state);
        }
        if (k >= n) break;
        q = k;
    }
    log_unterminated(L"document_type", lt, state);
    return n;
}

void XmlDocument::parse_start_tag(std::size_t lt, std::size_t gt, ParseState& state) {
    const RecordNo n = index_.allocate();
    ElementRecord& r = index_[n];
    r.start = static_cast<uint32_t>(lt);
    r.start_tag_length = static_cast<uint32_t>(gt - lt + 1);
    r.length = r.start_tag_length;
    r.depth = static_cast<uint16_t>(std::min<std::size_t>(state.open.size(), UINT16_MAX));
    const bool short_form = gt - 1 > lt && text_[gt - 1] == u'/';
    link_last_child(state.open.empty() ? 0 : state.open.back().record, n);
    if (short_form) return;
    const std::size_t name_length = tag_name_length(text_, lt + 1, gt);
    state.open.push_back({n, name_length});
    state.pushed(std::u16string_view(text_).substr(lt + 1, name_length));
}

void XmlDocument::parse_end_tag(std::size_t lt, std::size_t gt, ParseState& state) {
    const bool ignore_case = doc_flags_ & kDocIgnoreCase;
    const auto open_name = [&](std::size_t k) {
        return std::u16string_view(text_).substr(index_[state.open[k].record].start + 1,
                                                 state.open[k].name_length);
    };
    // Most end tags close the innermost open element: compare with its name
    // before measuring the end tag's own.
    const std::size_t name_from = lt + 2;
    if (!state.open.empty()) {
        const std::u16string_view innermost = open_name(state.open.size() - 1);
        const std::size_t name_end = name_from + innermost.size();
        if (name_end <= gt && (name_end == gt || is_tag_name_end(text_[name_end])) &&
            names_equal(std::u16string_view(text_.data() + name_from, innermost.size()), innermost,
                        ignore_case)) {
            close_open_element(state, state.open.size() - 1, lt, gt);
            return;
        }
    }
    const std::u16string_view name =
        std::u16string_view(text_).substr(name_from, tag_name_length(text_, name_from, gt));
    bool on_stack = true;
    if (state.open.empty()) {
        on_stack = false;
    } else if (!names_equal(open_name(state.open.size() - 1), name, ignore_case)) {
        if (!state.counting && state.open.size() > ParseState::kSearchDepth) {
            state.counting = true;
            for (std::size_t k = 0; k < state.open.size(); ++k) ++state.open_names[open_name(k)];
        }
        if (state.counting) {
            const auto counted = state.open_names.find(name);
            on_stack = counted != state.open_names.end() && counted->second > 0;
        }
    }
    if (on_stack) {
        std::size_t k = state.open.size();
        while (k-- > 0 && !names_equal(open_name(k), name, ignore_case)) {}
        if (k < state.open.size()) {
            close_open_element(state, k, lt, gt);
            return;
        }
    }
    log_.add(L"lone_end_tag",
             {{L"tagname", to_wide(name)}, {L"offset", number_text(static_cast<long long>(lt))}});
    note_problem({ParseProblem::Kind::kLoneEndTag, lt, 0, std::u16string(name)});
    mark_error(state);
}

// Ends open element `k` of the stack with the end tag text_[lt, gt]; the
// elements above it are closed where they stand.
void XmlDocument::close_open_element(ParseState& state, std::size_t k, std::size_t lt,
                                     std::size_t gt) {
    close_unended(state, k + 1, lt);
    ElementRecord& match = index_[state.open[k].record];
    match.length = static_cast<uint32_t>(gt + 1 - match.start);
    match.end_tag_length = static_cast<uint32_t>(gt + 1 - lt);
    state.popped(std::u16string_view(text_).substr(match.start + 1, state.open[k].name_length));
    state.open.pop_back();
    if (state.counting && state.open.size() < ParseState::kStopCountingDepth) {
        state.counting = false;
        state.open_names.clear();
    }
}

// Closes every open element from position `keep` of the stack upwards where it
// stands: its length becomes its start tag's, and its children move up to
// follow it as siblings. Works from the bottom up so that each child moves
// once.
void XmlDocument::close_unended(ParseState& state, std::size_t keep, std::size_t closed_at) {
    for (std::size_t idx = keep; idx < state.open.size(); ++idx) {
        const RecordNo u = state.open[idx].record;
        const RecordNo next_open = idx + 1 < state.open.size() ? state.open[idx + 1].record : 0;
        ElementRecord& r = index_[u];
        const std::u16string_view name =
            std::u16string_view(text_).substr(r.start + 1, state.open[idx].name_length);
        log_.add(L"unended_start_tag",
                 {{L"tagname", to_wide(name)},
                  {L"offset", number_text(r.start)},
                  {L"offset2", number_text(static_cast<long long>(closed_at))}});
        note_problem(
            {ParseProblem::Kind::kUnendedStartTag, r.start, closed_at, std::u16string(name)});
        state.popped(name);
        index_[0].flags |= kFlagDocumentErrors;
        r.flags |= kFlagNoEndTag;
        r.length = r.start_tag_length;
        const RecordNo first = r.first_child;
        if (first == 0) continue;
        const RecordNo last = index_[first].prev_sibling;
        for (RecordNo c = first; c != 0; c = index_[c].next_sibling) {
            index_[c].parent = r.parent;
            if (c == next_open) {
                index_[c].depth = r.depth;
            } else {
                set_subtree_depth(c, r.depth);
            }
        }
        index_[first].flags &= static_cast<uint16_t>(~kFlagFirstChild);
        r.first_child = 0;
        const RecordNo after = r.next_sibling;
        r.next_sibling = first;
        index_[first].prev_sibling = u;
        index_[last].next_sibling = after;
        if (after != 0) {
            index_[after].prev_sibling = last;
        } else {
            index_[index_[r.parent].first_child].prev_sibling = last;
        }
    }
    state.open.resize(keep);
}

bool XmlDocument::parse() {
    ++text_version_;
    problems_.clear();
    problem_count_ = 0;
    const std::size_t n = text_.size();
    index_.reset(static_cast<uint32_t>(
        std::min<std::size_t>(n / kRecordsPerIndexSlot + kExtraRecords, UINT32_MAX)));
    if (n > kMaxTextLength) {
        // Offsets are 32-bit: a text this long is not indexed at all.
        index_[0].flags |= kFlagDocumentErrors;
        log_.add(L"no_root_element");
        reset_cursor();
        return false;
    }
    ParseState state(doc_flags_ & kDocIgnoreCase);

    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = find_any_of(text_.data(), i, n, u'<', u'<', u'<');
        if (lt == n) break;
        if (lt + 1 >= n) {
            log_unterminated(L"tag", lt, state);
            break;
        }
        const char16_t c = text_[lt + 1];
        if (c == u'/') {
            const std::size_t gt = find_any_of(text_.data(), lt + 2, n, u'>', u'>', u'>');
            if (gt == n) {
                log_unterminated(L"end_tag", lt, state);
                break;
            }
            parse_end_tag(lt, gt, state);
            i = gt + 1;
        } else if (c == u'?') {
            const std::size_t end = text_.find(u"?>", lt + 2);
            if (end == kNpos) {
                log_unterminated(L"processing_instruction", lt, state);
                break;
            }
            i = end + 2;
        } else if (c == u'!') {
            const char16_t d = lt + 2 < n ? text_[lt + 2] : u'\0';
            const char16_t e = lt + 3 < n ? text_[lt + 3] : u'\0';
            if (lt + 2 >= n) {
                log_unterminated(L"tag", lt, state);
                break;
            } else if (d == u'-' && lt + 3 >= n) {
                log_unterminated(L"comment", lt, state);
                break;
            } else if (d == u'-' && e == u'-') {
                const std::size_t end = text_.find(u"-->", lt + 4);
                if (end == kNpos) {
                    log_unterminated(L"comment", lt, state);
                    break;
                }
                i = end + 3;
            } else if (d == u'-') {
                i = skip_malformed(L"comment_tag_syntax", lt, state);
            } else if (d == u'[' && lt + 3 >= n) {
                log_unterminated(L"cdata_section", lt, state);
                break;
            } else if (d == u'[' && e == u'C') {
                const std::size_t end = text_.find(u"]]>", lt + 4);
                if (end == kNpos) {
                    log_unterminated(L"cdata_section", lt, state);
                    break;
                }
                i = end + 3;
            } else if (d == u'[') {
                i = skip_malformed(L"cdata_section_syntax", lt, state);
            } else if (d == u'D') {
                i = skip_document_type(lt, state);
            } else {
                i = skip_malformed(L"exclamation_tag_syntax", lt, state);
            }
        } else if (is_name_start_char(c)) {
            const std::size_t gt = find_tag_end(text_, lt + 1);
            if (gt == kNpos) {
                log_unterminated(L"start_tag", lt, state);
                break;
            }
            parse_start_tag(lt, gt, state);
            i = gt + 1;
        } else {
            i = skip_malformed(L"first_tag_syntax", lt, state, ParseProblem::Kind::kFirstTagSyntax);
        }
    }
    close_unended(state, 0, n);

    const RecordNo root = index_[0].first_child;
    if (root == 0) {
        log_.add(L"no_root_element");
    } else if (index_[root].next_sibling != 0) {
        log_.add(L"root_has_sibling");
    }
    reset_cursor();
    return is_well_formed();
}

}  // namespace zd30::profile
