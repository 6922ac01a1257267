/*
 * Routes each decoded hook message to whichever capture or recording is running, and edits either
 * the session's selected key or the working sequence of the matching library pair. The intended
 * order is start(), then take() for every WM_HOOK_KEY, then stop() or abandon(). start() resets
 * the key-down flags and the decoder's last code and time, and empties the working sequence but
 * keeps its playback settings. take() hands the event to the handler first and only then lets the
 * decoder remember it, so every handler compares against the previous event.
 */
#include "keyeditor/hook_recording.h"

#include "keyeditor/macro_rules.h"
#include "model/key_names.h"
#include "model/sequence_limits.h"
#include "skin/layouts/key_settings_layout.h"

namespace zd30::keyeditor {
namespace {

// The low 9 bits of an event code name the key.
constexpr int kKeyBits = 0x1FF;
// The delay put after the last event when a macro recording stops.
constexpr int kTrailingDelayMs = 50;

bool is_ok_or_cancel(int id) {
    return id == skin::kKeySettingsOk || id == skin::kKeySettingsCancel;
}

}  // namespace

// The numbers are written in decimal in the order given, e.g. (5, 6, 7) gives "a=5, b=6, c=7".
std::wstring capture_report(int e, int c, int selected) {
    return L"a=" + std::to_wstring(e) + L", b=" + std::to_wstring(c) + L", c=" +
           std::to_wstring(selected);
}

HookRecording::HookRecording(KeySettingsSession& session, const model::KeyTables& tables,
                             HookKeyDecoder::Clock clock, HookKeyDecoder::ShiftReader shift)
    : session_(session), tables_(tables), decoder_(std::move(clock), std::move(shift)) {}

// kSingleCapture and kNone also fall to the combo pair through the default, but start(), abandon()
// and stop() never call this for them.
LibraryPair& HookRecording::pair_of(Recording what) {
    switch (what) {
        case Recording::kMacro: return session_.lists(SequenceList::kMacro);
        case Recording::kEmulation: return session_.lists(SequenceList::kEmulation);
        default: return session_.lists(SequenceList::kCombo);
    }
}

bool HookRecording::can_start(Recording what) const {
    switch (what) {
        case Recording::kSingleCapture: return session_.single_mode();
        case Recording::kCombination:
            return !session_.single_mode() && !session_.lists(SequenceList::kCombo).library.empty();
        case Recording::kMacro: return !session_.lists(SequenceList::kMacro).library.empty();
        case Recording::kEmulation:
            return !session_.lists(SequenceList::kEmulation).library.empty();
        case Recording::kNone: break;
    }
    return false;
}

// A recording that cannot start leaves running_ and every list untouched. The working list is
// copied before clear() so its settings can be put back; a combination returns before that and
// keeps only what clear() leaves.
void HookRecording::start(Recording what) {
    if (!can_start(what)) return;
    running_ = what;
    key_down_.fill(false);
    decoder_.set_last_event_code(kNoEvent);
    decoder_.reset_time();
    if (what == Recording::kSingleCapture) return;
    model::ItemList& working = pair_of(what).working;
    const model::ItemList kept = working;
    working.clear();
    if (what == Recording::kCombination) return;
    working.delay = kept.delay;
    if (what == Recording::kMacro) {
        working.cycles = kept.cycles;
        working.is_auto_interval = kept.is_auto_interval;
        working.play_mode = kept.play_mode;
    }
}

// The reload undoes the clear() done by start(). A single capture has no working list, so there is
// nothing to reload.
void HookRecording::abandon() {
    if (running_ != Recording::kNone && running_ != Recording::kSingleCapture) {
        pair_of(running_).load();
    }
    running_ = Recording::kNone;
}

bool HookRecording::stops_on(int hit_id) const {
    switch (running_) {
        case Recording::kNone: return false;
        case Recording::kSingleCapture: return hit_id != skin::kSingleVirtualKeyboard;
        case Recording::kCombination: return hit_id != skin::kComboVirtualKeyboard;
        default: return true;
    }
}

// running_ is reset before anything else, so a later message is ignored whatever stop() returns.
// After a macro the click never goes on, and after an emulation it never does either.
bool HookRecording::stop(int hit_id) {
    const Recording was = running_;
    running_ = Recording::kNone;
    if (was == Recording::kNone || was == Recording::kSingleCapture) return is_ok_or_cancel(hit_id);
    LibraryPair& pair = pair_of(was);
    // The first write_back stores what was recorded. The second one is needed because the trailing
    // delay is appended to the working copy only.
    pair.write_back();
    if (was == Recording::kMacro && !pair.working.is_auto_interval &&
        pair.working.count() < model::kMaxMacroEntriesWithDelays) {
        pair.working.append(model::delay_entry(kTrailingDelayMs));
        pair.write_back();
    }
    return was == Recording::kCombination && is_ok_or_cancel(hit_id);
}

// The key is decoded and remembered even when nothing runs, so the elapsed time and the last code
// stay current for the next recording.
HookOutcome HookRecording::take(WPARAM wparam, LPARAM lparam) {
    const HookKey key = decoder_.decode(wparam, lparam);
    HookOutcome outcome;
    switch (running_) {
        case Recording::kSingleCapture: outcome = capture_key(key); break;
        case Recording::kCombination: outcome = record_combination(key); break;
        case Recording::kMacro: outcome = record_macro(key); break;
        case Recording::kEmulation: outcome = record_emulation(key); break;
        case Recording::kNone: break;
    }
    decoder_.remember(key);
    return outcome;
}

// The flag is indexed by the low 8 bits of vk and is false while the key is up. A press (release
// false) on an up key matches the flag and flips it to true; a second press while the key is held
// sees true != false and is dropped, which filters auto-repeat.
bool HookRecording::changes_key_state(const HookKey& key) {
    bool& down = key_down_[static_cast<std::size_t>(key.vk & 0xFF)];
    if (down != key.release) return false;
    down = !down;
    return true;
}

HookOutcome HookRecording::capture_key(const HookKey& key) {
    // An event equal to the last one, such as an auto-repeated press, selects nothing.
    if (key.release || key.event_code == decoder_.last_event_code()) return {};
    // The release bit is masked off before the lookup; a report is made only when the round trip
    // through the key code does not give back the event code.
    const int code = model::to_key_code(tables_, key.event_code & kKeyBits);
    const int selected = model::to_extended_vk(tables_, code);
    session_.set_selected_key(selected);
    HookOutcome outcome{true, std::nullopt};
    if (selected != key.event_code) outcome.report = capture_report(key.event_code, code, selected);
    return outcome;
}

HookOutcome HookRecording::record_combination(const HookKey& key) {
    if (key.release || key.event_code == decoder_.last_event_code()) return {};
    model::ItemList& working = session_.lists(SequenceList::kCombo).working;
    if (working.count() >= model::kMaxComboKeys) return {};
    working.append(model::event_name(tables_, key.event_code, false));
    return {true, std::nullopt};
}

// Presses and releases both pass the key-state rule. The elapsed time is absent for the first
// event after start(), so no delay is put before it. The result says changed even when the limits
// stopped both appends.
HookOutcome HookRecording::record_macro(const HookKey& key) {
    if (!changes_key_state(key)) return {};
    model::ItemList& working = session_.lists(SequenceList::kMacro).working;
    if (key.elapsed_ms && !working.is_auto_interval &&
        working.count() < model::kMaxMacroEntriesWithDelays) {
        working.append(model::delay_entry(*key.elapsed_ms));
    }
    if (working.count() < macro_limit(working)) {
        working.append(model::event_name(tables_, key.event_code, true));
    }
    return {true, std::nullopt};
}

HookOutcome HookRecording::record_emulation(const HookKey& key) {
    const int last = decoder_.last_event_code();
    // The key-state rule runs before the release check so a release still clears the key's flag;
    // without that, the next press of the same key would be refused.
    if (!changes_key_state(key) || key.release) return {};
    model::ItemList& working = session_.lists(SequenceList::kEmulation).working;
    if (working.count() >= model::kMaxEmulationKeys || key.event_code == last) return {};
    working.append(model::event_name(tables_, key.event_code, false));
    return {true, std::nullopt};
}

}  // namespace zd30::keyeditor
