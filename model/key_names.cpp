/*
 * Converts between key tables and display text: names of extended keys, recorded events and
 * KeyCodes, "<n ms>" delay entries, and the value a sequence entry stands for. assignment_label
 * reads a Configuration's kind, code and sequence at slot key*6+layer and chooses the label by
 * kind. Combo and emulation kinds list their entries as they are. Macro labels drop the Down/UP
 * suffixes and the delay brackets, and stop once a length limit is passed. kind_name picks the
 * English or the other table by language.
 */
#include "model/key_names.h"

#include <climits>
#include <cstddef>
#include <cwctype>

#include "model/assignment.h"
#include "model/language.h"

namespace zd30::model {
namespace {

// Length of the delay brackets around the number: "<" before, " ms>" after.
constexpr std::size_t kDelayFrameLength = 5;

// Leading decimal integer of `text` (white space, sign, digits), 0 when there
// is none; values beyond int are clamped instead of overflowing.
int leading_integer(std::wstring_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::iswspace(static_cast<wint_t>(text[pos]))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        negative = text[pos] == L'-';
        ++pos;
    }
    long long value = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
        value = value * 10 + (text[pos] - L'0');
        // The loop stops once the value passes INT_MAX+1, so a long digit run cannot overflow long
        // long. INT_MAX+1 itself is allowed through so that "-2147483648" still reaches INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The characters between the delay brackets: from index 1, length - 5 of them.
std::wstring_view delay_digits(std::wstring_view text) {
    // "<50 ms>" has length 7, so substr(1, 2) gives "50". A text of 5 or fewer characters has
    // nothing between the brackets.
    if (text.size() <= kDelayFrameLength) return {};
    return text.substr(1, text.size() - kDelayFrameLength);
}

// True when the first occurrence of `suffix` in `text` ends at its end.
bool first_occurrence_ends_text(std::wstring_view text, std::wstring_view suffix) {
    const std::size_t found = text.find(suffix);
    // For "A Down Down", the first " Down" ends at 6, not 11, so it is not treated as a suffix.
    return found != std::wstring_view::npos && found + suffix.size() == text.size();
}

// A macro entry as the label shows it: "<50 ms>" -> "50", "A Down" -> "A",
// "A UP" -> "A", anything else unchanged.
std::wstring_view cleaned_macro_entry(std::wstring_view entry) {
    // This tests only for a leading '<' and for the first '>' being the last character; the digits
    // are then cut out as delay_digits does.
    if (entry.size() > 4 && entry.front() == L'<' && entry.find(L'>') == entry.size() - 1) {
        return delay_digits(entry);
    }
    if (entry.size() > kDownSuffix.size() && first_occurrence_ends_text(entry, kDownSuffix)) {
        return entry.substr(0, entry.size() - kDownSuffix.size());
    }
    if (entry.size() > kUpSuffix.size() && first_occurrence_ends_text(entry, kUpSuffix)) {
        return entry.substr(0, entry.size() - kUpSuffix.size());
    }
    return entry;
}

std::wstring joined(const ItemList& sequence, std::wstring_view separator) {
    std::wstring label;
    for (int index = 0; index < sequence.count(); ++index) {
        if (index > 0) label += separator;
        label += sequence.texts()[static_cast<std::size_t>(index)];
    }
    return label;
}

std::wstring macro_label(const ItemList& sequence) {
    std::wstring label;
    for (int index = 0; index < sequence.count(); ++index) {
        if (index > 0) label += kMacroSeparator;
        label += cleaned_macro_entry(sequence.texts()[static_cast<std::size_t>(index)]);
        // The limit is checked after a whole entry is added, so the label can pass it by one entry
        // before the mark is appended.
        if (label.size() > static_cast<std::size_t>(kMacroLabelLimit)) {
            label += kContinuationMark;
            break;
        }
    }
    return label;
}

// Whether `text` is `name`, `name` + " UP" or `name` + " Down".
bool names_key(std::wstring_view text, std::wstring_view name) {
    if (text == name) return true;
    if (!text.starts_with(name)) return false;
    const std::wstring_view rest = text.substr(name.size());
    return rest == kUpSuffix || rest == kDownSuffix;
}

}  // namespace

std::wstring key_name(const KeyTables& tables, int extended_vk) {
    // Masking to the low 9 bits lets a key-up event, which has bit 9 set, find the same name as
    // its key-down.
    const auto found = tables.names.find(extended_vk & kNameMask);
    return found == tables.names.end() ? std::wstring(kNoName) : found->second;
}

std::wstring event_name(const KeyTables& tables, int event, bool with_suffix) {
    std::wstring name = key_name(tables, event);
    if (!with_suffix || name == kNoName) return name;
    // Any bit from 9 up selects the UP suffix. Unnamed events get no suffix.
    name += (event >> kReleaseShift) != 0 ? kUpSuffix : kDownSuffix;
    return name;
}

std::wstring code_name(const KeyTables& tables, int code) {
    const int extended_vk = to_extended_vk(tables, code);
    // A negative result from to_extended_vk is taken as "no key" and gives kNoName.
    return extended_vk < 0 ? std::wstring(kNoName) : key_name(tables, extended_vk);
}

std::wstring delay_entry(int milliseconds) {
    return L"<" + std::to_wstring(milliseconds) + L" ms>";
}

bool is_delay_entry(std::wstring_view text) {
    return text.find(kDelayMarker) != std::wstring_view::npos;
}

std::wstring assignment_label(const KeyTables& tables, const Configuration& config, int key,
                              int layer) {
    if (!is_slot(key, layer)) return {};
    const auto slot = static_cast<std::size_t>(slot_index(key, layer));
    const int kind = config.kinds[slot];
    switch (kind) {
        case kKindCombo:
        case kKindEmulation: return joined(config.sequences[slot], kKeyListSeparator);
        case kKindMacro: return macro_label(config.sequences[slot]);
        default: break;
    }
    // Kinds for which is_set_kind is false get an empty text.
    return is_set_kind(kind) ? code_name(tables, config.codes[slot]) : std::wstring();
}

int entry_value(const KeyTables& tables, std::wstring_view text) {
    // A delay entry gives its number of milliseconds. Otherwise the first table name that the text
    // equals, with or without a Down/UP suffix, in the table's iteration order, gives that key's
    // KeyCode. No match gives 0.
    if (is_delay_entry(text)) return leading_integer(delay_digits(text));
    for (const auto& [extended_vk, name] : tables.names) {
        if (names_key(text, name)) return to_key_code(tables, extended_vk);
    }
    return 0;
}

std::wstring_view kind_name(const KeyTables& tables, int kind, std::string_view language) {
    // The returned view points into `tables` and stays valid only while they do. An out-of-range
    // kind gives an empty view.
    if (kind < 0 || kind >= kKindCount) return {};
    const KindNames& names = is_english(language) ? tables.kind_names_en : tables.kind_names_zh;
    return names[static_cast<std::size_t>(kind)];
}

}  // namespace zd30::model
