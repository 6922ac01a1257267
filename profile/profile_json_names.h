#pragma once
// The vocabulary of a profile's JSON form: the format name and version, the
// member names, the names of the assignment kinds and of a key's press. The
// numbers behind them (kinds, variants, key names, codes) come from the
// model's and the library's tables.

#include <string_view>

#include "model/assignment.h"
#include "model/configuration.h"
#include "model/sequence_limits.h"

namespace zd30::profile::json {

inline constexpr std::string_view kFormatName = "93tk-profile";
inline constexpr int kFormatVersion = 1;

// Top level.
inline constexpr std::string_view kFormat = "format";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kVariant = "variant";
inline constexpr std::string_view kPredefined = "predefined";
inline constexpr std::string_view kBacklight = "backlight";
inline constexpr std::string_view kLayers = "layers";

// "predefined": the three libraries.
inline constexpr std::string_view kCombo = "combo";
inline constexpr std::string_view kMacro = "macro";
inline constexpr std::string_view kEmulation = "emulation";

// A layer, a key, a backlight entry.
inline constexpr std::string_view kLayer = "layer";
inline constexpr std::string_view kKeys = "keys";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kCaption = "caption";
inline constexpr std::string_view kKind = "kind";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kSequence = "sequence";
inline constexpr std::string_view kColour = "colour";

// A list (a library or a sequence): its playback fields, its view and its
// entries.
inline constexpr std::string_view kPlayMode = "play_mode";
inline constexpr std::string_view kCycles = "cycles";
inline constexpr std::string_view kAutoInterval = "auto_interval";
inline constexpr std::string_view kDelayMs = "delay_ms";
inline constexpr std::string_view kView = "view";
inline constexpr std::string_view kViewSize = "size";
inline constexpr std::string_view kViewStart = "start";
inline constexpr std::string_view kViewCursor = "cursor";
inline constexpr std::string_view kEntries = "entries";  // a library's named sequences
inline constexpr std::string_view kSteps = "steps";      // a sequence's entries

// A step of a sequence: "key" (with "press" for a recorded press or
// release), "delay" or "text"; "child" when its child list is not the usual
// empty one.
inline constexpr std::string_view kPress = "press";
inline constexpr std::string_view kDelay = "delay";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kChild = "child";
inline constexpr std::string_view kPressDown = "down";
inline constexpr std::string_view kPressUp = "up";

// The colour of a key as "#RRGGBB".
inline constexpr char kColourMark = '#';

// The name of every assignment kind, indexed by AssignmentKind.
struct KindName {
    int kind;
    std::string_view name;
};
inline constexpr KindName kKindNames[] = {
    {model::kKindNotSet, "none"},         {model::kKindSingle, "single"},
    {model::kKindCombo, "combination"},   {model::kKindMacro, "macro"},
    {model::kKindEmulation, "emulation"}, {model::kKindMultimedia, "multimedia"},
    {model::kKindMouse, "mouse"},         {model::kKindFunction, "function"},
    {model::kKindPower, "power"},
};

// The three predefined lists under "predefined", with the view size a
// configuration reset gives each.
struct PredefinedName {
    std::string_view name;
    model::PredefinedList list;
    int view;
};
inline constexpr PredefinedName kPredefinedNames[] = {
    {kCombo, model::PredefinedList::kCombo, model::kComboLibraryView},
    {kMacro, model::PredefinedList::kMacro, model::kMacroLibraryView},
    {kEmulation, model::PredefinedList::kEmulation, model::kEmulationLibraryView},
};

// The name of kind 0..8; empty for any other number.
std::string_view kind_json_name(int kind);

// The kind called `name`, or -1.
int kind_of_json_name(std::string_view name);

}  // namespace zd30::profile::json
