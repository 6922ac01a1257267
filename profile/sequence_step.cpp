#include "profile/sequence_step.h"

#include <charconv>
#include <limits>

#include "model/key_names.h"

namespace zd30::profile {
namespace {

using Form = SequenceStep::Form;

constexpr std::wstring_view kDelayOpen = L"<";
constexpr std::wstring_view kDelayClose = L" ms>";

// The milliseconds of `entry` when it is exactly what delay_entry writes for
// some int, else false.
bool canonical_delay(std::wstring_view entry, int& milliseconds) {
    if (!entry.starts_with(kDelayOpen) || !entry.ends_with(kDelayClose)) return false;
    const std::wstring_view digits =
        entry.substr(kDelayOpen.size(), entry.size() - kDelayOpen.size() - kDelayClose.size());
    if (digits.empty() || digits.size() > std::numeric_limits<int>::digits10 + 2) return false;
    std::string narrow;
    for (wchar_t c : digits) {
        if (c != L'-' && (c < L'0' || c > L'9')) return false;
        narrow += static_cast<char>(c);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc() || end != narrow.data() + narrow.size()) return false;
    // "<007 ms>" or "<-0 ms>" read as a number too, but delay_entry never
    // writes them: they stay texts.
    if (model::delay_entry(value) != entry) return false;
    milliseconds = value;
    return true;
}

// The key name before `suffix` when `entry` is a key name followed by it.
bool named_key_with(const KeyNameIndex& names, std::wstring_view entry, std::wstring_view suffix,
                    std::wstring_view& key) {
    if (!entry.ends_with(suffix)) return false;
    key = entry.substr(0, entry.size() - suffix.size());
    return names.is_key_name(key);
}

}  // namespace

SequenceStep step_of_entry(const KeyNameIndex& names, std::wstring_view entry) {
    if (entry == model::kNoName || names.is_key_name(entry)) {
        return {Form::kKey, std::wstring(entry)};
    }
    std::wstring_view key;
    if (named_key_with(names, entry, model::kDownSuffix, key)) {
        return {Form::kKeyDown, std::wstring(key)};
    }
    if (named_key_with(names, entry, model::kUpSuffix, key))
        return {Form::kKeyUp, std::wstring(key)};
    int milliseconds = 0;
    if (canonical_delay(entry, milliseconds)) return {Form::kDelay, {}, milliseconds};
    return {Form::kText, std::wstring(entry)};
}

std::wstring entry_of_step(const SequenceStep& step) {
    switch (step.form) {
        case Form::kKeyDown: return step.text + std::wstring(model::kDownSuffix);
        case Form::kKeyUp: return step.text + std::wstring(model::kUpSuffix);
        case Form::kDelay: return model::delay_entry(step.delay_ms);
        case Form::kKey:
        case Form::kText: break;
    }
    return step.text;
}

}  // namespace zd30::profile
