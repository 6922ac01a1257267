// The JSON form of a profile: nothing is lost either way, steps and names
// read as the program writes them, and a slot the form cannot name is
// refused with its place.
#include <gtest/gtest.h>

#include <sstream>

#include "json_test_support.h"
#include "model/key_names.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/json_text.h"
#include "profile/key_name_index.h"
#include "profile/profile_file.h"
#include "profile/profile_json_file.h"
#include "profile/sequence_step.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

using test::exported;
using test::fixture;
using test::imported;
using test::key_tables;
using test::saved_bytes;
using test::TempDir;
using test::varied_profile;
using Form = SequenceStep::Form;

// The JSON form of `content` as text and read back, the way a file carries it.
Json through_text(const Json& doc) {
    // Formats the document as text and reads it back with the program's own parser, so a test sees
    // what a file actually carries, including how numbers are written.
    Json back;
    JsonProblem problem;
    EXPECT_TRUE(parse_json(format_json(doc), back, problem)) << problem_line(problem);
    return back;
}

// A failed read marks the test failed but still returns the content, so the calling test goes on
// and can report more.
ProfileContent read_pro(const std::filesystem::path& path) {
    ProfileContent content;
    std::string error;
    EXPECT_TRUE(read_profile_xml(path, content, error)) << error;
    return content;
}

TEST(ProfileJsonRoundTrip, ProfileFilesOfEveryVariantComeBackByteForByte) {
    // Each variant is carried through save, load, export, JSON text and import, and then saved
    // again. The second save must equal the first byte for byte.
    for (int variant = 1; variant <= 4; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        TempDir dir;
        const ProfileContent made = varied_profile(variant);
        ASSERT_TRUE(SaveProfile(made.config, variant, dir / "made.pro"));
        const ProfileContent loaded = read_pro(dir / "made.pro");
        EXPECT_EQ(loaded.device_type, variant);

        // imported and exported are the test helpers for the two directions; through_text puts
        // text formatting and parsing between them.
        const ProfileContent back = imported(through_text(exported(loaded)));
        EXPECT_EQ(back.device_type, variant);
        EXPECT_EQ(saved_bytes(back), test::read_bytes(dir / "made.pro"));
    }
}

// Each fixture is compared with its own reading saved again, not with the fixture's bytes, so
// fixtures need not be laid out as the program writes them. The check below then runs the other
// way: the exported document must survive a trip through a saved profile file.
TEST(ProfileJsonRoundTrip, EveryFixtureReadsBackToTheSameProfile) {
    for (const char* name : {"small_profile.pro", "no_root.pro", "odd_ids.pro"}) {
        SCOPED_TRACE(name);
        const ProfileContent loaded = read_pro(fixture(name));
        const Json doc = exported(loaded);
        const ProfileContent back = imported(through_text(doc));
        EXPECT_EQ(saved_bytes(back), saved_bytes(loaded));
        // The document itself survives a trip through a profile file.
        TempDir dir;
        ASSERT_TRUE(SaveProfile(back.config, back.device_type, dir / "back.pro"));
        // Compared as formatted text, so member order and number formatting must also come back
        // unchanged.
        EXPECT_EQ(format_json(exported(read_pro(dir / "back.pro"))), format_json(doc));
    }
    // small_profile.pro is laid out as the program writes: the very bytes.
    EXPECT_EQ(saved_bytes(imported(exported(read_pro(fixture("small_profile.pro"))))),
              test::read_bytes(fixture("small_profile.pro")));
}

// The read gives device_type 0 for a file whose root names no variant, and export still writes a
// variant name for it rather than failing.
TEST(ProfileJsonRoundTrip, AFileWhoseRootNamesNoVariantIsTakenAsVariantOne) {
    EXPECT_EQ(read_pro(fixture("no_root.pro")).device_type, 0);
    EXPECT_EQ(exported(read_pro(fixture("no_root.pro")))["variant"], "93TK(TCLR)Ble");
}

