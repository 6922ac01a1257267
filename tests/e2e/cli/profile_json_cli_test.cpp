// 93TKCTL export, import and diff as a user runs them: with no keyboard
// anywhere (the socket directory is empty), a refused document leaves no
// file behind, and diff answers like diff(1).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/configuration.h"
#include "model/key_names.h"
#include "profile/profile_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::RunResult;

const std::string kCtl = std::string(ZD30_BIN_DIR) + "/93TKCTL";
constexpr int kVariant = 4;  // 93TK(TCLR)

// Maps a key and layer to the index used by the kinds, codes and sequences arrays.
std::size_t slot(int key, int layer) {
    return static_cast<std::size_t>(model::slot_index(key, layer));
}

// A recorded macro: A pressed, `delay` ms, A released.
model::ItemList macro(int delay) {
    // delay_entry builds the delay line. The diff test changes it from 50 to 80, and that change
    // shows up as the middle step of the macro.
    model::ItemList list;
    for (const std::wstring& text :
         {std::wstring(L"A Down"), model::delay_entry(delay), std::wstring(L"A UP")}) {
        list.append(text);
    }
    return list;
}

// Starts from the variant 4 defaults. Key 6 in layer 0 becomes a macro with code 0, and backlight
// entry 1 becomes red; the diff output names that entry key 1 "Esc".
model::Configuration configuration() {
    model::Configuration c;
    model::reset_to_defaults(c, kVariant);
    c.kinds[slot(6, 0)] = model::kKindMacro;
    c.codes[slot(6, 0)] = 0;
    c.sequences[slot(6, 0)] = macro(50);
    c.backlight.entries[1] = {0xFF, 0, 0};
    return c;
}

class ProfileJsonCli : public ::testing::Test {
protected:
    // The no-keyboard folder is created empty, so 93TKCTL finds no simulator socket in it.
    void SetUp() override {
        fs::create_directory(no_keyboard_);
        ASSERT_TRUE(profile::SaveProfile(configuration(), kVariant, file("a.pro")));
    }

    RunResult ctl(const std::vector<std::string>& args) {
        return test_support::run_command(kCtl, args, {"ZD30_HID_DIR=" + no_keyboard_},
                                         std::chrono::seconds(60));
    }

    std::string file(const std::string& name) const { return scratch_.file(name); }

    void write_text(const std::string& name, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(file(name), std::ios::binary) << text;
    }

    // The files in the scratch folder, to see that nothing was left behind.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test_support::TempDir scratch_{"json-cli"};
    // Declared after scratch_ for the same reason as in the heatmap test: its initializer calls
    // file().
    std::string no_keyboard_ = file("no-keyboard");
};

TEST_F(ProfileJsonCli, ExportAndImportGiveTheProfileBackByteForByte) {
    // With no output file given, export writes the JSON to standard output.
    const RunResult to_stdout = ctl({"export", file("a.pro")});
    ASSERT_EQ(to_stdout.exit_status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.err, "");
    EXPECT_NE(to_stdout.out.find("\"variant\": \"93TK(TCLR)\""), std::string::npos);

    ASSERT_EQ(ctl({"export", file("a.pro"), file("a.json")}).exit_status, 0);
    // Exporting to a file must give exactly the bytes that went to standard output.
    EXPECT_EQ(read_file(file("a.json")), to_stdout.out);

    const RunResult import = ctl({"import", file("a.json"), file("b.pro")});
    ASSERT_EQ(import.exit_status, 0) << import.err;
    // A successful import prints nothing at all.
    EXPECT_EQ(import.out + import.err, "");
    // The .pro file rebuilt from the JSON must be byte-identical to the original.
    EXPECT_EQ(read_file(file("b.pro")), read_file(file("a.pro")));
}

TEST_F(ProfileJsonCli, AHandEditedKeyShowsInTheImportedProfile) {
    ASSERT_EQ(ctl({"export", file("a.pro"), file("a.json")}).exit_status, 0);
    std::string text = read_file(file("a.json"));
    // This is the exact one-line form of key 18. The first match is in layer 0, and the
    // replacement drops both caption and code.
    const std::string w =
        R"({"key": 18, "caption": "W", "kind": "single", "code": 30, "name": "W"})";
    const std::size_t at = text.find(w);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, w.size(), R"({"key": 18, "kind": "multimedia", "name": "Mute"})");
    write_text("edited.json", text);

    ASSERT_EQ(ctl({"import", file("edited.json"), file("edited.pro")}).exit_status, 0);
    const RunResult show = ctl({"show", file("edited.pro"), "--layer", "0"});
    ASSERT_EQ(show.exit_status, 0) << show.err;
    // The caption "W" still shows, even though the edited JSON no longer carries one.
    EXPECT_NE(show.out.find(" 18  W            Multimedia     Mute\n"), std::string::npos)
        << show.out;
    // Key 19 must come through the edit unchanged.
    EXPECT_NE(show.out.find(" 19  E            Single         E\n"), std::string::npos);
}

