/*
 * Checks default_code against a full factory table for every device type, key and layer, and
 * checks default_kind against its code ranges. Variants without lighting or wireless functions
 * give 0 in the FN layers of those keys, and every other value comes straight from kFullVariant.
 * Out-of-range device types must behave as variant 1, and out-of-range keys or layers give 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>

#include "model/default_keymap.h"

namespace zd30::model {
namespace {

// The factory table of the variant with every function: key 1..68 ->
// {no-FN code, FN code}.
constexpr std::array<std::array<int, 2>, 69> kFullVariant{{
    {0, 0},     {1, 14},   {15, 2},   {16, 3},   {17, 4},   {18, 5},   {19, 6},   {20, 7},
    {21, 8},    {22, 9},   {23, 10},  {24, 11},  {25, 12},  {26, 13},  {27, 0},   {14, 159},
    {28, 146},  {29, 158}, {30, 128}, {31, 157}, {32, 0},   {33, 0},   {34, 176}, {35, 168},
    {36, 169},  {37, 170}, {38, 167}, {39, 174}, {40, 175}, {41, 0},   {84, 81},  {42, 0},
    {43, 126},  {44, 129}, {45, 127}, {46, 0},   {47, 171}, {48, 136}, {49, 148}, {50, 138},
    {51, 137},  {52, 139}, {53, 149}, {54, 0},   {83, 82},  {55, 0},   {56, 130}, {57, 132},
    {58, 131},  {59, 0},   {60, 172}, {61, 0},   {62, 0},   {63, 78},  {64, 79},  {65, 80},
    {66, 0},    {87, 145}, {86, 85},  {67, 152}, {68, 153}, {69, 155}, {70, 0},   {71, 0},
    {156, 156}, {74, 0},   {88, 143}, {89, 144}, {90, 142},
}};

// Keys whose FN code expected_fn keeps only on variants 1 and 4; the next set lists those kept
// only on variants 1 and 2.
const std::set<int> kLightingKeys{16, 37, 38, 39, 40, 41, 66, 68};
const std::set<int> kWirelessKeys{22, 23, 24, 25, 26};

// Key 22 holds {34, 176}, so its FN code is 0 on variant 3 and 176 on variant 2.
int expected_fn(int variant, int key) {
    const bool lighting = variant == 1 || variant == 4;
    const bool wireless = variant == 1 || variant == 2;
    if (kLightingKeys.count(key) && !lighting) return 0;
    if (kWirelessKeys.count(key) && !wireless) return 0;
    return kFullVariant[static_cast<std::size_t>(key)][1];
}

// Every DeviceType, including "none" and an out-of-range value, in every layer.
TEST(DefaultKeymap, EveryVariantEveryLayer) {
    // Types 0, 7 and -1 are all checked against variant 1.
    const std::pair<int, int> types[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 1}, {-1, 1}};
    for (const auto& [type, variant] : types) {
        for (int key = 0; key <= 68; ++key) {
            for (int layer = 0; layer < 6; ++layer) {
                // Layers 0 and 3 take the no-FN code and layers 1, 2, 4 and 5 the FN code, so the
                // six layers repeat one pair twice.
                const int expected = layer % 3 == 0 ? kFullVariant[static_cast<std::size_t>(key)][0]
                                                    : expected_fn(variant, key);
                EXPECT_EQ(default_code(type, key, layer), expected)
                    << "type " << type << " key " << key << " layer " << layer;
            }
        }
    }
}

TEST(DefaultKeymap, IndicesOutsideTheTableGiveNothing) {
    // Keys -1 and 69 and layers -1 and 6 each lie one step outside 0..68 and 0..5.
    EXPECT_EQ(default_code(1, -1, 0), 0);
    EXPECT_EQ(default_code(1, 69, 0), 0);
    EXPECT_EQ(default_code(1, 1, -1), 0);
    EXPECT_EQ(default_code(1, 1, 6), 0);
}

TEST(DefaultKind, RangesAndTheMouseOverride) {
    // The pairs pin each range's ends. 1..74 and 78..107 give 1, 75..77 give 8, 108..125 give 5
    // and 126..134 give 6. 135..198 give 7, except 157, 158 and 173, which give 6. Code 0 gives 0,
    // and 199, 204 and -3 give 1.
    const std::pair<int, int> cases[] = {
        {0, 0},   {1, 1},   {74, 1},  {75, 8},  {76, 8},  {77, 8},  {78, 1},  {107, 1},
        {108, 5}, {125, 5}, {126, 6}, {134, 6}, {135, 7}, {156, 7}, {157, 6}, {158, 6},
        {159, 7}, {172, 7}, {173, 6}, {174, 7}, {198, 7}, {199, 1}, {204, 1}, {-3, 1},
    };
    for (const auto& [code, kind] : cases) EXPECT_EQ(default_kind(code), kind) << "code " << code;
}

}  // namespace
}  // namespace zd30::model
