#include "model/default_keymap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "model/assignment.h"
#include "model/key_codes.h"

namespace zd30::model {
namespace {

// Factory codes of key rows 0..68: the no-FN code (the same on every variant)
// and the FN code (right and left FN alike) of the variant with every function.
struct DefaultRow {
    unsigned char no_fn;
    unsigned char fn;
};

// clang-format off
constexpr std::array<DefaultRow, kKeyRows> kDefaultRows{{
    {0, 0},                                                              // row 0: no key
    {1, 14},   {15, 2},   {16, 3},   {17, 4},   {18, 5},   {19, 6},      // 1-6
    {20, 7},   {21, 8},   {22, 9},   {23, 10},  {24, 11},  {25, 12},     // 7-12
    {26, 13},  {27, 0},   {14, 159},                                     // 13-15
    {28, 146}, {29, 158}, {30, 128}, {31, 157}, {32, 0},   {33, 0},      // 16-21
    {34, 176}, {35, 168}, {36, 169}, {37, 170}, {38, 167}, {39, 174},    // 22-27
    {40, 175}, {41, 0},   {84, 81},                                      // 28-30
    {42, 0},   {43, 126}, {44, 129}, {45, 127}, {46, 0},   {47, 171},    // 31-36
    {48, 136}, {49, 148}, {50, 138}, {51, 137}, {52, 139}, {53, 149},    // 37-42
    {54, 0},   {83, 82},                                                 // 43-44
    {55, 0},   {56, 130}, {57, 132}, {58, 131}, {59, 0},   {60, 172},    // 45-50
    {61, 0},   {62, 0},   {63, 78},  {64, 79},  {65, 80},  {66, 0},      // 51-56
    {87, 145}, {86, 85},                                                 // 57-58
    {67, 152}, {68, 153}, {69, 155}, {70, 0},   {71, 0},   {156, 156},   // 59-64
    {74, 0},   {88, 143}, {89, 144}, {90, 142},                          // 65-68
}};
// clang-format on

// Keys whose FN code is a lighting function: only variants 1 and 4 have them.
constexpr std::array kLightingKeys{16, 37, 38, 39, 40, 41, 66, 68};
// Keys whose FN code is a wireless function: only variants 1 and 2 have them.
constexpr std::array kWirelessKeys{22, 23, 24, 25, 26};

bool has_lighting(int variant) { return variant == 1 || variant == 4; }
bool has_wireless(int variant) { return variant == 1 || variant == 2; }

bool listed(std::span<const int> keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int fn_code(int variant, int key) {
    if (!has_lighting(variant) && listed(kLightingKeys, key)) return kCodeNone;
    if (!has_wireless(variant) && listed(kWirelessKeys, key)) return kCodeNone;
    return kDefaultRows[static_cast<std::size_t>(key)].fn;
}

// Codes of the power kind, inside the single-key range.
constexpr int kFirstPowerCode = 75;
constexpr int kLastPowerCode = 77;
// Upper bounds (exclusive) of the code ranges by default kind.
constexpr int kSingleCodesEnd = 108;
constexpr int kMultimediaCodesEnd = 126;
constexpr int kMouseCodesEnd = 135;
constexpr int kFunctionCodesEnd = 199;
// Mouse settings that lie in the function range.
constexpr std::array kMouseCodesInFunctionRange{157, 158, 173};

int kind_by_range(int code) {
    if (code == kCodeNone) return kKindNotSet;
    if (code >= kFirstPowerCode && code <= kLastPowerCode) return kKindPower;
    if (code < kSingleCodesEnd) return kKindSingle;
    if (code < kMultimediaCodesEnd) return kKindMultimedia;
    if (code < kMouseCodesEnd) return kKindMouse;
    if (code < kFunctionCodesEnd) return kKindFunction;
    return kKindSingle;
}

}  // namespace

int default_code(DeviceType type, int key_index, int layer) {
    if (!is_slot(key_index, layer)) return kCodeNone;
    if (layer_fn(layer) == kFnNone) return kDefaultRows[static_cast<std::size_t>(key_index)].no_fn;
    return fn_code(variant_branch(type), key_index);
}

int default_kind(int code) {
    if (listed(kMouseCodesInFunctionRange, code)) return kKindMouse;
    return kind_by_range(code);
}

}  // namespace zd30::model
