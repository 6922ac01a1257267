// The differences between two profiles: one per changed key, colour, list
// entry or variant, each side shown whole.
#include "profile/profile_diff.h"

#include <gtest/gtest.h>

#include "json_test_support.h"
#include "model/key_names.h"

namespace zd30::profile {
namespace {

using Place = ProfileDifference::Place;
using test::exported;
using test::varied_profile;

// The index of the slot for key and layer, as the configuration arrays use it.
std::size_t slot(int key, int layer) {
    return static_cast<std::size_t>(model::slot_index(key, layer));
}

// Two exports of the same variant's content must show no difference at all.
TEST(ProfileDiff, TheSameProfileHasNoDifference) {
    EXPECT_TRUE(diff_profiles(exported(varied_profile(4)), exported(varied_profile(4))).empty());
}

// Makes one change of each kind and expects the differences in a fixed order. The variant comes
// first, then library fields and entries, then colours, then keys ordered by layer and then key.
TEST(ProfileDiff, NamesEveryChangedPlaceWithBothSides) {
    const ProfileContent before = varied_profile(4);
    ProfileContent after = before;
    after.device_type = 3;
    after.config.codes[slot(18, 0)] = 31;  // W becomes E
    // Replaces the first step of the recorded macro on key 3, layer 1 with a delay. The difference
    // shows the whole step list on both sides.
    after.config.sequences[slot(3, 1)].put_text(0, model::delay_entry(7));
    after.config.backlight.entries[1] = {0x12, 0x34, 0x56};
    after.config.predefined_emulation.append(L"added");

    const std::vector<ProfileDifference> differences =
        diff_profiles(exported(before), exported(after));
    // The six are: the variant, the emulation library's own fields, its new entry 2, colour 1, key
    // 18 on layer 0, and key 3 on layer 1.
    ASSERT_EQ(differences.size(), 6u);
    EXPECT_EQ(differences[0],
              (ProfileDifference{Place::kVariant, {}, -1, -1, 0, "\"93TK(TCLR)\"", "\"93TK(S)\""}));
    // Appending selects the new entry: the library's cursor moved too.
    EXPECT_EQ(differences[1].place, Place::kPredefined);
    EXPECT_EQ(differences[1].entry, -1);
    EXPECT_NE(differences[1].right.find(R"("view": {"size": 9, "start": 0, "cursor": 2})"),
              std::string::npos);
    // An entry present on only one side shows an empty string for the other side.
    EXPECT_EQ(differences[2],
              (ProfileDifference{Place::kPredefined, model::PredefinedList::kEmulation, 2, -1, 0,
                                 "", R"({"name": "added"})"}));
    EXPECT_EQ(differences[3],
              (ProfileDifference{Place::kBacklight, {}, -1, -1, 1, "\"#03FE00\"", "\"#123456\""}));
    // The aggregate fields are in this order: place, list, entry, layer, key, left, right. A key
    // difference has entry -1 and sets its layer and key.
    EXPECT_EQ(differences[4],
              (ProfileDifference{Place::kKey,
                                 {},
                                 -1,
                                 0,
                                 18,
                                 R"({"kind": "single", "code": 30, "name": "W"})",
                                 R"({"kind": "single", "code": 31, "name": "E"})"}));
    EXPECT_EQ(differences[5].place, Place::kKey);
    EXPECT_EQ(differences[5].layer, 1);
    EXPECT_EQ(differences[5].key, 3);
    EXPECT_NE(differences[5].left.find(R"("steps": [{"key": "LCTRL", "press": "down"}, )"),
              std::string::npos);
    EXPECT_NE(differences[5].right.find(R"("steps": [{"delay": 7}, {"delay": 120}, )"),
              std::string::npos);
}

// Changing only a library's view size yields one difference. Its sides hold the library's own
// fields, without its entries.
TEST(ProfileDiff, ALibrarysOwnFieldsAreOneDifference) {
    ProfileContent after = varied_profile(4);
    after.config.predefined_macro.size_of_view = 6;
    const std::vector<ProfileDifference> differences =
        diff_profiles(exported(varied_profile(4)), exported(after));
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].place, Place::kPredefined);
    EXPECT_EQ(differences[0].list, model::PredefinedList::kMacro);
    EXPECT_EQ(differences[0].entry, -1);
    EXPECT_EQ(
        differences[0].right,
        R"({"play_mode": 0, "cycles": 1, "auto_interval": false, "delay_ms": 30, "view": {"size": 6, "start": 0, "cursor": 0}})");
}

}  // namespace
}  // namespace zd30::profile