TEST_F(ProfileJsonCli, ARefusedDocumentIsNamedAndWritesNothing) {
    ASSERT_EQ(ctl({"export", file("a.pro"), file("a.json")}).exit_status, 0);
    std::string text = read_file(file("a.json"));
    // Key 18 ("W") in layer 2 moves the mouse up.
    const std::string w = R"({"key": 18, "caption": "W", "kind": "mouse")";
    // The search starts at layer 2, so it skips layer 0's single "W" and finds the mouse binding.
    const std::size_t at = text.find(w, text.find("\"layer\": 2"));
    ASSERT_NE(at, std::string::npos);
    // The replacement keeps the JSON well-formed, so only the kind value "macr" is wrong.
    text.replace(at, w.size(), R"({"key": 18, "caption": "W", "kind": "macr")");
    write_text("bad.json", text);
    write_text("kept.pro", "what was there before");
    const std::vector<std::string> before = files();

    // Whether the target is new or already exists, a refused import must neither create it nor
    // change it.
    for (const char* out : {"new.pro", "kept.pro"}) {
        const RunResult import = ctl({"import", file("bad.json"), file(out)});
        EXPECT_EQ(import.exit_status, 1);
        // Key 18 sits at index 17 of the zero-based keys array, hence "/layers/2/keys/17".
        EXPECT_EQ(import.err, "93TKCTL: " + file("bad.json") +
                                  ": /layers/2/keys/17/kind: \"macr\" is not a kind\n");
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(read_file(file("kept.pro")), "what was there before");

    write_text("broken.json", "{\"format\": \"93tk-profile\",\n \"layers\": [}");
    const RunResult broken = ctl({"import", file("broken.json"), file("new.pro")});
    EXPECT_EQ(broken.exit_status, 1);
    // Using rfind with position 0 tests only that the message starts with this prefix.
    EXPECT_EQ(broken.err.rfind(
                  "93TKCTL: " + file("broken.json") + ": /layers/0: parse error at line 2", 0),
              0u)
        << broken.err;
    EXPECT_FALSE(fs::exists(file("new.pro")));
}

TEST_F(ProfileJsonCli, DiffNamesEachChangeAndAnswersLikeDiff) {
    ASSERT_EQ(ctl({"export", file("a.pro"), file("a.json")}).exit_status, 0);
    // Either form on either side: the same profile.
    for (const auto& [left, right] : {std::pair{"a.pro", "a.json"}, std::pair{"a.json", "a.pro"}}) {
        const RunResult same = ctl({"diff", file(left), file(right)});
        EXPECT_EQ(same.exit_status, 0) << same.err;
        EXPECT_EQ(same.out + same.err, "");
    }

    model::Configuration changed = configuration();
    // Code 31 shows as "E" in the diff, next to the old code 30 "W".
    changed.codes[slot(18, 0)] = 31;
    changed.sequences[slot(6, 0)] = macro(80);
    changed.backlight.entries[1] = {0, 0xFF, 0};
    ASSERT_TRUE(profile::SaveProfile(changed, kVariant, file("b.pro")));
    const RunResult differ = ctl({"diff", file("a.json"), file("b.pro")});
    // As with diff(1), differences give exit status 1. The changes are listed with the backlight
    // first, then layer 0 keys in ascending order (6 before 18).
    EXPECT_EQ(differ.exit_status, 1);
    EXPECT_EQ(differ.err, "");
    EXPECT_EQ(
        differ.out,
        "backlight, key 1 \"Esc\": \"#FF0000\" -> \"#00FF00\"\n"
        "layer 0 (Program1, no FN), key 6 \"5\": {\"kind\": \"macro\", \"code\": 0, "
        "\"sequence\": {\"play_mode\": 0, \"cycles\": 1, \"auto_interval\": false, "
        "\"delay_ms\": 30, \"view\": {\"size\": 0, \"start\": 2, \"cursor\": 0}, \"steps\": "
        "[{\"key\": \"A\", \"press\": \"down\"}, {\"delay\": 50}, {\"key\": \"A\", \"press\": "
        "\"up\"}]}} -> {\"kind\": \"macro\", \"code\": 0, \"sequence\": {\"play_mode\": 0, "
        "\"cycles\": 1, \"auto_interval\": false, \"delay_ms\": 30, \"view\": {\"size\": 0, "
        "\"start\": 2, \"cursor\": 0}, \"steps\": [{\"key\": \"A\", \"press\": \"down\"}, "
        "{\"delay\": 80}, {\"key\": \"A\", \"press\": \"up\"}]}}\n"
        "layer 0 (Program1, no FN), key 18 \"W\": {\"kind\": \"single\", \"code\": 30, "
        "\"name\": \"W\"} -> {\"kind\": \"single\", \"code\": 31, \"name\": \"E\"}\n");

    const RunResult missing = ctl({"diff", file("a.pro"), file("missing.pro")});
    // A file that cannot be read gives exit status 2, as trouble does in diff(1).
    EXPECT_EQ(missing.exit_status, 2);
    EXPECT_EQ(missing.err,
              "93TKCTL: " + file("missing.pro") + ": cannot read: No such file or directory\n");
    // A single operand also gives status 2.
    EXPECT_EQ(ctl({"diff", file("a.pro")}).exit_status, 2);
}

TEST_F(ProfileJsonCli, ExportNamesAFileThatIsNoProfile) {
    write_text("notes.txt", "shopping list");
    const RunResult result = ctl({"export", file("notes.txt"), file("out.json")});
    EXPECT_EQ(result.exit_status, 1);
    // A file that is not a profile gives exactly one error line, and no out.json is created.
    EXPECT_EQ(result.err, "93TKCTL: " + file("notes.txt") + ": not readable or not a profile\n");
    EXPECT_FALSE(fs::exists(file("out.json")));
}

}  // namespace
}  // namespace zd30::e2e
