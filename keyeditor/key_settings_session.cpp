/*
 * Keeps the key settings window's edit state: the page, the Single key, the chosen code of each
 * code page, and three library/working pairs copied from the configuration's predefined lists.
 * open() fills all of these from one slot and records the target that commit() and
 * restore_default() later use. Library edits keep the working sequence bound to the entry under
 * the library cursor: write_back() runs before the cursor moves and load() runs after it. commit()
 * is const; it builds one assignment from the page shown and copies that page's library back into
 * the configuration. Numbers typed into edits go through typed_number() and are then clamped by
 * the set_ methods.
 */
#include "keyeditor/key_settings_session.h"

#include <algorithm>

#include "keyeditor/key_settings_texts.h"
#include "model/assignment.h"
#include "model/default_keymap.h"
#include "model/key_names.h"
#include "model/language.h"
#include "model/sequence_limits.h"

namespace zd30::keyeditor {
namespace {

// The predefined list and view size of each library.
model::PredefinedList predefined_of(SequenceList which) {
    // Each of these mappings puts kEmulation after the switch, so any value outside the three
    // lists also maps to the emulation form.
    switch (which) {
        case SequenceList::kCombo: return model::PredefinedList::kCombo;
        case SequenceList::kMacro: return model::PredefinedList::kMacro;
        case SequenceList::kEmulation: break;
    }
    return model::PredefinedList::kEmulation;
}

int view_of(SequenceList which) {
    switch (which) {
        case SequenceList::kCombo: return model::kComboLibraryView;
        case SequenceList::kMacro: return model::kMacroLibraryView;
        case SequenceList::kEmulation: break;
    }
    return model::kEmulationLibraryView;
}

const NewEntryNames& new_names_of(SequenceList which) {
    switch (which) {
        case SequenceList::kCombo: return kNewComboNames;
        case SequenceList::kMacro: return kNewMacroNames;
        case SequenceList::kEmulation: break;
    }
    return kNewEmulationNames;
}

// The kind a sequence page commits, and the code page of a code kind.
int sequence_kind(SequenceList which) {
    switch (which) {
        case SequenceList::kCombo: return model::kKindCombo;
        case SequenceList::kMacro: return model::kKindMacro;
        case SequenceList::kEmulation: break;
    }
    return model::kKindEmulation;
}

// The order follows the enum values 0..2, so each loop visits every pair in lists_ exactly once.
constexpr std::array<SequenceList, kSequenceListCount> kAllLists{
    SequenceList::kCombo, SequenceList::kMacro, SequenceList::kEmulation};

// Kinds 5..8 are shown on pages 4..7.
constexpr int kCodeKindToPage =
    static_cast<int>(kPageMultimedia) - static_cast<int>(model::kKindMultimedia);

}  // namespace

// Reading stops at the first non-digit, so "12ab" gives 12 and "-5" or " 5" gives 0. The cap is
// applied at every step, so n never passes 10^9 and n * 10 + 9 cannot overflow: "99999999999"
// gives 1000000000.
long long typed_number(std::wstring_view text) {
    constexpr long long kCeiling = 1'000'000'000;  // above every limit of the edits
    long long n = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        n = std::min(kCeiling, n * 10 + (c - L'0'));
    }
    return n;
}

// View sizes are set here so the pairs already have them before open() is called.
KeySettingsSession::KeySettingsSession(const model::KeyTables& tables, model::DeviceType type)
    : tables_(tables), device_type_(type) {
    for (const SequenceList which : kAllLists) {
        lists(which).library.size_of_view = view_of(which);
        lists(which).working.size_of_view = view_of(which);
    }
}

void KeySettingsSession::open(const model::Configuration& config, model::EditTarget target) {
    target_ = target;
    for (const SequenceList which : kAllLists) {
        LibraryPair& pair = lists(which);
        // The assignment replaces the whole library, including its size_of_view, which is why the
        // view size is set again on the next line.
        pair.library = model::predefined_list(config, predefined_of(which));
        pair.library.size_of_view = view_of(which);
        pair.working.size_of_view = view_of(which);
        pair.load();
    }
    const model::KeyAssignment slot = model::read_slot(config, target.key, target.layer);
    // Only a combo slot opens in combo mode. Every other kind, including the code kinds, opens in
    // Single mode.
    single_mode_ = slot.kind != model::kKindCombo;
    switch (slot.kind) {
        case model::kKindSingle:
            selected_key_ = model::to_extended_vk(tables_, slot.code);
            show_page(kPageSingleCombo);
            return;
        case model::kKindCombo: open_on_sequence(SequenceList::kCombo, slot.sequence); return;
        case model::kKindMacro: open_on_sequence(SequenceList::kMacro, slot.sequence); return;
        case model::kKindEmulation:
            open_on_sequence(SequenceList::kEmulation, slot.sequence);
            return;
        case model::kKindMultimedia:
        case model::kKindMouse:
        case model::kKindFunction:
        case model::kKindPower:
            // Kind 5 shows page 4 and stores the slot's code in codes_[0]; show_page() clamps the
            // page, so the index stays within codes_ for kinds 5..8.
            show_page(slot.kind + kCodeKindToPage);
            codes_[static_cast<std::size_t>(page_ - kFirstCodePage)] = slot.code;
            return;
        // Unknown kinds show page 1 and leave the selected key as it was.
        default: show_page(kPageSingleCombo); return;
    }
}

