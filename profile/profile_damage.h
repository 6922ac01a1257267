#pragma once
// Telling a damaged profile (cut off, or with broken XML) from one that is
// only incomplete. A file that SaveProfile wrote parses with exactly two
// problems, both from its root: the root is named after a variant and
// starts with a digit, so its start tag is reported as "first_tag_syntax"
// and its end tag as a lone end tag. Any other problem, or a root start tag
// without its end tag (the text was cut after the sections), is damage.
// A well-formed file that lacks sections, keys or the root line is no damage.

#include <optional>
#include <string>

#include "model/language.h"
#include "profile/xml_document.h"

namespace zd30::profile {

// Where a profile's XML is damaged.
struct ProfileDamage {
    // The outermost element the text ends inside ("CurrentSettings"); empty
    // when the text breaks before its end.
    std::wstring open_element;
    // The line (from 1) where the text ends inside that element, or where
    // it first breaks.
    int line = 0;
};

// The damage of the parsed profile document `doc`, or nothing when it has
// none.
std::optional<ProfileDamage> find_damage(const XmlDocument& doc);

// %1 the element, %2 the line.
inline constexpr model::LocalText kTextEndsInside{L"文件已损坏，在第 %2 行的 <%1> 之内中断",
                                                  L"it is damaged and ends inside <%1> at line %2"};
// %1 the line.
inline constexpr model::LocalText kTextBreaksAt{L"文件已损坏，第 %1 行的 XML 有错误",
                                                L"it is damaged: its XML is broken at line %1"};

// What is wrong with a damaged profile, in Chinese or in English.
std::wstring damage_text(const ProfileDamage& damage, bool chinese);

}  // namespace zd30::profile
