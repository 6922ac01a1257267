/*
 * Checks the tables from build_key_tables: a forward table from ExtendedVk to KeyCode, its
 * reverse, the name map from ExtendedVk to display text, and the kind names in Chinese and
 * English. The pair list and a sweep over all kExtendedVkCount values fix which codes exist and
 * how they round-trip. The name map tests pin its size, its runs, its exact spellings and its
 * three case-only pairs.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cwctype>
#include <set>
#include <string>

#include "model/key_tables.h"

namespace zd30::model {
namespace {

// Built once, on first use, and shared by every test in this file.
const KeyTables& tables() {
    static const KeyTables built = build_key_tables();
    return built;
}

struct Pair {
    int code;
    int vk;
};

// Every single pair and both ends of every range of the code numbering.
constexpr Pair kPairs[] = {
    {1, 0x1B},    {2, 0x70},    {13, 0x7B},   {14, 0xC0},   {15, 0x31},   {23, 0x39},
    {24, 0x30},   {25, 0xBD},   {26, 0xBB},   {27, 0x08},   {28, 0x09},   {29, 0x51},
    {30, 0x57},   {31, 0x45},   {32, 0x52},   {33, 0x54},   {34, 0x59},   {35, 0x55},
    {36, 0x49},   {37, 0x4F},   {38, 0x50},   {39, 0xDB},   {40, 0xDD},   {41, 0xDC},
    {42, 0x14},   {43, 0x41},   {44, 0x53},   {45, 0x44},   {46, 0x46},   {48, 0x48},
    {49, 0x4A},   {51, 0x4C},   {52, 0xBA},   {53, 0xDE},   {54, 0x0D},   {55, 0xA0},
    {56, 0x5A},   {57, 0x58},   {58, 0x43},   {59, 0x56},   {60, 0x42},   {61, 0x4E},
    {62, 0x4D},   {63, 0xBC},   {64, 0xBE},   {65, 0xBF},   {66, 0xA1},   {67, 0xA2},
    {68, 0x5B},   {69, 0xA4},   {70, 0x20},   {71, 0xA5},   {72, 0x5C},   {73, 0x5D},
    {74, 0xA3},   {75, 0x14B},  {76, 0x14C},  {78, 0x2C},   {79, 0x91},   {80, 0x13},
    {81, 0x2D},   {82, 0x24},   {83, 0x21},   {84, 0x2E},   {85, 0x23},   {86, 0x22},
    {87, 0x26},   {88, 0x25},   {89, 0x28},   {90, 0x27},   {91, 0x90},   {92, 0x6F},
    {93, 0x6A},   {94, 0x67},   {96, 0x69},   {97, 0x64},   {99, 0x66},   {100, 0x61},
    {102, 0x63},  {103, 0x60},  {104, 0x6E},  {105, 0x6D},  {106, 0x6B},  {107, 0x10D},
    {108, 0x16C}, {126, 0x17E}, {135, 0x187}, {156, 0x19C}, {166, 0x1A6}, {176, 0x1B0},
    {180, 0x1B4}, {181, 0x1B5}, {199, 0x1C7}, {204, 0xE2},
};

// Each pair must hold both ways: to_key_code takes the vk to the code, and to_extended_vk takes
// the code back to the vk.
TEST(TranslationTables, PairsTranslateBothWays) {
    for (const Pair& pair : kPairs) {
        EXPECT_EQ(to_key_code(tables(), pair.vk), pair.code) << "vk " << pair.vk;
        EXPECT_EQ(to_extended_vk(tables(), pair.code), pair.vk) << "code " << pair.code;
    }
}

// Codes 1..176, 180, 181, 199 and 204 each have one ExtendedVk, and 77 has a
// second one (0x3E7); nothing else is mapped.
TEST(TranslationTables, ExactlyTheValidCodesAreMapped) {
    std::set<int> codes;
    int mapped = 0;
    // Sweeps every ExtendedVk; a code of 0 means the vk is unmapped.
    for (int vk = 0; vk < kExtendedVkCount; ++vk) {
        const int code = to_key_code(tables(), vk);
        if (code == 0) continue;
        ++mapped;
        codes.insert(code);
        // Code 77 has two vks, and the reverse table returns only one of them; for every other
        // code the reverse lookup must lead back to this vk.
        EXPECT_TRUE(to_extended_vk(tables(), code) == vk || code == 77) << "vk " << vk;
    }
    // 181 mapped vks give 180 distinct codes because 77 is counted twice: codes 1..176 plus 180,
    // 181, 199 and 204 make 176 + 4 = 180, and the largest is 204.
    EXPECT_EQ(mapped, 181);
    EXPECT_EQ(codes.size(), 180u);
    EXPECT_EQ(*codes.rbegin(), 204);
    for (int code = 1; code <= 176; ++code) EXPECT_EQ(codes.count(code), 1u) << code;
}

TEST(TranslationTables, LastWriterWinsInTheReverseTable) {
    // The expectations match a reverse table filled in ascending vk order, where later writes are
    // kept. Every unmapped vk writes code 0, the last of them being 1023. For code 77, 0x3E7
    // outlasts 0x14D.
    EXPECT_EQ(to_extended_vk(tables(), 0), 1023);
    EXPECT_EQ(to_extended_vk(tables(), 77), 0x3E7);
    EXPECT_EQ(to_key_code(tables(), 0x14D), 77);
    EXPECT_EQ(to_key_code(tables(), 0x3E7), 77);
}

TEST(TranslationTables, ValuesOutsideTheTablesAreSafe) {
    // Out-of-range input gives 0 from to_key_code and -1 from to_extended_vk; 1024 is already
    // outside both.
    EXPECT_EQ(to_key_code(tables(), -1), 0);
    EXPECT_EQ(to_key_code(tables(), 1024), 0);
    EXPECT_EQ(to_key_code(tables(), 0x11), 0);  // Left CTRL has no KeyCode
    EXPECT_EQ(to_extended_vk(tables(), -5), -1);
    EXPECT_EQ(to_extended_vk(tables(), 1024), -1);
    EXPECT_EQ(to_extended_vk(tables(), 5000), -1);
}

// True only for two different texts of equal length that match character by character after
// towlower, which follows the current LC_CTYPE locale.
bool differ_only_in_case(const std::wstring& a, const std::wstring& b) {
    if (a == b || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

TEST(NameMap, HoldsTheFullSetWithItsThreeCaseOnlyPairs) {
    const NameMap& names = tables().names;
    // The double loop takes each unordered pair once with the lower vk first, so a pair is stored
    // as (lower-vk text, higher-vk text), such as ("CLEAR", "Clear") from 0x0C and 0xFE.
    EXPECT_EQ(names.size(), 253u);
    std::set<std::pair<std::wstring, std::wstring>> case_pairs;
    for (const auto& [vk_a, a] : names) {
        for (const auto& [vk_b, b] : names) {
            if (vk_a < vk_b && differ_only_in_case(a, b)) case_pairs.insert({a, b});
        }
    }
    const std::set<std::pair<std::wstring, std::wstring>> expected{
        {L"CLEAR", L"Clear"},
        {L"Next Track", L"Next track"},
        {L"Previous Track", L"Previous track"}};
    EXPECT_EQ(case_pairs, expected);
}

TEST(NameMap, RunsContinueTheirPattern) {
    const NameMap& names = tables().names;
    // The runs are digits from 0x30, bracketed digits from 0x60, letters from 0x41, and F1..F24 at
    // 0x70..0x87, so 0x88 must be absent.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(names.at(0x30 + i), std::to_wstring(i));
        EXPECT_EQ(names.at(0x60 + i), L"(" + std::to_wstring(i) + L")");
    }
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(names.at(0x41 + i), std::wstring(1, static_cast<wchar_t>(L'A' + i)));
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(names.at(0x6F + i), L"F" + std::to_wstring(i));
    for (int vk = 0x1A0; vk <= 0x1A5; ++vk) EXPECT_EQ(names.at(vk), L"Reserved");
    // 0x1A8..0x1AA hold BTD1..BTD3.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(names.at(0x1A7 + i), L"BTD" + std::to_wstring(i));
    EXPECT_EQ(names.count(0x88), 0u);  // the F-key run ends at F24
    EXPECT_EQ(names.count(0x3A), 0u);
}

TEST(NameMap, TextsAreExactIncludingOddSpellings) {
    const std::pair<int, std::wstring> cases[] = {
        {0x01, L"Left mouse button"},
        {0x0C, L"CLEAR"},
        {0x11, L"Left CTRL"},
        {0x1F, L"IME mode change request"},
        {0x5F, L"Sleep"},
        {0xAC, L"Browser Start and Home"},
        {0xDC, L"\\"},
        {0xDF, L"Used for miscellaneous characters; it can vary by keyboard."},
        {0xE2, L"<>|"},
        {0xE6, L"OEM specific"},
        {0xFE, L"Clear"},
        {0x10D, L"(Enter)"},
        {0x14C, L"Sleep"},
        {0x171, L"VolumeUp"},
        {0x17D, L"WWW Favorities"},
        {0x186, L"Mouse Wheel Dn"},
        {0x198, L"Ctrl&Caps Exchange"},
        {0x19A, L"Fn Lock"},
        {0x1A7, L"Wire&Wireless Exchange"},
        {0x1B0, L"Query power"},
        {0x1B5, L"BTD5"},
        {0x1C7, L"Left Double Click"},
    };
    // Texts are compared exactly, odd spellings included.
    for (const auto& [vk, name] : cases) EXPECT_EQ(tables().names.at(vk), name) << "vk " << vk;
    // The 0xE7 text is long, so only its start and end are checked.
    const std::wstring& packet = tables().names.at(0xE7);
    EXPECT_TRUE(
        packet.starts_with(L"Used to pass Unicode characters as if they were keystrokes. "));
    EXPECT_TRUE(packet.ends_with(L"see Remark in KEYBDINPUT, SendInput, WM_KEYDOWN, and WM_KEYUP"));
}

// A valid code without a name would show as "-- --" and could never be read
// back from a sequence text; 77 is the one code whose reverse entry has none.
TEST(NameMap, EveryValidCodeButSeventySevenHasAName) {
    for (int code = 1; code <= 204; ++code) {
        // This is the same set of codes that ExactlyTheValidCodesAreMapped expects.
        const bool valid = code <= 176 || code == 180 || code == 181 || code == 199 || code == 204;
        if (!valid || code == 77) continue;
        // The name is looked up through the reverse vk, so a code whose reverse vk is unnamed
        // fails here.
        EXPECT_EQ(tables().names.count(to_extended_vk(tables(), code)), 1u) << "code " << code;
    }
}

TEST(KindNames, BothLanguages) {
    // The kind number is the index in both arrays, matching kind_name.
    const KindNames zh{L"未设置",   L"单键",   L"组合键", L"宏键",  L"模拟击键",
                       L"多媒体键", L"鼠标键", L"操控键", L"电源键"};
    const KindNames en{L"Not set",    L"Single", L"Combo",    L"Macro", L"Emulation",
                       L"Multimedia", L"Mouse",  L"Function", L"Power"};
    EXPECT_EQ(tables().kind_names_zh, zh);
    EXPECT_EQ(tables().kind_names_en, en);
}

}  // namespace
}  // namespace zd30::model