// select_or_add() works on the library's cursor; load() then copies the entry under the cursor
// into the working sequence. The page is 1 plus the list index: combo 1, macro 2, emulation 3.
void KeySettingsSession::open_on_sequence(SequenceList which, const model::ItemList& sequence) {
    LibraryPair& pair = lists(which);
    model::select_or_add(pair.library, sequence);
    pair.load();
    show_page(kPageSingleCombo + static_cast<int>(which));
}

void KeySettingsSession::show_page(int page) {
    page_ = std::clamp(page, static_cast<int>(kPageSingleCombo), static_cast<int>(kPagePower));
}

// The kind starts at 0 and is set only when the page holds something, so an empty page clears the
// slot but keeps its old code and sequence.
void KeySettingsSession::commit(model::Configuration& config) const {
    model::KeyAssignment assignment = model::read_slot(config, target_.key, target_.layer);
    assignment.kind = model::kKindNotSet;  // code and sequence stay as they were
    if (page_ >= kFirstCodePage) {
        const int code = code_of_page(page_);
        // Both kNoCode (-1) and 0 leave the kind at 0.
        if (code >= 1) {
            assignment.kind = page_ - kCodeKindToPage;
            assignment.code = code;
        }
        model::commit_assignment(config, target_.key, target_.layer, assignment);
        return;
    }
    if (page_ == kPageSingleCombo && single_mode_) {
        const int code = model::to_key_code(tables_, selected_key_);
        if (selected_key_ != kNoKey && code > 0) {
            assignment.kind = model::kKindSingle;
            assignment.code = code;
        }
    }
    // Pages 1..3 map to list indexes 0..2. In Single mode page 1 still names the combo list, whose
    // library is saved but whose sequence is not taken.
    const auto which = static_cast<SequenceList>(page_ - kPageSingleCombo);
    // This is a copy, because commit() is const. The write_back below reaches the configuration
    // and not the session's own pair.
    LibraryPair pair = lists(which);
    const bool sequence_taken = page_ != kPageSingleCombo || !single_mode_;
    if (sequence_taken && !pair.working.empty()) {
        assignment.kind = sequence_kind(which);
        assignment.code = 0;
        assignment.sequence = pair.working;
    }
    model::commit_assignment(config, target_.key, target_.layer, assignment);
    // The library keeps the working sequence in the entry it belongs to, so
    // the next opening finds the key's sequence there.
    pair.write_back();
    model::predefined_list(config, predefined_of(which)) = pair.library;
}

// The libraries and the code pages' choices stay as they are; only page 1's state is reset.
void KeySettingsSession::clear() {
    selected_key_ = kNoKey;
    single_mode_ = true;
    show_page(kPageSingleCombo);
}

void KeySettingsSession::restore_default() {
    // A negative key has no factory code, and the window then shows Single mode without a key.
    const bool has_code = target_.key >= 0;
    const int code = has_code ? model::default_code(device_type_, target_.key, target_.layer) : 0;
    const int kind = model::default_kind(code);
    if (!has_code || kind == model::kKindNotSet || kind == model::kKindSingle) {
        single_mode_ = true;
        selected_key_ = has_code ? model::to_extended_vk(tables_, code) : kNoKey;
        show_page(kPageSingleCombo);
        return;
    }
    show_page(kind + kCodeKindToPage);
    codes_[static_cast<std::size_t>(page_ - kFirstCodePage)] = code;
}

std::wstring KeySettingsSession::selected_key_name() const {
    if (selected_key_ < 0) return std::wstring(model::kNoName);
    return model::event_name(tables_, selected_key_, false);
}

std::wstring KeySettingsSession::combination_text() const {
    const std::vector<std::wstring>& entries = lists(SequenceList::kCombo).working.texts();
    std::wstring text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += kCombinationJoint;
        text += entries[i];
    }
    return text;
}

// Codes beyond kMaxComboKeys are dropped, and an empty span leaves the combination empty.
void KeySettingsSession::set_combination_codes(std::span<const int> codes) {
    model::ItemList& working = lists(SequenceList::kCombo).working;
    working.clear();
    for (const int code : codes) {
        if (working.count() >= model::kMaxComboKeys) break;
        working.append(model::code_name(tables_, code));
    }
}