// Index 17 of a layer's keys is key 18, because keys are listed from 1. Key 10 holds code 177,
// which has no name, so "name" is left out. A key of kind "none" can still carry a sequence.
// Recorded macros give each step a "press", a "delay" step stands on its own, and an in-range
// backlight colour is written as "#RRGGBB".
TEST(ProfileJsonForm, NamesKindsCodesStepsAndColours) {
    const Json doc = exported(varied_profile(4));
    const Json& program1 = doc["layers"][0]["keys"];
    EXPECT_EQ(one_line_json(program1[17]),
              R"({"key": 18, "caption": "W", "kind": "single", "code": 30, "name": "W"})");
    EXPECT_EQ(one_line_json(program1[1]["sequence"]["steps"]),
              R"([{"key": "LCTRL"}, {"key": "LSHIFT"}, {"key": "ESC"}])");
    EXPECT_EQ(one_line_json(program1[9]),
              R"({"key": 10, "caption": "9", "kind": "single", "code": 177})");
    EXPECT_EQ(program1[10]["kind"], "none");
    EXPECT_EQ(program1[10]["sequence"]["steps"][0]["key"], "A");
    const Json& macro = doc["layers"][1]["keys"][2]["sequence"];
    EXPECT_EQ(one_line_json(macro["steps"][0]), R"({"key": "LCTRL", "press": "down"})");
    EXPECT_EQ(one_line_json(macro["steps"][1]), R"({"delay": 120})");
    EXPECT_EQ(one_line_json(macro["steps"][6]), R"({"key": "LCTRL", "press": "up"})");
    EXPECT_EQ(macro["cycles"], 3);
    EXPECT_EQ(doc["layers"][4]["keys"][5]["name"], "Mute");
    EXPECT_EQ(doc["layers"][5]["keys"][6]["name"], "Left Double Click");
    EXPECT_EQ(doc["backlight"][0],
              Json::parse(R"({"key": 1, "caption": "Esc", "colour": "#03FE00"})"));
    EXPECT_EQ(doc["predefined"]["combo"]["entries"][0]["name"], "copy");
}

TEST(ProfileJsonForm, SmallObjectsStandOnOneLineAndTheTextReadsBack) {
    // The fragment is key 2 of a layer, indented eight spaces and followed by a comma, which shows
    // that a key object is written on one line inside the keys list.
    const std::string text = format_json(exported(varied_profile(4)));
    EXPECT_NE(
        text.find("\n        {\"key\": 2, \"caption\": \"1\", \"kind\": \"single\", \"code\": "
                  "15, \"name\": \"1\"},\n"),
        std::string::npos);
    std::istringstream lines(text);
    // Every line of the formatted text must fit in 100 characters.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

// The components 255, -1 and 300 cannot all be written as two hex digits, so that colour stays a
// list of numbers. Key 68, at index 67, is within range and is written in hex.
TEST(ProfileJsonForm, ColoursOutsideOneByteKeepTheirNumbers) {
    const Json doc = exported(read_pro(fixture("small_profile.pro")));
    EXPECT_EQ(one_line_json(doc["backlight"][0]["colour"]), "[255, -1, 300]");
    EXPECT_EQ(doc["backlight"][67]["colour"], "#010203");
}

TEST(ProfileJsonForm, AKindWithoutANameIsRefusedWithItsPlace) {
    ProfileContent content = varied_profile(4);
    // Sets the kind of key 18 in layer 2, the slot the expected pointer "/layers/2/keys/17" names,
    // to 12, which is outside the named kinds 0..8.
    content.config.kinds[static_cast<std::size_t>(model::slot_index(18, 2))] = 12;
    Json doc;
    JsonProblem problem;
    // The refusal comes from profile_to_json itself, the export direction, and not from import.
    EXPECT_FALSE(profile_to_json(key_tables(), content, doc, problem));
    EXPECT_EQ(problem_line(problem),
              "/layers/2/keys/17/kind: the profile holds kind 12, which has no name (kinds are "
              "0..8)");
}

// Each pass replaces key 1 of layer 0 with only "key", "kind" and "name", with no code or caption,
// and import must find the code from the name within that kind. The same names can mean other
// codes in other kinds.
TEST(ProfileJsonForm, KeysAndActionsMayBeGivenByNameAlone) {
    Json doc = exported(varied_profile(4));
    struct Case {
        const char* kind;
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"single", "B", 60}, Case{"multimedia", "Mute", 112},
                          Case{"mouse", "Left Double Click", 199}, Case{"power", "Sleep", 76},
                          Case{"function", "RightFN", 156}}) {
        Json& key = doc["layers"][0]["keys"][0];
        key = {{"key", 1}, {"kind", c.kind}, {"name", c.name}};
        // slot_index(1, 0) is key 1 in layer 0, the key each pass rewrote.
        EXPECT_EQ(imported(doc).config.codes[static_cast<std::size_t>(model::slot_index(1, 0))],
                  c.code)
            << c.name;
    }
}

// Texts are read with the name index so a key name can be told from plain text. entry_of_step must
// give back the exact text, so a text the reader does not recognise is kept whole as kText and
// written unchanged. For example, "A Up" is not the "UP" spelling used for releases, a delay with
// a leading zero or no space is not the written form, and 2147483648 does not fit a 32-bit delay.
TEST(SequenceStep, EveryTextReadsAsItsStepAndBack) {
    const KeyNameIndex names(key_tables());
    struct Case {
        std::wstring text;
        SequenceStep step;
    };
    const Case cases[] = {
        {L"A Down", {Form::kKeyDown, L"A"}},
        {L"A UP", {Form::kKeyUp, L"A"}},
        {L"(Enter)", {Form::kKey, L"(Enter)"}},
        {L"-- --", {Form::kKey, L"-- --"}},
        // A name that ends like a press is the key itself.
        {L"Mouse Down", {Form::kKey, L"Mouse Down"}},
        {L"Mouse Down Down", {Form::kKeyDown, L"Mouse Down"}},
        {L"<50 ms>", {Form::kDelay, L"", 50}},
        {L"<-3 ms>", {Form::kDelay, L"", -3}},
        {L"<2147483647 ms>", {Form::kDelay, L"", 2147483647}},
        // Texts the program never writes stay as they are.
        {L"<050 ms>", {Form::kText, L"<050 ms>"}},
        {L"<50ms>", {Form::kText, L"<50ms>"}},
        {L"<2147483648 ms>", {Form::kText, L"<2147483648 ms>"}},
        {L"-- -- Down", {Form::kText, L"-- -- Down"}},
        {L"A Up", {Form::kText, L"A Up"}},
        {L"Ctrl", {Form::kText, L"Ctrl"}},
        {L"", {Form::kText, L""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step_of_entry(names, c.text), c.step) << encoding::to_utf8(c.text);
        EXPECT_EQ(entry_of_step(c.step), c.text);
    }
    // Every name of the name map, pressed and released.
    for (const auto& [vk, name] : key_tables().names) {
        EXPECT_EQ(step_of_entry(names, name), (SequenceStep{Form::kKey, name}));
        EXPECT_EQ(step_of_entry(names, name + L" UP"), (SequenceStep{Form::kKeyUp, name}));
        EXPECT_EQ(step_of_entry(names, name + L" Down"), (SequenceStep{Form::kKeyDown, name}));
    }
}

}  // namespace
}  // namespace zd30::profile
