/*
 * Builds the profiles and conversions that the JSON tests share. varied_profile gives content with
 * one assignment of each kind, and the other helpers export to JSON, import from JSON, collect a
 * refusal's problem line, or read back the bytes SaveProfile writes. The export and import
 * wrappers record a refusal as a test failure but still return a value, so the calling test goes
 * on to its own checks. All of them use one key table, built on first use.
 */
#include "json_test_support.h"

#include <gtest/gtest.h>

#include "model/key_names.h"
#include "model/sequence_limits.h"
#include "profile/profile_file.h"
#include "xml_test_support.h"

namespace zd30::profile::test {
namespace {

using model::ItemList;

// Sets the kind, code and sequence of the slot that model::slot_index gives for key and layer. All
// three are overwritten, so a slot keeps no earlier sequence unless one is passed.
void put(model::Configuration& c, int key, int layer, int kind, int code, ItemList sequence = {}) {
    const auto slot = static_cast<std::size_t>(model::slot_index(key, layer));
    c.kinds[slot] = kind;
    c.codes[slot] = code;
    c.sequences[slot] = std::move(sequence);
}

// Appends each text as an entry and sets the view size. Fields not set here keep the ItemList
// defaults.
ItemList list_of(int view, std::initializer_list<std::wstring> texts) {
    ItemList list;
    list.size_of_view = view;
    for (const std::wstring& text : texts) list.append(text);
    return list;
}

}  // namespace

// The function-local static is built on the first call and shared by every later call.
const model::KeyTables& key_tables() {
    static const model::KeyTables tables = model::build_key_tables();
    return tables;
}

// Starts from the variant's defaults and overwrites slots on several keys and layers, one per
// kind, so an export covers each kind's JSON form. The variant is also stored as the device type.
ProfileContent varied_profile(int variant) {
    ProfileContent content;
    content.device_type = variant;
    model::Configuration& c = content.config;
    model::reset_to_defaults(c, variant);

    // A recorded macro that mixes key presses with delays of 120, 0 and 65535, plus a mouse step
    // and a "-- --" entry.
    ItemList recorded =
        list_of(9, {L"LCTRL Down", model::delay_entry(120), L"C Down", model::delay_entry(0),
                    L"C UP", model::delay_entry(65535), L"LCTRL UP", L"Mouse Key Left", L"-- --"});
    recorded.cycles = 3;
    ItemList automatic = list_of(9, {L"A Down", L"A UP", L"Mouse Wheel Dn"});
    automatic.is_auto_interval = true;
    automatic.delay = 60000;
    automatic.play_mode = model::kPlayModeToggle;
    automatic.cycles = 0;  // what a keyboard gives back for a macro that is not repeated
    ItemList emulation = list_of(9, {L"H", L"I", L"(Enter)"});
    emulation.delay = 6000;

    put(c, 2, 0, model::kKindCombo, 0, list_of(6, {L"LCTRL", L"LSHIFT", L"ESC"}));
    put(c, 3, 1, model::kKindMacro, 0, recorded);
    put(c, 4, 2, model::kKindMacro, 0, automatic);
    put(c, 5, 3, model::kKindEmulation, 0, emulation);
    put(c, 6, 4, model::kKindMultimedia, 112);
    put(c, 7, 5, model::kKindMouse, model::kCodeLeftDoubleClick);
    put(c, 8, 0, model::kKindPower, 76);
    put(c, 9, 0, model::kKindFunction, model::kCodeLeftFn);
    // A single key the keyboard gave back with a code that has no name, and a
    // key that is not set but keeps the sequence it had.
    put(c, 10, 0, model::kKindSingle, 177);
    put(c, 11, 0, model::kKindNotSet, 43, list_of(6, {L"A"}));

    // Each library entry gets its child list through replace_child at index 0, the first entry,
    // since nothing else has been appended yet. The macro entry's name carries quotes, markup
    // characters, control characters and non-ASCII text, and the last emulation entry has an empty
    // name.
    c.predefined_combo.append(L"copy");
    c.predefined_combo.replace_child(0, list_of(6, {L"LCTRL", L"C"}));
    c.predefined_macro.append(L"\"quoted\" & <marked> 'name'\r\n\t\u4e2d\U0001F600");
    c.predefined_macro.replace_child(0, recorded);
    c.predefined_emulation.append(L"typed");
    c.predefined_emulation.replace_child(0, emulation);
    c.predefined_emulation.append(L"");

    // Each key gets its own colour worked from its number. For example, key 1 gives (3, 254, 0)
    // and key 2 gives (6, 253, 255).
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        c.backlight.entries[static_cast<std::size_t>(key)] = {key * 3, 255 - key,
                                                              key % 2 ? 0 : 255};
    }
    return content;
}

// Returns the document even when export fails, after recording the failure together with its
// problem line.
Json exported(const ProfileContent& content) {
    Json doc;
    JsonProblem problem;
    EXPECT_TRUE(profile_to_json(key_tables(), content, doc, problem)) << problem_line(problem);
    return doc;
}

ProfileContent imported(const Json& doc) {
    ProfileContent content;
    JsonProblem problem;
    EXPECT_TRUE(profile_from_json(key_tables(), doc, content, problem)) << problem_line(problem);
    return content;
}

// Unlike imported, this helper expects a refusal, so it returns the refusal as text instead of
// failing the test.
std::string refusal_of(const Json& doc) {
    ProfileContent content;
    JsonProblem problem;
    if (profile_from_json(key_tables(), doc, content, problem)) return "accepted";
    return problem_line(problem);
}

// Saves into a temporary directory and reads the file back, so the test sees exactly the bytes
// that were written.
std::string saved_bytes(const ProfileContent& content) {
    TempDir dir;
    EXPECT_TRUE(SaveProfile(content.config, content.device_type, dir / "saved.pro"));
    return read_bytes(dir / "saved.pro");
}

}  // namespace zd30::profile::test
