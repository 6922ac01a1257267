/*
 * Keeps the log as one wide string of empty XML-like elements, appended by add with escaped
 * attribute values. reset and has find an entry by scanning for its opening tag, so both see only
 * the first entry of a name.
 */
#include "profile/result_log.h"

#include "profile/xml_escape.h"

namespace zd30::profile {
namespace {

// Offset of the "<" of the first entry named `name`, or npos.
std::size_t find_entry(const std::wstring& text, std::wstring_view name) {
    std::size_t at = 0;
    while ((at = text.find(L'<', at)) != std::wstring::npos) {
        const std::size_t after = at + 1 + name.size();
        // The name must be followed by a space or "/", so a search for read skips "<reader .../>";
        // the bounds check keeps text[after] inside the string.
        if (text.compare(at + 1, name.size(), name) == 0 && after < text.size() &&
            (text[after] == L' ' || text[after] == L'/')) {
            return at;
        }
        ++at;
    }
    return std::wstring::npos;
}

}  // namespace

void ResultLog::add(std::wstring_view name, std::initializer_list<Attribute> attributes) {
    // The limit is checked before appending, so the last entry added may take the log past it.
    if (text_.size() > kResultLogLimit) return;
    text_.push_back(L'<');
    text_.append(name);
    for (const auto& [attribute, value] : attributes) {
        text_.push_back(L' ');
        text_.append(attribute);
        text_.append(L"=\"");
        append_escaped_attribute(value, text_);
        text_.push_back(L'"');
    }
    text_.append(L"/>");
}

void ResultLog::reset(std::wstring_view name, std::wstring_view attribute,
                      std::wstring_view value) {
    const std::size_t entry = find_entry(text_, name);
    if (entry == std::wstring::npos) return;
    const std::size_t entry_end = text_.find(L"/>", entry);
    std::wstring key = L" ";
    key.append(attribute).append(L"=\"");
    const std::size_t attr = text_.find(key, entry);
    // An attribute found past the entry's "/>" belongs to a later entry, so it is left alone.
    if (attr == std::wstring::npos || attr > entry_end) return;
    const std::size_t value_start = attr + key.size();
    const std::size_t value_end = text_.find(L'"', value_start);
    std::wstring escaped;
    append_escaped_attribute(value, escaped);
    text_.replace(value_start, value_end - value_start, escaped);
}

bool ResultLog::has(std::wstring_view name) const {
    return find_entry(text_, name) != std::wstring::npos;
}

std::wstring number_text(long long value) { return std::to_wstring(value); }

}  // namespace zd30::profile
