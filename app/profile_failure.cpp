#include "app/profile_failure.h"

#include <string_view>

namespace zd30::app {
namespace {

constexpr std::wstring_view kFileErrorEntry = L"<file_error msg=\"";

struct Entity {
    std::wstring_view escaped;
    wchar_t character;
};
constexpr Entity kEntities[] = {
    {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};

// Undoes the escaping of an attribute value of the log.
std::wstring unescaped(std::wstring_view value) {
    std::wstring text;
    for (std::size_t i = 0; i < value.size();) {
        bool replaced = false;
        for (const Entity& e : kEntities) {
            if (value.substr(i, e.escaped.size()) == e.escaped) {
                text += e.character;
                i += e.escaped.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) text += value[i++];
    }
    return text;
}

}  // namespace

std::wstring profile_failure_reason(const std::wstring& log, const std::wstring& fallback) {
    const std::size_t start = log.find(kFileErrorEntry);
    if (start == std::wstring::npos) return fallback;
    const std::size_t begin = start + kFileErrorEntry.size();
    const std::size_t end = log.find(L'"', begin);
    if (end == std::wstring::npos || end == begin) return fallback;
    return unescaped(std::wstring_view(log).substr(begin, end - begin));
}

}  // namespace zd30::app