int KeySettingsSession::code_of_page(int page) const {
    if (page < kFirstCodePage || page > kLastCodePage) return kNoCode;
    return codes_[static_cast<std::size_t>(page - kFirstCodePage)];
}

// A click on the chosen code clears it, and a click on another code replaces it: with 5 chosen,
// clicking 5 gives kNoCode and clicking 7 gives 7. Pages outside 4..7 are ignored.
void KeySettingsSession::click_code(int page, int code) {
    if (page < kFirstCodePage || page > kLastCodePage) return;
    int& chosen = codes_[static_cast<std::size_t>(page - kFirstCodePage)];
    chosen = chosen == code ? kNoCode : code;
}

// The row counts from view_start_at for the bounds check but is compared with and stored into
// cursor_pos as given. The working sequence is written back before either outcome, so its edits
// survive both the rename and the switch to another entry.
RowClick KeySettingsSession::click_library_row(SequenceList which, int row) {
    LibraryPair& pair = lists(which);
    if (row < 0 || pair.library.view_start_at + row >= pair.library.count()) {
        return RowClick::kNothing;
    }
    pair.write_back();
    if (row == pair.library.cursor_pos) return RowClick::kRename;
    pair.library.cursor_pos = row;
    pair.load();
    return RowClick::kSelected;
}

void KeySettingsSession::rename_library_row(SequenceList which, int row, std::wstring_view name) {
    model::ItemList& library = lists(which).library;
    if (row < 0 || library.view_start_at + row >= library.count()) return;
    library.put_text(row, name);
}

// Writing back is skipped on an empty library because no entry sits under the cursor.
void KeySettingsSession::add_library_entry(SequenceList which) {
    LibraryPair& pair = lists(which);
    if (!pair.library.empty()) pair.write_back();
    pair.library.append(L"");
    pair.load();
}

// Numbers are tried from 1 upward and the first name the library lacks is returned. With "New
// Combo 1" and "New Combo 2" present, the result is "New Combo 3".
std::wstring KeySettingsSession::new_entry_name(SequenceList which,
                                                std::string_view language) const {
    const NewEntryNames& names = new_names_of(which);
    const std::wstring_view prefix = model::is_english(language) ? names.english : names.chinese;
    for (int n = 1;; ++n) {
        std::wstring name = std::wstring(prefix) + std::to_wstring(n);
        if (lists(which).library.find_text(name) < 0) return name;
    }
}

// No write_back is done here: the working edits of the deleted entry are discarded with it.
bool KeySettingsSession::delete_library_entry(SequenceList which) {
    LibraryPair& pair = lists(which);
    if (pair.library.empty()) return false;
    pair.library.erase_row(pair.library.cursor_pos);
    pair.load();
    return true;
}

void KeySettingsSession::scroll_library(SequenceList which, int index) {
    LibraryPair& pair = lists(which);
    if (pair.library.empty()) return;
    pair.write_back();
    pair.library.select_index(index);
    pair.load();
}

// A false result means nothing changed.
bool KeySettingsSession::click_sequence_row(SequenceList which, int row) {
    model::ItemList& working = lists(which).working;
    if (row < 0 || working.view_start_at + row >= working.count()) return false;
    if (row == working.cursor_pos) return false;
    working.cursor_pos = row;
    return true;
}

void KeySettingsSession::scroll_sequence(SequenceList which, int index) {
    lists(which).working.select_index(index);
}

// typed_number() never returns a negative value, so the lower clamp only matters for other
// callers. A typed 99999 is stored as kMaxEmulationDelayMs. The write_back puts the value into the
// library entry at once, not only at commit.
int KeySettingsSession::set_emulation_delay(long long typed) {
    LibraryPair& pair = lists(SequenceList::kEmulation);
    const int delay =
        static_cast<int>(std::clamp<long long>(typed, 0, model::kMaxEmulationDelayMs));
    pair.working.delay = delay;
    pair.write_back();
    return delay;
}

// Cycles are kept within kMinCycles..kMaxCycles, so a typed 0 becomes kMinCycles.
int KeySettingsSession::set_macro_cycles(long long typed) {
    LibraryPair& pair = lists(SequenceList::kMacro);
    pair.working.cycles =
        static_cast<int>(std::clamp<long long>(typed, model::kMinCycles, model::kMaxCycles));
    pair.write_back();
    return pair.working.cycles;
}

int KeySettingsSession::set_macro_delay(long long typed) {
    LibraryPair& pair = lists(SequenceList::kMacro);
    pair.working.delay =
        static_cast<int>(std::clamp<long long>(typed, 0, model::kMaxAutoIntervalDelayMs));
    pair.write_back();
    return pair.working.delay;
}

}  // namespace zd30::keyeditor
