// The installed schema describes what export writes and import reads: every
// exported document is valid, the documents import refuses for their shape
// are invalid at the same place, and the names the schema lists are the
// program's own.
#include <gtest/gtest.h>

#include <fstream>

#include "hwi/device_types.h"
#include "json_test_support.h"
#include "profile/profile_json_file.h"
#include "profile/profile_json_names.h"
#include "tests/support/child_process.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

using test::exported;
using test::fixture;
using test::TempDir;

// Reads the installed schema named by the ZD30_PROFILE_SCHEMA build definition. Json::parse throws
// on a missing or unreadable file, which fails the test that asked for it.
Json schema() {
    std::ifstream file(ZD30_PROFILE_SCHEMA);
    return Json::parse(file);
}

// What the schema validator says of each document, one line each.
std::string validate(const std::vector<Json>& docs) {
    // Each document goes into its own file, doc0.json, doc1.json and so on. The validator is given
    // the schema first and then the paths in order, so its output lines follow the order of docs.
    TempDir dir;
    std::vector<std::string> args{ZD30_PROFILE_SCHEMA};
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const std::string path = (dir / ("doc" + std::to_string(i) + ".json")).string();
        test::write_bytes(path, format_json(docs[i]));
        args.push_back(path);
    }
    // Gets sixty seconds to finish. A nonzero exit is a failure on its own, and only standard
    // output is returned for callers to compare.
    const test_support::RunResult result =
        test_support::run_command(ZD30_SCHEMA_VALIDATOR, args, {}, std::chrono::seconds(60));
    EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
    return result.out;
}

// Ties the schema's lists to the program's own tables, element by element and in order, so a new
// kind or variant must be added to both.
TEST(ProfileJsonSchema, ListsTheProgramsOwnNames) {
    const Json s = schema();
    Json kinds = Json::array();
    for (const json::KindName& kind : json::kKindNames) kinds.push_back(kind.name);
    // The kind enumeration must equal every name of kKindNames in table order.
    EXPECT_EQ(s["$defs"]["key"]["properties"]["kind"]["enum"], kinds);
    Json variants = Json::array();
    for (const DeviceTypeInfo& row : kDeviceTypes) variants.push_back(row.variant_name);
    EXPECT_EQ(s["properties"]["variant"]["enum"], variants);
    EXPECT_EQ(s["properties"]["format"]["const"], json::kFormatName);
    EXPECT_EQ(s["properties"]["version"]["const"], json::kFormatVersion);
}

TEST(ProfileJsonSchema, EveryExportedDocumentIsValid) {
    std::vector<Json> docs;
    // All four generated variants and three fixture files; the validator must print one "valid"
    // line for each document, in order.
    for (int variant = 1; variant <= 4; ++variant)
        docs.push_back(exported(test::varied_profile(variant)));
    for (const char* name : {"small_profile.pro", "no_root.pro", "odd_ids.pro"}) {
        ProfileContent content;
        std::string error;
        ASSERT_TRUE(read_profile_xml(fixture(name), content, error)) << error;
        docs.push_back(exported(content));
    }
    std::string all_valid;
    for (std::size_t i = 0; i < docs.size(); ++i) all_valid += "valid\n";
    EXPECT_EQ(validate(docs), all_valid);
}

TEST(ProfileJsonSchema, RefusesWhatImportRefusesForItsShape) {
    const Json sane = exported(test::varied_profile(4));
    struct Case {
        std::string pointer;
        Json value;
        // For an unknown member, the schema's complaint is placed at the object that holds it, not
        // at the member: "knd" is reported at "/layers/1/keys/5".
        std::string invalid_at;  // a member the schema does not know is placed at its object
    };
    const std::string step = "/layers/1/keys/2/sequence/steps/0";
    const Case cases[] = {
        {"/layers/2/keys/17/kind", "macr", "/layers/2/keys/17/kind"},
        {"/layers/0/keys/0/code", 2147483648LL, "/layers/0/keys/0/code"},
        {"/layers/0/keys/0/code", 1.5, "/layers/0/keys/0/code"},
        {"/layers/1/keys/5/knd", "single", "/layers/1/keys/5"},
        {"/backlight/4/colour", "#12345", "/backlight/4/colour"},
        {"/backlight/4/colour", {1, 2}, "/backlight/4/colour"},
        {step + "/press", "hold", step + "/press"},
        {step, {{"key", "A"}, {"delay", 5}}, step},
        {step, {{"delay", 5}, {"press", "down"}}, step},
        {"/predefined/macro/entries/0/name", std::string("a\0b", 3),
         "/predefined/macro/entries/0/name"},
        {"/variant", "93TK", "/variant"},
    };
    std::vector<Json> docs;
    std::string expected;
    for (const Case& c : cases) {
        Json doc = sane;
        doc[Json::json_pointer(c.pointer)] = c.value;
        // First confirms that import refuses each edited document, so the schema and import are
        // compared on the same documents.
        EXPECT_NE(test::refusal_of(doc), "accepted") << c.pointer;
        docs.push_back(doc);
        expected += "invalid: " + c.invalid_at + "\n";
    }
    // All cases go to a single validator run, and its output must list each one as invalid at the
    // expected place.
    EXPECT_EQ(validate(docs), expected);
}

}  // namespace
}  // namespace zd30::profile
