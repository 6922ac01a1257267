#pragma once
// A sequence entry as a structured step, and back. The entries the program
// makes are key names (a recorded press or release carries " Down" or
// " UP"), "-- --" for a key without a name, and delays "<50 ms>"; every
// other text is kept as it stands. Classifying a text and writing the step
// back gives the text again, character for character.

#include <string>
#include <string_view>

#include "profile/key_name_index.h"

namespace zd30::profile {

struct SequenceStep {
    enum class Form {
        kKey,      // a key name alone, or "-- --"
        kKeyDown,  // a key name + " Down"
        kKeyUp,    // a key name + " UP"
        kDelay,    // "<N ms>" exactly as delay_entry(N) writes it
        kText,     // anything else
    };
    Form form = Form::kText;
    std::wstring text;  // the key name (key forms) or the whole text (kText)
    int delay_ms = 0;   // kDelay

    friend bool operator==(const SequenceStep&, const SequenceStep&) = default;
};

// The step that the entry text `entry` is. A text that is a key name stays a
// key even when it ends like a press ("Mouse Down").
SequenceStep step_of_entry(const KeyNameIndex& names, std::wstring_view entry);

// The entry text of `step`.
std::wstring entry_of_step(const SequenceStep& step);

}  // namespace zd30::profile
