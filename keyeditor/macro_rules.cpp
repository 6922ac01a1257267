/*
 * Applies the Macro page's rules to a working macro, an ItemList whose entries alternate between
 * events and delays, or hold events only when is_auto_interval is set. The two mode switches
 * rebuild the list on top of emptied, which keeps the view size and playback fields but no
 * entries. A menu command is looked up in kMenuActions and inserted by insert_action, with zero
 * delays where needed. cut_to_limit then trims the macro to macro_limit for its mode.
 */
#include "keyeditor/macro_rules.h"

#include <algorithm>
#include <cwctype>

#include "model/action_codes.h"
#include "model/key_names.h"
#include "model/sequence_limits.h"

namespace zd30::keyeditor {
namespace {

using model::kMouseLeftClick;
using model::kMouseMiddleClick;
using model::kMouseRightClick;
using model::kMouseWheelDown;
using model::kMouseWheelUp;

// The characters around the number of a delay entry: "<" and " ms>".
constexpr std::size_t kDelayFrame = 5;

// click makes insert_action add the same event twice, for a press and a release.
struct MenuAction {
    int command;
    int code;
    bool click;  // a press and a release
};
constexpr MenuAction kMenuActions[] = {
    {kMenuLeftPress, kMouseLeftClick, false},     {kMenuLeftRelease, kMouseLeftClick, false},
    {kMenuLeftClick, kMouseLeftClick, true},      {kMenuRightPress, kMouseRightClick, false},
    {kMenuRightRelease, kMouseRightClick, false}, {kMenuRightClick, kMouseRightClick, true},
    {kMenuMiddlePress, kMouseMiddleClick, false}, {kMenuMiddleRelease, kMouseMiddleClick, false},
    {kMenuMiddleClick, kMouseMiddleClick, true},  {kMenuWheelUp, kMouseWheelUp, false},
    {kMenuWheelDown, kMouseWheelDown, false},
};

model::ItemList emptied(const model::ItemList& macro) {
    model::ItemList fresh;
    fresh.size_of_view = macro.size_of_view;
    fresh.cycles = macro.cycles;
    fresh.delay = macro.delay;
    fresh.play_mode = macro.play_mode;
    fresh.is_auto_interval = macro.is_auto_interval;
    return fresh;
}

void cut_to_limit(model::ItemList& macro) {
    while (macro.count() > macro_limit(macro)) macro.erase_row(macro.count());
}

// Inserts the action before `row`; a zero delay goes beside each event
// unless the macro plays with the fixed delay.
void insert_action(model::ItemList& macro, const std::wstring& event, bool click, int row) {
    // Example with delays: when row holds "<5 ms>", each pass inserts the event and then a zero in
    // front of it, giving zero, event, "<5 ms>". When row holds an event, the result is event,
    // zero, event. Either way events and delays still alternate, and a click repeats the pair.
    const bool before_delay = macro.text_at(row).starts_with(L'<');
    const std::wstring zero = model::delay_entry(0);
    const bool delays = !macro.is_auto_interval;
    const int events = click ? 2 : 1;
    for (int i = 0; i < events; ++i) {
        if (before_delay) {
            macro.insert_text(row, event);
            if (delays) macro.insert_text(row, zero);
        } else {
            if (delays) macro.insert_text(row, zero);
            macro.insert_text(row, event);
        }
    }
}

}  // namespace

int macro_limit(const model::ItemList& macro) {
    return macro.is_auto_interval ? model::kMaxMacroEntriesAutoInterval
                                  : model::kMaxMacroEntriesWithDelays;
}

bool use_auto_delay(model::ItemList& macro) {
    if (macro.is_auto_interval) return false;
    model::ItemList rebuilt = emptied(macro);
    for (int i = 0; i < macro.count(); i += 2) rebuilt.append(macro.text(i));
    rebuilt.is_auto_interval = true;
    macro = std::move(rebuilt);
    return true;
}

bool use_recorded_delays(model::ItemList& macro) {
    if (!macro.is_auto_interval) return false;
    model::ItemList rebuilt = emptied(macro);
    for (int i = 0; i < macro.count(); ++i) {
        // Example: A, B, C becomes A, <Delay>, B, <Delay>, C. A delay entry with the macro's Delay
        // goes before every entry but the first.
        if (i > 0) rebuilt.append(model::delay_entry(macro.delay));
        rebuilt.append(macro.text(i));
    }
    rebuilt.is_auto_interval = false;
    macro = std::move(rebuilt);
    return true;
}

// The starts_with test comes first, so an empty entry never reaches size() - 1. Example: "<120
// ms>" has length 8 and its only '>' at position 7, so the result is substr(1, 3), which is "120".
std::optional<std::wstring> delay_edit_text(std::wstring_view entry) {
    if (!entry.starts_with(L'<') || entry.find(L'>') != entry.size() - 1 ||
        entry.size() < kDelayFrame) {
        return std::nullopt;
    }
    return std::wstring(entry.substr(1, entry.size() - kDelayFrame));
}

int edited_delay(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long n = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Example: "  -12" reads 12 and becomes -12, which the clamp lifts to 0. Capping n at one
        // past the maximum on each digit keeps a long run of digits from overflowing.
        n = std::min<long long>(n * 10 + (text[i] - L'0'), model::kMaxRecordedDelayMs + 1LL);
    }
    if (negative) n = -n;
    return static_cast<int>(std::clamp<long long>(n, 0, model::kMaxRecordedDelayMs));
}

void apply_menu_command(model::ItemList& macro, const model::KeyTables& tables, int command,
                        int row) {
    if (command == kMenuDelete) {
        macro.erase_row(row);
        // With recorded delays a second row goes too: the one at cursor_pos after the first erase.
        if (!macro.is_auto_interval) macro.erase_row(macro.cursor_pos);
    } else {
        const auto* action =
            std::find_if(std::begin(kMenuActions), std::end(kMenuActions),
                         [command](const MenuAction& a) { return a.command == command; });
        if (action == std::end(kMenuActions)) return;
        insert_action(macro, model::code_name(tables, action->code), action->click, row);
    }
    cut_to_limit(macro);
}

}  // namespace zd30::keyeditor
