// Documents the JSON form refuses: each gives one line with the JSON pointer
// of its first problem and what is wrong there.
#include <gtest/gtest.h>

#include "json_test_support.h"
#include "profile/json_text.h"

namespace zd30::profile {
namespace {

using test::exported;
using test::refusal_of;

// A sane document, which each case breaks in one place: varied_profile's,
// with a recorded macro on key 3 in layer 1 and a named macro in the library.
const Json& sane() {
    // Built once, on the first call, and kept for the whole run. The helpers below copy it before
    // editing, so no case sees another case's change.
    static const Json doc = exported(test::varied_profile(4));
    return doc;
}

// The pointer form of operator[] creates members that are missing, so a pointer to a member the
// document lacks, such as "/colour" or ".../knd", adds that member rather than failing. The cases
// rely on this to plant unknown members.
Json changed(const std::string& pointer, const Json& value) {
    Json doc = sane();
    doc[Json::json_pointer(pointer)] = value;
    return doc;
}

// The parent pointer picks the object that holds the member, and back() is the member's own name;
// for "/format" these are the root and "format". Erasing by name assumes the parent is an object.
Json without(const std::string& pointer) {
    Json doc = sane();
    const Json::json_pointer at(pointer);
    doc[at.parent_pointer()].erase(at.back());
    return doc;
}

// The baseline: with no edit the document is accepted, so each refusal below comes from the one
// place its case changes.
TEST(ProfileJsonRefusal, SaneDocumentIsAccepted) { EXPECT_EQ(refusal_of(sane()), "accepted"); }

TEST(ProfileJsonRefusal, EachBadDocumentNamesItsFirstProblem) {
    // The first step of the recorded macro on key 3 of layer 1, which the step cases below break
    // in several ways.
    const std::string step = "/layers/1/keys/2/sequence/steps/0";
    Json five_layers = sane();
    // Erases array index 5, the last of six layers, which leaves the five that the expected line
    // counts.
    five_layers["layers"].erase(5);
    Json deep_child = Json::object();
    // Each pass wraps the previous object as the "child" of the single step of a new "steps" list.
    // Nine passes give nine nested lists, and the innermost step's child is the empty object from
    // the line above. The refusal names the ninth list, one past the limit of 8.
    for (int level = 0; level < 9; ++level) {
        deep_child = {{"steps", Json::array({{{"key", "A"}, {"child", deep_child}}})}};
    }
    Json long_steps = {{"steps", Json::array()}};
    // Builds 1601 delay steps, one more than a profile keeps. Delays 0..1600 are all in range, so
    // the count is the only problem.
    for (int i = 0; i < 1601; ++i) long_steps["steps"].push_back({{"delay", i}});

    struct Case {
        Json doc;
        std::string line;
    };
    // Each case pairs a document with the exact line refusal_of gives for it. The one case
    // expecting "accepted" shows that a whole number written as 3.0 is taken as an integer, while
    // 1.5 and 1e12 are refused for different reasons.
    const std::vector<Case> cases = {
        {changed("/layers/2/keys/17/kind", "macr"),
         R"(/layers/2/keys/17/kind: "macr" is not a kind)"},
        {changed("/layers/2/keys/17/kind", 3), "/layers/2/keys/17/kind: 3 is not a string"},
        {without("/layers/2/keys/17/kind"), "/layers/2/keys/17/kind: missing"},
        {changed("/format", "profile"), R"(/format: "profile" is not "93tk-profile")"},
        {without("/format"), "/format: missing"},
        {changed("/version", 2), "/version: 2 is not a version this program reads (1)"},
        {changed("/variant", "93TK"),
         R"(/variant: "93TK" is not a variant (93TK(TCLR)Ble, 93TK(S)Ble, 93TK(S), 93TK(TCLR)))"},
        {changed("/colour", 1),
         "/colour: is not a member of the document (format, version, variant, predefined, "
         "backlight, layers)"},
        {changed("/layers/1/keys/5/knd", "single"),
         "/layers/1/keys/5/knd: is not a member of a key (key, caption, kind, code, name, "
         "sequence)"},
        {five_layers, "/layers: holds 5 layers, not 6"},
        {changed("/layers/0", 5), "/layers/0: 5 is not an object (a layer)"},
        {changed("/layers/3/layer", 4),
         "/layers/3/layer: 4 stands where layer 3 belongs (layers come in the order 0..5)"},
        {changed("/layers/1/keys/5/key", 7),
         "/layers/1/keys/5/key: 7 stands where key 6 belongs (keys come in the order 1..68)"},
        {changed("/layers/1/keys/5/caption", "Q"),
         R"(/layers/1/keys/5/caption: "Q" is not the caption of key 6 ("5"))"},
        // Numbers must be whole and fit the 32 bits a profile file keeps.
        {changed("/layers/0/keys/0/code", 2147483648LL),
         "/layers/0/keys/0/code: 2147483648 is outside the range a profile keeps "
         "(-2147483648..2147483647)"},
        {changed("/layers/0/keys/0/code", -2147483649LL),
         "/layers/0/keys/0/code: -2147483649 is outside the range a profile keeps "
         "(-2147483648..2147483647)"},
        {changed("/layers/0/keys/0/code", 1.5), "/layers/0/keys/0/code: 1.5 is not an integer"},
        {changed("/layers/0/keys/0/code", "1"), R"(/layers/0/keys/0/code: "1" is not an integer)"},
        {changed("/layers/1/keys/2/sequence/cycles", 1e12),
         "/layers/1/keys/2/sequence/cycles: 1000000000000.0 is outside the range a profile keeps "
         "(-2147483648..2147483647)"},
        {changed("/layers/1/keys/2/sequence/cycles", 3.0), "accepted"},
        {changed("/layers/1/keys/2/sequence/auto_interval", 1),
         "/layers/1/keys/2/sequence/auto_interval: 1 is not true or false"},
        // Names and codes.
        {changed("/layers/0/keys/17/name", "E"),
         R"(/layers/0/keys/17/name: "E" is not the name of code 30 ("W"))"},
        {changed("/layers/0/keys/9/name", "A"),
         R"(/layers/0/keys/9/name: code 177 has no name; leave "name" out)"},
        {changed("/layers/0/keys/0", {{"key", 1}, {"kind", "single"}, {"name", "Foo"}}),
         R"(/layers/0/keys/0/name: "Foo" is not the name of a code)"},
        {changed("/layers/0/keys/0", {{"key", 1}, {"kind", "single"}, {"name", "Mute"}}),
         R"(/layers/0/keys/0/name: "Mute" is not a single code)"},
        {changed("/layers/0/keys/0", {{"key", 1}, {"kind", "function"}, {"name", "Reserved"}}),
         R"(/layers/0/keys/0/name: "Reserved" names codes 140, 141, 147, 151, 160, 161, 162, 163, 164, 165; give "code" instead)"},
        // Steps.
        {changed(step + "/key", "Foo"), step + R"(/key: "Foo" is not a key name)"},
        {changed(step + "/press", "hold"), step + R"(/press: "hold" is not "down" or "up")"},
        {changed(step, {{"key", "A"}, {"delay", 5}}),
         step + R"(: a step holds one of "key", "delay" and "text")"},
        {changed(step, Json::object()),
         step + R"(: a step holds one of "key", "delay" and "text")"},
        {changed(step, {{"delay", 5}, {"press", "down"}}),
         step + R"(/press: goes only with "key")"},
        {changed(step, {{"key", "-- --"}, {"press", "down"}}),
         step + R"(/press: "-- --" names no key and takes no press)"},
        {changed("/layers/0/keys/0/sequence", long_steps),
         "/layers/0/keys/0/sequence/steps: holds 1601 entries; a profile keeps at most 1600"},
        {changed("/layers/0/keys/0/sequence", deep_child),
         "/layers/0/keys/0/sequence/steps/0/child/steps/0/child/steps/0/child/steps/0/child/"
         "steps/0/child/steps/0/child/steps/0/child/steps/0/child/steps: lists nest at most 8 "
         "deep in a profile; this one holds entries at depth 9"},
        {changed("/layers/0/keys/0/sequence/view/rows", 9),
         "/layers/0/keys/0/sequence/view/rows: is not a member of a view (size, start, cursor)"},
        // Texts, libraries and colours.
        {changed("/predefined/macro/entries/0/name", std::string("a\0b", 3)),
         "/predefined/macro/entries/0/name: holds a NUL character, which a profile cannot keep"},
        {changed("/predefined/macro/entries/0/steps", Json::array()),
         "/predefined/macro/entries/0/steps: is not a member of an entry (name, sequence)"},
        {changed("/predefined/combos", Json::object()),
         "/predefined/combos: is not a member of the predefined lists (combo, macro, emulation)"},
        {changed("/backlight/4/colour", "#12345"),
         R"(/backlight/4/colour: "#12345" is not a colour "#RRGGBB")"},
        {changed("/backlight/4/colour", "#12345G"),
         R"(/backlight/4/colour: "#12345G" is not a colour "#RRGGBB")"},
        {changed("/backlight/4/colour", {1, 2}),
         "/backlight/4/colour: holds 2 numbers (red, green, blue), not 3"},
        {changed("/backlight/4/colour", {1, 2, 4294967296LL}),
         "/backlight/4/colour/2: 4294967296 is outside the range a profile keeps "
         "(-2147483648..2147483647)"},
    };
    // EXPECT_EQ does not stop the loop, so every case is checked and reported even after one
    // fails. The whole line is compared, so the pointer and the wording must both match.
    for (const Case& c : cases) EXPECT_EQ(refusal_of(c.doc), c.line);
}

// Text that cannot be read as JSON is placed at the JSON pointer of the value the parser was
// reading when it stopped. A bad third element of "keys" gives "/layers/0/keys/2", and empty text
// has no place at all, so its line starts with the parse error.
TEST(ProfileJsonRefusal, TextThatIsNoJsonIsPlacedWhereTheReadingStopped) {
    struct Case {
        std::string text;
        std::string start;  // of the problem line; nlohmann's description follows
    };
    // A member that appears twice is refused by parse_json and not left for one value to win. Text
    // after a complete value is refused too. A hundred open brackets are placed at 64 levels of
    // index 0, where the depth limit stops the reading.
    const Case cases[] = {
        {R"({"layers": [{"keys": [1, 2, }]})",
         "/layers/0/keys/2: parse error at line 1, column 29: "},
        {"{\"format\": \"93tk-profile\",\n \"version\": tru}",
         "/version: parse error at line 2, column 16: "},
        {"", "parse error at line 1, column 1: "},
        {R"({"format": "x", "format": "y"})",
         R"(/format: the member "format" appears twice in one object)"},
        {R"({"a": 1} {"b": 2})", "parse error at line 1, column 10: "},
        {std::string(100, '['),
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: "
         "nests deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // A fresh document and problem for each case, so nothing from an earlier case can leak
        // into the line being checked.
        Json doc;
        JsonProblem problem;
        EXPECT_FALSE(parse_json(c.text, doc, problem)) << c.text;
        // Only the start of the line is compared, because the rest is the JSON library's own
        // description. substr clamps a count longer than the line, so a short line gives a failed
        // comparison and no exception.
        EXPECT_EQ(problem_line(problem).substr(0, c.start.size()), c.start)
            << problem_line(problem);
    }
}

}  // namespace
}  // namespace zd30::profile
