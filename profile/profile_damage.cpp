#include "profile/profile_damage.h"

#include <algorithm>
#include <string_view>

#include "platform/encoding/unicode_codecs.h"

namespace zd30::profile {
namespace {

using Kind = ParseProblem::Kind;

// The line (from 1) that holds text unit `offset`.
int line_at(const std::u16string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(offset), u'\n'));
}

// The line of the text's last character that is no line break: where a cut
// text ends.
int last_line(const std::u16string& text) {
    const std::size_t last = text.find_last_not_of(u"\r\n");
    return last == std::u16string::npos ? 1 : line_at(text, last);
}

// The name of a start tag "<NAME>" that the parser could not take as an
// element (a name starting with a digit, as a variant's root has); empty
// when the markup at `offset` is no such tag.
std::u16string_view root_like_name(const std::u16string& text, std::size_t offset) {
    const std::size_t end = text.find(u'>', offset);
    if (end == std::u16string::npos || end <= offset + 1) return {};
    const std::u16string_view name = std::u16string_view(text).substr(offset + 1, end - offset - 1);
    if (name.find_first_of(u" \t\r\n<>/\"'=") != std::u16string_view::npos) return {};
    return name;
}

std::wstring wide(std::u16string_view text) {
    std::wstring out;
    encoding::decode_utf16(text, out);
    return out;
}

// `format` with %1 and %2 replaced by `first` and `second`, in one pass.
std::wstring formatted(std::wstring_view format, const std::wstring& first,
                       const std::wstring& second = {}) {
    std::wstring out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size() &&
            (format[i + 1] == L'1' || format[i + 1] == L'2')) {
            out += format[++i] == L'1' ? first : second;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

std::optional<ProfileDamage> find_damage(const XmlDocument& doc) {
    const std::u16string& text = doc.get_document_text();
    const std::vector<ParseProblem>& problems = doc.parse_problems();
    // The root pair: the first tag the parser could not take, and a lone end
    // tag of the same name after it.
    std::size_t root_start = problems.size();
    std::size_t root_end = problems.size();
    std::u16string_view root_name;
    for (std::size_t i = 0; i < problems.size() && root_start == problems.size(); ++i) {
        if (problems[i].kind != Kind::kFirstTagSyntax) continue;
        root_name = root_like_name(text, problems[i].offset);
        if (!root_name.empty()) root_start = i;
    }
    for (std::size_t i = root_start; i < problems.size() && root_end == problems.size(); ++i) {
        if (problems[i].kind == Kind::kLoneEndTag && problems[i].name == root_name) root_end = i;
    }
    const bool root_open = root_start < problems.size() && root_end == problems.size();

    const ParseProblem* first_damage = nullptr;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i == root_start || i == root_end) continue;
        const ParseProblem& p = problems[i];
        // The outermost element still open where the text ends names the place.
        if (p.kind == Kind::kUnendedStartTag && p.closed_at >= text.size())
            return ProfileDamage{wide(p.name), last_line(text)};
        if (first_damage == nullptr) first_damage = &p;
    }
    if (root_open) return ProfileDamage{wide(root_name), last_line(text)};
    if (first_damage != nullptr) return ProfileDamage{{}, line_at(text, first_damage->offset)};
    return std::nullopt;
}

std::wstring damage_text(const ProfileDamage& damage, bool chinese) {
    const std::wstring line = std::to_wstring(damage.line);
    if (damage.open_element.empty())
        return formatted(chinese ? kTextBreaksAt.chinese : kTextBreaksAt.english, line);
    return formatted(chinese ? kTextEndsInside.chinese : kTextEndsInside.english,
                     damage.open_element, line);
}

}  // namespace zd30::profile
