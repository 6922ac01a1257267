#pragma once
// What the key settings window does with the keys the capture delivers: the
// single-key capture (page 1, single mode), combination recording (page 1,
// combo mode), macro recording (page 2) and emulation recording (page 3),
// how each starts, what each keeps of a decoded key and how each stops.
// Plain C++: the window installs and removes the capture around it.

#include <array>
#include <optional>
#include <string>

#include "keyeditor/hook_key_decoder.h"
#include "keyeditor/key_settings_session.h"
#include "model/key_tables.h"

namespace zd30::keyeditor {

enum class Recording { kNone, kSingleCapture, kCombination, kMacro, kEmulation };

// What one hook message changed.
struct HookOutcome {
    bool changed = false;  // a list or the selected key changed: repaint
    // The capture's report for a key whose code does not lead back to it.
    std::optional<std::wstring> report;
};

class HookRecording {
public:
    HookRecording(KeySettingsSession& session, const model::KeyTables& tables,
                  HookKeyDecoder::Clock clock = {}, HookKeyDecoder::ShiftReader shift = {});

    Recording running() const { return running_; }

    // Whether `what` may start now: a capture in single mode, a combination
    // in combo mode with a non-empty library, a macro or an emulation with a
    // non-empty library.
    bool can_start(Recording what) const;
    // Starts `what` (when can_start): clears the key-down flags and, for a
    // recording, the working sequence (a combination's Delay back to 30; a
    // macro keeps Cycles, IsAutoInterval, Delay and PlayMode; an emulation
    // its Delay). The next key has no delay before it.
    void start(Recording what);
    // Ends a start whose capture could not be had: the working sequence is
    // loaded again from its library entry, so nothing is lost.
    void abandon();

    // Whether a click on element `hit_id` stops the running capture or
    // recording (the virtual keyboard buttons 108 and 109 do not stop the
    // capture and the combination recording).
    bool stops_on(int hit_id) const;
    // Stops it for a click on `hit_id`: writes the working sequence back
    // (a macro with recorded delays gets a trailing "<50 ms>"). True when
    // the click goes on (OK and Cancel after a capture or a combination).
    bool stop(int hit_id);

    // One WM_HOOK_KEY, whatever runs (the timing moves on either way).
    HookOutcome take(WPARAM wparam, LPARAM lparam);

private:
    HookOutcome capture_key(const HookKey& key);
    HookOutcome record_combination(const HookKey& key);
    HookOutcome record_macro(const HookKey& key);
    HookOutcome record_emulation(const HookKey& key);
    // The key-down rule: a press only for a key that is up, a release only
    // for one that is down; a taken event flips the key's flag.
    bool changes_key_state(const HookKey& key);
    LibraryPair& pair_of(Recording what);

    KeySettingsSession& session_;
    const model::KeyTables& tables_;
    HookKeyDecoder decoder_;
    Recording running_ = Recording::kNone;
    std::array<bool, 256> key_down_{};
};

// The capture's report for event `e`, its code `c` and the key `c` leads
// back to: "a=%d, b=%d, c=%d".
std::wstring capture_report(int e, int c, int selected);

}  // namespace zd30::keyeditor
