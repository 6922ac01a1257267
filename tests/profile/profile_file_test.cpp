/*
 * Tests saving and loading of profile files. SaveProfile must write a known fixture byte for byte,
 * and a save followed by a load must give every list, colour and slot back. Loading must refuse
 * damaged, foreign or unreadable files without touching the configuration. Other tests load
 * fixtures with odd IDs, a missing root and out-of-order sections to pin down what the loader
 * keeps, clears or ignores. make_small_configuration builds the content most tests save, and
 * profiles_equal compares two configurations field by field, descending into child lists, so a
 * failure names the first place that differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "model/configuration.h"
#include "profile/attribute_number.h"
#include "profile/profile_file.h"
#include "profile/xml_document.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

using model::Configuration;
using model::ItemList;
using test::fixture;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// Files are saved with kVariantS, and one test loads on kVariantSBle to show that the variant
// loaded on does not change what is read.
constexpr int kVariantS = 3;
constexpr int kVariantSBle = 2;

// The view and playback fields of a list; the defaults are a fresh list's.
struct ListFields {
    int size_of_view = 0;
    int view_start_at = 0;
    int cursor_pos = 0;
    int cycles = 1;
    bool is_auto_interval = false;
    int delay = 30;
    int play_mode = 0;
};

// Builds a list from the given entries, each with its own child list, and only then sets the
// fields, because appending moves the view and cursor. The index count() - 1 - view_start_at
// addresses the entry just appended.
ItemList make_list(const ListFields& f,
                   std::initializer_list<std::pair<std::wstring, ItemList>> entries = {}) {
    ItemList list;
    for (const auto& [text, child] : entries) {
        list.append(text);
        list.replace_child(list.count() - 1 - list.view_start_at, child);
    }
    list.size_of_view = f.size_of_view;
    list.view_start_at = f.view_start_at;
    list.cursor_pos = f.cursor_pos;
    list.cycles = f.cycles;
    list.is_auto_interval = f.is_auto_interval;
    list.delay = f.delay;
    list.play_mode = f.play_mode;
    return list;
}

// A list with no entries and only its view size set.
ItemList fresh(int size_of_view) { return make_list({.size_of_view = size_of_view}); }

// The content that the small_profile.pro fixture holds. Out-of-range and negative values, markup
// characters and non-ASCII text are stored as given, so saving must carry them through unchanged.
std::unique_ptr<Configuration> make_small_configuration() {
    auto config = std::make_unique<Configuration>();
    config->predefined_combo = fresh(6);
    config->predefined_emulation = fresh(9);
    const ItemList macro = make_list({.size_of_view = 9,
                                      .cursor_pos = 1,
                                      .cycles = 2,
                                      .is_auto_interval = true,
                                      .delay = 50,
                                      .play_mode = 1},
                                     {{L"A Down", fresh(9)}, {L"A UP", fresh(9)}});
    config->predefined_macro = make_list({.size_of_view = 9}, {{L"Fast & <loud>", macro}});
    // Colour components outside 0..255 are kept as given.
    config->backlight.entries[1] = {255, -1, 300};
    config->backlight.entries[68] = {1, 2, 3};
    // A slot index is key * kLayerCount + layer, so first is key 1, layer 0 and last is key 68,
    // layer 5.
    const std::size_t first = 1 * model::kLayerCount + 0, last = 68 * model::kLayerCount + 5;
    config->kinds[first] = 3;
    config->codes[first] = -5;
    config->sequences[first] = make_list(
        {.size_of_view = 9, .cycles = 255, .delay = -7, .play_mode = 2}, {{L"B Down", fresh(9)}});
    config->kinds[last] = 2;
    config->codes[last] = 204;
    config->sequences[last] = make_list({.size_of_view = 6, .cursor_pos = 1},
                                        {{L"Ctrl", fresh(6)}, {L"\"Q\" 'x' \u4e2d", fresh(6)}});
    return config;
}

::testing::AssertionResult lists_equal(const ItemList& a, const ItemList& b,
                                       const std::string& where) {
    // Compares every view and playback field and the entry texts first. It then descends into each
    // child, adding the index to `where`, so a failure names the path, for example "macro/0/1".
    if (a.size_of_view != b.size_of_view || a.view_start_at != b.view_start_at ||
        a.cursor_pos != b.cursor_pos || a.cycles != b.cycles ||
        a.is_auto_interval != b.is_auto_interval || a.delay != b.delay ||
        a.play_mode != b.play_mode || a.texts() != b.texts()) {
        return ::testing::AssertionFailure() << "lists differ at " << where;
    }
    for (int i = 0; i < a.count(); ++i) {
        auto r = lists_equal(*a.child(i), *b.child(i), where + "/" + std::to_string(i));
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Everything a profile carries: lists, colours 1..68, slots of keys 1..68.
::testing::AssertionResult profiles_equal(const Configuration& a, const Configuration& b) {
    for (auto r : {lists_equal(a.predefined_combo, b.predefined_combo, "combo"),
                   lists_equal(a.predefined_macro, b.predefined_macro, "macro"),
                   lists_equal(a.predefined_emulation, b.predefined_emulation, "emulation")}) {
        if (!r) return r;
    }
    // Only keys kFirstKey..kLastKey are compared, both for colours and for each layer's slot.
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        if (!(a.backlight.entries[key] == b.backlight.entries[key]))
            return ::testing::AssertionFailure() << "colour " << key;
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            const std::size_t slot = static_cast<std::size_t>(key * model::kLayerCount + layer);
            if (a.kinds[slot] != b.kinds[slot] || a.codes[slot] != b.codes[slot]) {
                return ::testing::AssertionFailure() << "kind or code of slot " << slot;
            }
            auto r =
                lists_equal(a.sequences[slot], b.sequences[slot], "slot " + std::to_string(slot));
            if (!r) return r;
        }
    }
    return ::testing::AssertionSuccess();
}

// The save must match the fixture byte for byte, and the log must contain no "bom" entry.
TEST(ProfileSave, WritesTheLineLayoutByteForByte) {
    const auto config = make_small_configuration();
    TempDir dir;
    std::wstring log;
    ASSERT_TRUE(SaveProfile(*config, kVariantS, dir / "small.pro", &log));
    EXPECT_EQ(read_bytes(dir / "small.pro"), read_bytes(fixture("small_profile.pro")));
    EXPECT_EQ(log.find(L"bom"), std::wstring::npos);
}

// Saving into a directory that does not exist fails with a file failure that carries ENOENT, plus
// a file_error entry in the log.
TEST(ProfileSave, ReportsAFileThatCannotBeWritten) {
    const auto config = std::make_unique<Configuration>();
    TempDir dir;
    std::wstring log;
    ProfileFailure failure;
    EXPECT_FALSE(SaveProfile(*config, kVariantS, dir / "missing" / "x.pro", &log, &failure));
    EXPECT_NE(log.find(L"file_error"), std::wstring::npos);
    EXPECT_EQ(failure.kind, ProfileFailure::Kind::kFile);
    EXPECT_EQ(failure.error_number, ENOENT);
}

// Extreme integers, negative list fields, entity-like and quote characters in names, and empty
// names are saved on one variant. They are then loaded into a configuration reset for another
// variant, and everything must come back equal.
TEST(ProfileLoad, SaveThenLoadGivesEverythingBackOnAnotherVariant) {
    auto saved = make_small_configuration();
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int before it is negated.
    saved->backlight.entries[30] = {-2147483647 - 1, 2147483647, -300};
    saved->codes[33] = -2147483647 - 1;
    saved->predefined_combo = make_list(
        {.size_of_view = 6,
         .view_start_at = 1,
         .cycles = -1,
         .is_auto_interval = true,
         .delay = -30,
         .play_mode = -2},
        {{L"&amp; <>\"'",
          make_list({.size_of_view = 6, .cursor_pos = 1, .cycles = 3, .delay = 4, .play_mode = 5},
                    {{L"Ctrl", fresh(6)}, {L"", fresh(6)}})},
         {L"", fresh(0)}});
    TempDir dir;
    ASSERT_TRUE(SaveProfile(*saved, kVariantS, dir / "p.pro"));

    auto loaded = std::make_unique<Configuration>();
    // Loading over another variant's defaults shows that the load replaces every compared field.
    model::reset_to_defaults(*loaded, kVariantSBle);
    ASSERT_TRUE(LoadProfile(*loaded, kVariantSBle, dir / "p.pro"));
    EXPECT_TRUE(profiles_equal(*saved, *loaded));
}

// Loading resets press_counters to the unread state but leaves edit_target as it was.
TEST(ProfileLoad, PressCountersGoBackToUnreadAndTheEditTargetStays) {
    TempDir dir;
    ASSERT_TRUE(SaveProfile(*make_small_configuration(), kVariantS, dir / "p.pro"));
    auto loaded = std::make_unique<Configuration>();
    loaded->press_counters.fill(5);
    loaded->edit_target = {7, 3};
    ASSERT_TRUE(LoadProfile(*loaded, kVariantS, dir / "p.pro"));
    EXPECT_EQ(loaded->press_counters, model::unread_press_counters());
    EXPECT_EQ(loaded->edit_target.key, 7);
    EXPECT_EQ(loaded->edit_target.layer, 3);
}

// Strips the root element's start and end lines from a saved file. The loader must still read the
// sections and give the same content.
TEST(ProfileLoad, FileWithoutRootLineLoadsLikeAFullOne) {
    const auto saved = make_small_configuration();
    TempDir dir;
    ASSERT_TRUE(SaveProfile(*saved, kVariantS, dir / "full.pro"));
    std::string bytes = read_bytes(dir / "full.pro");
    const std::string root_start = "<93TK(S)>\r\n", root_end = "</93TK(S)>\r\n";
    // find removes the first root start tag and rfind the last end tag, each together with its
    // CRLF.
    bytes.erase(bytes.find(root_start), root_start.size());
    bytes.erase(bytes.rfind(root_end), root_end.size());
    write_bytes(dir / "bare.pro", bytes);

    auto loaded = std::make_unique<Configuration>();
    ASSERT_TRUE(LoadProfile(*loaded, kVariantS, dir / "bare.pro"));
    EXPECT_TRUE(profiles_equal(*saved, *loaded));
}

// The line (from 1) of byte `pos` of `bytes`.
int line_of(const std::string& bytes, std::size_t pos) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + long(pos), '\n'));
}

// A saved profile cut short, or broken in its middle, is refused whole: the
// configuration stays as it was, and the failure names the element the text
// ends inside (or the line where it breaks).
TEST(ProfileLoad, ADamagedFileIsRefusedAndChangesNothing) {
    TempDir dir;
    ASSERT_TRUE(SaveProfile(*make_small_configuration(), kVariantS, dir / "full.pro"));
    const std::string full = read_bytes(dir / "full.pro");
    const auto cut_at = [&](std::size_t pos) { return full.substr(0, pos); };
    const auto inserted = [&](const std::string& before, const std::string& piece) {
        std::string bytes = full;
        bytes.insert(bytes.find(before), piece);
        return bytes;
    };
    // The + 6 places the cut after t1="A and a space, inside the attribute value.
    const std::size_t in_attribute = full.find("t1=\"A Down") + 6;
    // The + 12 lands just past the CRLF that ends that line, so the cut falls at the start of the
    // next line. That is why the expected line is the one before.
    const std::size_t in_list = full.find("t1=\"Ctrl\">\r\n") + 12;
    const std::size_t root_end = full.rfind("</93TK(S)>");
    // open_element is the element the parser is inside when the text runs out. line is where the
    // parser stops, which for a cut right after a line break is the line before it.
    const struct Case {
        const char* name;
        std::string bytes;
        std::wstring open_element;  // empty: it breaks at `line`
        int line;
    } cases[] = {
        {"cut inside an attribute", cut_at(in_attribute), L"PredefinedMacro",
         line_of(full, in_attribute)},
        {"cut inside a List", cut_at(in_list), L"CurrentSettings", line_of(full, in_list) - 1},
        {"cut before the root's end tag", cut_at(root_end), L"93TK(S)",
         line_of(full, root_end) - 1},
        {"cut after 3000 bytes", cut_at(3000), L"BackgroundLightSettings", line_of(full, 3000)},
        {"a stray < in a text", inserted("<AREA ID=\"5\"", "<\r\n"), L"",
         line_of(full, full.find("<AREA ID=\"5\""))},
        {"a lone end tag", inserted("<AREA ID=\"7\"", "</List>\r\n"), L"",
         line_of(full, full.find("<AREA ID=\"7\""))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(dir / "damaged.pro", c.bytes);
        // Each case starts from defaults with the press counters set to 9, so a refused load is
        // shown to change neither the profile nor the counters.
        auto config = std::make_unique<Configuration>();
        model::reset_to_defaults(*config, kVariantS);
        const auto before = std::make_unique<Configuration>(*config);
        config->press_counters.fill(9);
        ProfileFailure failure;
        EXPECT_FALSE(LoadProfile(*config, kVariantS, dir / "damaged.pro", nullptr, &failure));
        EXPECT_EQ(failure.kind, ProfileFailure::Kind::kDamaged);
        EXPECT_EQ(failure.damage.open_element, c.open_element);
        EXPECT_EQ(failure.damage.line, c.line);
        EXPECT_TRUE(profiles_equal(*config, *before));
        EXPECT_EQ(config->press_counters[0], 9);
    }
}

// damage_text has two forms, a cut inside an element and broken XML at a line, and each comes in
// English and Chinese.
TEST(ProfileLoad, DamageIsDescribedInBothLanguages) {
    const ProfileDamage cut{L"CurrentSettings", 212};
    const ProfileDamage broken{L"", 12};
    EXPECT_EQ(damage_text(cut, false),
              L"it is damaged and ends inside <CurrentSettings> at line 212");
    EXPECT_EQ(damage_text(cut, true), L"文件已损坏，在第 212 行的 <CurrentSettings> 之内中断");
    EXPECT_EQ(damage_text(broken, false), L"it is damaged: its XML is broken at line 12");
    EXPECT_EQ(damage_text(broken, true), L"文件已损坏，第 12 行的 XML 有错误");
    EXPECT_EQ(damage_text({L"a%2b", 3}, false), L"it is damaged and ends inside <a%2b> at line 3")
        << "the element's name is not a placeholder";
}

// read_number_attribute reads the value after entity unescaping. It accepts leading whitespace and
// a sign and stops at the first non-digit. An empty, missing, valueless or non-numeric attribute
// gives 0, and a value beyond the int32 range gives 2147483647.
TEST(ProfileLoad, NumbersAreReadFromTheUnescapedValue) {
    XmlDocument doc;
    doc.SetDocumentText(
        L"<e a=\" -12x\" b=\"&#52;2\" c=\"+&#x33;\" d e=\"\" f=\"99999999999\" g=\"&amp;7\"/>");
    // Positions the document on <e> before the attributes are read.
    doc.FindElement();
    const struct {
        const char16_t* name;
        int32_t value;
    } cases[] = {{u"a", -12}, {u"b", 42},         {u"c", 3}, {u"d", 0},
                 {u"e", 0},   {u"f", 2147483647}, {u"g", 0}, {u"none", 0}};
    for (const auto& c : cases) EXPECT_EQ(read_number_attribute(doc, c.name), c.value);
}

// odd_ids.pro holds IDs outside every table besides a few inside them.
std::unique_ptr<Configuration> load_odd_ids() {
    auto config = std::make_unique<Configuration>();
    EXPECT_TRUE(LoadProfile(*config, kVariantS, fixture("odd_ids.pro")));
    return config;
}

// Combo entries land at the index their ID gives, a gap becomes an empty entry with a fresh child,
// and other IDs are ignored. The list's own fields are read as stored, even odd values.
TEST(ProfileLoad, ListEntriesArePlacedByIdAndOthersIgnored) {
    const auto config = load_odd_ids();
    const ItemList& combo = config->predefined_combo;
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.texts(), (std::vector<std::wstring>{L"first", L"", L"third"}));
    EXPECT_EQ(combo.child(0)->size_of_view, 4);
    EXPECT_EQ(combo.child(1)->size_of_view, 0);  // a gap gets a fresh child
    EXPECT_EQ(combo.view_start_at, 1);
    EXPECT_EQ(combo.cursor_pos, 2);
    EXPECT_EQ(combo.cycles, -3);
    EXPECT_TRUE(combo.is_auto_interval);
    EXPECT_EQ(combo.delay, 2147483647);
    EXPECT_EQ(combo.play_mode, 0);
}

// Colours are read for area IDs 0 and 68, and every entry from 1 to 67 stays at the default, so
// the IDs outside the table changed nothing.
TEST(ProfileLoad, AreaIdsOutsideTheColourTableAreIgnored) {
    const auto config = load_odd_ids();
    EXPECT_EQ(config->backlight.entries[0], (model::BacklightColour{4, 5, 6}));
    EXPECT_EQ(config->backlight.entries[68], (model::BacklightColour{7, 8, 9}));
    for (int key = 1; key < 68; ++key)
        EXPECT_EQ(config->backlight.entries[key], model::BacklightColour{}) << key;
}

// The slots key * 6 + layer for (1, 2) and (3, 4) are the only ones the fixture sets. Every other
// slot must keep kind 0.
TEST(ProfileLoad, KeyIdsAndLevelsOutsideTheSlotsAreIgnored) {
    const auto config = load_odd_ids();
    for (std::size_t slot = 0; slot < model::kSlotCount; ++slot) {
        const bool set = slot == 1 * 6 + 2 || slot == 3 * 6 + 4;
        if (!set) {
            EXPECT_EQ(config->kinds[slot], 0) << slot;
        }
    }
    EXPECT_EQ(config->kinds[1 * 6 + 2], 7);
    EXPECT_EQ(config->codes[1 * 6 + 2], 156);
    EXPECT_EQ(config->sequences[3 * 6 + 4].texts(), std::vector<std::wstring>{L"Ctrl"});
}

// no_root.pro: the emulation section stands before the combination section,
// the macro and backlight sections are missing, and a KEY has no ComboKey.
std::unique_ptr<Configuration> load_no_root() {
    // Starts from the small configuration, so whatever the fixture lacks shows whether the loader
    // kept or cleared it.
    auto config = make_small_configuration();
    EXPECT_TRUE(LoadProfile(*config, kVariantS, fixture("no_root.pro")));
    return config;
}

// The emulation section stands before the combination section, so it is not read. The emulation
// library comes out as a fresh list (view size 0, delay 30) rather than the small configuration's,
// while the combination section is read.
TEST(ProfileLoad, SectionStandingBeforeAnEarlierOneIsNotRead) {
    const auto config = load_no_root();
    EXPECT_EQ(config->predefined_emulation.delay, 30);
    EXPECT_EQ(config->predefined_emulation.size_of_view, 0);
    EXPECT_EQ(config->predefined_combo.texts(), std::vector<std::wstring>{L"late"});
}

// Absent sections are cleared, not kept. The macro library that make_small_configuration filled
// comes out empty, and colour 1, set to {255, -1, 300} there, is back to the default.
TEST(ProfileLoad, MissingSectionsComeOutCleared) {
    const auto config = load_no_root();
    EXPECT_TRUE(config->predefined_macro.empty());
    EXPECT_EQ(config->backlight.entries[1], model::BacklightColour{});
}

// The keys after the one without a ComboKey are still read, including the sequence cycles of key
// 6, layer 1.
TEST(ProfileLoad, KeyWithoutComboKeyKeepsItsKindAndCodeAndTheSectionGoesOn) {
    const auto config = load_no_root();
    EXPECT_EQ(config->codes[5 * 6 + 1], 42);
    EXPECT_EQ(config->codes[6 * 6 + 1], 43);
    EXPECT_EQ(config->sequences[6 * 6 + 1].cycles, 4);
}

// A missing file, an XML file of another kind and a directory each fail with their own kind and
// errno, leaving the profile and press counters as they were.
TEST(ProfileLoad, UnreadableOrForeignFilesChangeNothing) {
    TempDir dir;
    write_bytes(dir / "other.xml", "<?xml version=\"1.0\"?><html><body/></html>");
    const struct {
        std::filesystem::path path;
        ProfileFailure::Kind kind;
        int error_number;
    } cases[] = {
        {dir / "missing.pro", ProfileFailure::Kind::kFile, ENOENT},
        {dir / "other.xml", ProfileFailure::Kind::kNoProfile, 0},
        {dir.path(), ProfileFailure::Kind::kFile, EISDIR},
    };
    for (const auto& c : cases) {
        auto config = make_small_configuration();
        config->press_counters.fill(9);
        std::wstring log;
        ProfileFailure failure;
        EXPECT_FALSE(LoadProfile(*config, kVariantS, c.path, &log, &failure)) << c.path;
        EXPECT_EQ(failure.kind, c.kind) << c.path;
        EXPECT_EQ(failure.error_number, c.error_number) << c.path;
        // Compared against a freshly built small configuration, since config was made the same
        // way.
        EXPECT_TRUE(profiles_equal(*config, *make_small_configuration())) << c.path;
        EXPECT_EQ(config->press_counters[0], 9) << c.path;
    }
}

// 5000 nested lists are written, yet the load succeeds and keeps only eight levels of the first
// child chain.
TEST(ProfileLoad, DeeplyNestedListsAreCutOffNotFollowed) {
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "<List SizeOfView=\"1\"><x ID=\"0\" t1=\"d\">";
    for (int i = 0; i < 5000; ++i) nested += "</x></List>";
    TempDir dir;
    write_bytes(dir / "deep.pro", "<PredefinedMacro>" + nested + "</PredefinedMacro>");
    auto config = std::make_unique<Configuration>();
    ASSERT_TRUE(LoadProfile(*config, kVariantS, dir / "deep.pro"));
    int depth = 0;
    // Follows child(0) while the list has entries, counting one level per list.
    for (const ItemList* l = &config->predefined_macro; l != nullptr && !l->empty();
         l = l->child(0))
        ++depth;
    EXPECT_EQ(depth, 8);
}

}  // namespace
}  // namespace zd30::profile
