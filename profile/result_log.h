#pragma once
// The record of what the last parse, read or write of a document met: short
// empty elements written one after the other, such as
// <read encoding="UTF-8" length="120"/>.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zd30::profile {

// Entries are added only while the log holds at most this many characters.
inline constexpr std::size_t kResultLogLimit = 999;

class ResultLog {
public:
    using Attribute = std::pair<std::wstring_view, std::wstring>;

    void clear() { text_.clear(); }

    // Adds the entry `name` with its attributes (values escaped) at the end,
    // unless the log has already grown past its limit.
    void add(std::wstring_view name, std::initializer_list<Attribute> attributes = {});

    // Sets `attribute` of the first entry named `name` to `value`, in place;
    // nothing when there is no such entry or attribute.
    void reset(std::wstring_view name, std::wstring_view attribute, std::wstring_view value);

    // True when an entry of that name is in the log.
    bool has(std::wstring_view name) const;

    const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

// Decimal text of a number, for log attribute values.
std::wstring number_text(long long value);

}  // namespace zd30::profile
