/*
 * Edits the ordered key list of the virtual keyboard picker and builds its report line from key
 * names, in English or Chinese.
 */
#include "keyeditor/virtual_keyboard_pick.h"

#include <algorithm>

#include "keyeditor/key_settings_texts.h"
#include "model/key_names.h"
#include "model/language.h"

namespace zd30::keyeditor {

bool add_to_combination(std::vector<int>& combination, int code) {
    // The size check comes first, so a seventh key is refused and the list is left unchanged;
    // duplicates are not checked.
    if (static_cast<int>(combination.size()) >= kMaxPickedKeys) return false;
    combination.push_back(code);
    return true;
}

void remove_from_combination(std::vector<int>& combination, int code) {
    // Only the first occurrence of code is removed.
    const auto found = std::find(combination.begin(), combination.end(), code);
    if (found != combination.end()) combination.erase(found);
}

std::wstring virtual_keyboard_report(const model::KeyTables& tables, int mode,
                                     const VirtualKeyboardPick& pick, std::string_view language) {
    const bool chinese = language == model::kLanguageChinese;
    if (!chinese && !model::is_english(language)) return {};
    if (mode == kVirtualSingle) {
        return std::wstring(chinese ? kVirtualSingleChinese : kVirtualSingleEnglish) +
               model::code_name(tables, pick.key);
    }
    if (mode != kVirtualCombination) return {};
    std::wstring text(chinese ? kVirtualComboChinese : kVirtualComboEnglish);
    // An empty pick shows the name of "no key".
    text += model::code_name(tables, pick.combination.empty() ? 0 : pick.combination.front());
    // Example: combination {a, b, c} gives the prefix, name(a), joint, name(b), joint, name(c).
    // Every name after the first follows kVirtualComboJoint.
    for (std::size_t i = 1; i < pick.combination.size(); ++i) {
        text += kVirtualComboJoint;
        text += model::code_name(tables, pick.combination[i]);
    }
    return text;
}

}  // namespace zd30::keyeditor
