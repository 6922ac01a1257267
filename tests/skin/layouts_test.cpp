// The element tables of the windows: array lengths, id rules and exact rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "skin/layouts/backlight_layout.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/progress_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/layouts/window_faces.h"

namespace zd30::skin {
namespace {

// Pairs a table with the name shown by SCOPED_TRACE and the exact element count the table must
// have, so one loop can check every window.
struct NamedTable {
    const char* name;
    ElementArray elements;
    size_t length;
};

// Builds fifteen entries: the main and key settings tables for each variant 0 to 4, then the five
// dialogs that have a single layout. The third field is the length each table must have, for
// example 106 slots for every main window variant.
std::vector<NamedTable> all_tables() {
    std::vector<NamedTable> tables;
    for (int type = 0; type <= 4; ++type) {
        tables.push_back({"main", main_window_elements(type), 106});
        tables.push_back({"key settings", key_settings_elements(type), 212});
    }
    tables.push_back({"virtual keyboard", virtual_keyboard_elements(), 110});
    tables.push_back({"firmware", firmware_update_elements(), 107});
    tables.push_back({"progress", progress_elements(), 107});
    tables.push_back({"backlight", backlight_settings_elements(), 86});
    tables.push_back({"multi-select", multi_select_elements(), 74});
    return tables;
}

// Returns the first element whose id and label flag both match. The flag defaults to false, so a
// clickable element is found even when a label carries the same id, as slots 1 and 4 of the
// virtual keyboard do. A missing id throws runtime_error, which gtest reports as a failure,
// instead of dereferencing end().
const SkinElement& by_id(const ElementArray& elements, int32_t id, bool label = false) {
    const auto it = std::find_if(elements.begin(), elements.end(), [&](const SkinElement& e) {
        return e.id == id && e.label == label;
    });
    if (it == elements.end()) throw std::runtime_error("no element " + std::to_string(id));
    return *it;
}

// Ignores the label flag, so a label carrying the id also counts as present.
bool has_id(const ElementArray& elements, int32_t id) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const SkinElement& e) { return e.id == id; });
}

// Uses at(), so a missing locale throws instead of inserting an entry into the map.
std::wstring zh(const SkinElement& e) { return e.captions.at("zh-CN"); }
std::wstring en(const SkinElement& e) { return e.captions.at("en-US"); }

// Checks each edge separately so that a failure names the edge that differs.
void expect_rect(const SkinRect& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

// Checks three rules on every table. The size must be exact. Each element with a positive id must
// have a non-negative width and a positive height. Clickable ids must be unique within their
// table. Slots with an id of zero or less are skipped as empty. Labels are exempt from the
// uniqueness rule, so a label may share an id with a button or with another label.
TEST(Layouts, LengthsAndClickableIdsUnique) {
    for (const NamedTable& t : all_tables()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.elements.size(), t.length);
        std::set<int32_t> clickable;
        for (const SkinElement& e : t.elements) {
            if (e.id <= 0) continue;
            // Width may be zero, but height must be positive.
            EXPECT_GE(e.rect.right, e.rect.left);
            EXPECT_GT(e.rect.bottom, e.rect.top);
            if (!e.label) {
                // set::insert returns false in .second when the id was already inserted, which is
                // how a duplicate is caught.
                EXPECT_TRUE(clickable.insert(e.id).second) << "clickable id " << e.id << " twice";
            }
        }
    }
}

// The sort of element a name stands for.
enum class Sort { kButton, kCodeButton, kListRow, kKey, kLabel };

// Classifies an element only from its fields. A plain button has no text drawn on it and negative
// value and value2. A code button has a positive value2. A list row draws its text on the element.
// A key has a positive value. A label is anything with the label flag set. Every sort except
// kLabel also requires the element not to be a label.
bool is_sort(const SkinElement& e, Sort sort) {
    switch (sort) {
        case Sort::kButton: return !e.label && !e.text_on_element && e.value < 0 && e.value2 < 0;
        case Sort::kCodeButton: return !e.label && e.value2 > 0;
        case Sort::kListRow: return !e.label && e.text_on_element;
        case Sort::kKey: return !e.label && e.value > 0;
        case Sort::kLabel: return e.label;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

// Keys the map of tables that the next test builds.
enum class Table { kKeySettings, kVirtualKeyboard, kFirmware, kProgress, kBacklight, kMultiSelect };

struct NamedIds {
    Table table;
    IdRange ids;  // a single id is a run of one
    Sort sort;
    // The default of -1 skips the page check, which is used for every table other than key
    // settings.
    int page = -1;  // key settings: the page every id belongs to (0 common)
};

constexpr IdRange one(int32_t id) { return {id, 1}; }

// Every named id (each member of a named run) is an element of its table, of
// the sort the name says and, in the key settings window, on its page.
TEST(Layouts, NamedIdsNameElementsOfTheirTables) {
    using enum Sort;
    using enum Table;
    // Each entry names a table, an id or a run of ids, the sort the name implies, and for key
    // settings the page. Runs such as kFunctionButtonRows[0..3] are checked member by member.
    const NamedIds names[] = {
        {kKeySettings, one(kKeySettingsClose), kButton, 0},
        {kKeySettings, one(kKeySettingsDefault), kButton, 0},
        {kKeySettings, one(kKeySettingsClear), kButton, 0},
        {kKeySettings, one(kKeySettingsOk), kButton, 0},
        {kKeySettings, one(kKeySettingsCancel), kButton, 0},
        {kKeySettings, kKeySettingsTabs, kButton, 0},
        {kKeySettings, one(kSingleModeRadio), kButton, 1},
        {kKeySettings, one(kComboModeRadio), kButton, 1},
        {kKeySettings, one(kSingleModeLabel), kLabel, 1},
        {kKeySettings, one(kComboModeLabel), kLabel, 1},
        {kKeySettings, one(kSinglePromptField), kButton, 1},
        {kKeySettings, one(kSingleCapture), kButton, 1},
        {kKeySettings, one(kSingleCaptureLabel), kLabel, 1},
        {kKeySettings, one(kSingleCaptureStopLabel), kLabel, 1},
        {kKeySettings, one(kSingleKeyLabel), kLabel, 1},
        {kKeySettings, one(kSingleVirtualKeyboard), kButton, 1},
        {kKeySettings, one(kComboNew), kButton, 1},
        {kKeySettings, one(kComboDelete), kButton, 1},
        {kKeySettings, one(kComboRecord), kButton, 1},
        {kKeySettings, one(kComboRecordLabel), kLabel, 1},
        {kKeySettings, one(kComboRecordStopLabel), kLabel, 1},
        {kKeySettings, one(kComboVirtualKeyboard), kButton, 1},
        {kKeySettings, kComboLibraryRows, kListRow, 1},
        {kKeySettings, kComboSequenceRows, kListRow, 1},
        {kKeySettings, one(kMacroPlayModeTimes), kButton, 2},
        {kKeySettings, one(kMacroPlayModeHold), kButton, 2},
        {kKeySettings, one(kMacroPlayModeToggle), kButton, 2},
        {kKeySettings, one(kMacroAutoDelay), kButton, 2},
        {kKeySettings, one(kMacroRecordDelay), kButton, 2},
        {kKeySettings, one(kMacroNew), kButton, 2},
        {kKeySettings, one(kMacroDelete), kButton, 2},
        {kKeySettings, one(kMacroRecord), kButton, 2},
        {kKeySettings, one(kMacroRecordLabel), kLabel, 2},
        {kKeySettings, one(kMacroRecordStopLabel), kLabel, 2},
        {kKeySettings, kMacroLibraryRows, kListRow, 2},
        {kKeySettings, kMacroSequenceRows, kListRow, 2},
        {kKeySettings, one(kEmulateDelayField), kButton, 3},
        {kKeySettings, one(kEmulateRecord), kButton, 3},
        {kKeySettings, one(kEmulateRecordLabel), kLabel, 3},
        {kKeySettings, one(kEmulateRecordStopLabel), kLabel, 3},
        {kKeySettings, one(kEmulateNew), kButton, 3},
        {kKeySettings, one(kEmulateDelete), kButton, 3},
        {kKeySettings, kEmulateLibraryRows, kListRow, 3},
        {kKeySettings, kEmulateSequenceRows, kListRow, 3},
        {kKeySettings, kMultimediaButtons, kCodeButton, 4},
        {kKeySettings, kMouseButtons, kCodeButton, 5},
        {kKeySettings, kFunctionButtonRows[0], kCodeButton, 6},
        {kKeySettings, kFunctionButtonRows[1], kCodeButton, 6},
        {kKeySettings, kFunctionButtonRows[2], kCodeButton, 6},
        {kKeySettings, kFunctionButtonRows[3], kCodeButton, 6},
        {kKeySettings, kPowerButtons, kCodeButton, 7},
        {kVirtualKeyboard, one(kVirtualKeyboardOk), kButton},
        {kVirtualKeyboard, one(kVirtualKeyboardCancel), kButton},
        {kVirtualKeyboard, one(kVirtualKeyboardTitle), kLabel},
        {kVirtualKeyboard, kVirtualKeyboardKeys, kKey},
        {kFirmware, one(kFirmwareClose), kButton},
        {kFirmware, one(kFirmwareGetVersion), kButton},
        {kFirmware, one(kFirmwareOpen), kButton},
        {kFirmware, one(kFirmwareUpdate), kButton},
        {kFirmware, one(kFirmwareCancel), kButton},
        {kProgress, one(kProgressClose), kButton},
        {kProgress, one(kProgressCancel), kButton},
        {kBacklight, one(kBacklightClose), kButton},
        {kBacklight, one(kBacklightRead), kButton},
        {kBacklight, one(kBacklightDefault), kButton},
        {kBacklight, one(kBacklightWrite), kButton},
        {kBacklight, one(kBacklightCancel), kButton},
        {kBacklight, one(kBacklightOk), kButton},
        {kBacklight, one(kBacklightSetAll), kButton},
        {kBacklight, one(kBacklightMultiKey), kButton},
        {kBacklight, one(kBacklightTitle), kLabel},
        {kBacklight, kBacklightKeys, kKey},
        {kMultiSelect, one(kMultiSelectClose), kButton},
        {kMultiSelect, one(kMultiSelectSetColour), kButton},
        {kMultiSelect, one(kMultiSelectTitle), kLabel},
        {kMultiSelect, kBacklightKeys, kKey},
    };
    // Variant 1 offers every button of the Function page.
    const std::map<Table, ElementArray> tables{
        {kKeySettings, key_settings_elements(1)},
        {kVirtualKeyboard, virtual_keyboard_elements()},
        {kFirmware, firmware_update_elements()},
        {kProgress, progress_elements()},
        {kBacklight, backlight_settings_elements()},
        {kMultiSelect, multi_select_elements()},
    };
    // For every id of every run, it is enough that some element has that id and the right sort.
    // This lets a button and a label share an id without the label spoiling the check.
    for (const NamedIds& named : names) {
        const ElementArray& elements = tables.at(named.table);
        for (int k = 0; k < named.ids.count; ++k) {
            const int32_t id = named.ids.at(k);
            SCOPED_TRACE(testing::Message()
                         << "table " << static_cast<int>(named.table) << ", id " << id);
            EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [&](const SkinElement& e) {
                return e.id == id && is_sort(e, named.sort);
            }));
            // The page is checked only for entries that give one, which means key settings
            // entries.
            if (named.page >= 0) {
                EXPECT_EQ(key_settings_page_of(id), named.page);
            }
        }
    }
}

// Slot numbers are fixed across variants. An element a variant lacks leaves its slot with id -1,
// so every variant can be read by the same slot numbers.
TEST(MainWindowLayout, ButtonsKeysAndLabelsByVariant) {
    const ElementArray v1 = main_window_elements(1);
    const ElementArray v3 = main_window_elements(3);
    // Slot 0: the language switch, its rectangle depends on the variant.
    EXPECT_EQ(v1[0].id, 85);
    // The same slot 0 has a different rectangle on variant 3 than on variant 1.
    expect_rect(v1[0].rect, 880, 92, 1007, 128);
    expect_rect(v3[0].rect, 773, 92, 864, 128);
    // No backlight on variants 2 and 3: slots 9 and 90 stay empty.
    EXPECT_EQ(v1[9].id, 94);
    EXPECT_EQ(v3[9].id, -1);
    EXPECT_EQ(v1[90].id, 74);
    EXPECT_EQ(main_window_elements(2)[90].id, -1);
    EXPECT_EQ(v3[10].id, 95);
    expect_rect(v3[10].rect, 460, 92, 550, 128);
    expect_rect(v1[10].rect, 564, 92, 654, 128);
    expect_rect(v3[92].rect, 667, 101, 758, 130);
    // Keys: slot 15 + key index, id 99 + key index, value = key index.
    EXPECT_EQ(v1[16].id, 100);
    EXPECT_EQ(v1[16].value, 1);
    EXPECT_EQ(en(v1[16]), L"Esc");
    EXPECT_EQ(zh(v1[16]), L"Esc");
    expect_rect(v1[16].rect, 229, 200, 274, 247);
    // Slot 83 is key index 68 (83 − 15), so its id is 99 + 68 = 167.
    EXPECT_EQ(v1[83].id, 167);
    EXPECT_EQ(en(v1[83]), L"Right");
    expect_rect(v1[83].rect, 881, 379, 924, 423);
    EXPECT_FALSE(v1[83].label);
    // Labels.
    EXPECT_TRUE(v1[84].label);
    EXPECT_EQ(zh(v1[84]), L"English");
    EXPECT_EQ(en(v1[84]), L"简体中文");
    EXPECT_EQ(v1[93].id, 77);
    EXPECT_EQ(v1[93].checked_text_colour, 0x00FF00);
    EXPECT_EQ(v1[93].text_colour, 0xC8C8C8);
    EXPECT_EQ(v1[98].id, 55);
    EXPECT_EQ(v1[98].text_format, kTextLeft);
    EXPECT_EQ(zh(v1[98]), L"组合键");
    EXPECT_EQ(v1[104].id, 61);
    EXPECT_EQ(en(v1[104]), L"Power");
    // The last slot: the heat map toggle, with its caption drawn on it.
    EXPECT_EQ(v1[105].id, kMainHeatMapId);
    EXPECT_EQ(zh(v1[105]), L"热力图");
    EXPECT_EQ(en(v1[105]), L"Heat map");
    // Nothing is checked; only the toggle shows text on an element.
    for (const SkinElement& e : v1) {
        EXPECT_FALSE(e.checked);
        EXPECT_EQ(e.text_on_element, e.id == kMainHeatMapId);
        EXPECT_TRUE(e.text_visible);
    }
}

// Variant 1 is used because it offers every button of the Function page.
TEST(KeySettingsLayout, CommonOrderAndPages) {
    const ElementArray e = key_settings_elements(1);
    std::vector<int32_t> common{kKeySettingsDefault, kKeySettingsClear, kKeySettingsOk,
                                kKeySettingsCancel};
    for (int p = 0; p < kKeySettingsTabs.count; ++p) common.push_back(kKeySettingsTabs.at(p));
    common.insert(common.end(),
                  {kKeySettingsClose, 40, 37, 41, 38, 39, 30, 31, 32, 33, 34, 35, 36});
    // Compares the first common.size() slots in order: the four buttons, each tab, the close
    // button, then the ids 40 to 36 in the listed order.
    for (size_t i = 0; i < common.size(); ++i) EXPECT_EQ(e[i].id, common[i]) << "slot " << i;
    EXPECT_EQ(e[24].id, kSingleModeRadio);  // page 1 follows
    expect_rect(by_id(e, kKeySettingsTabs.at(6)).rect, 486, 48, 563, 80);
    // The third argument selects the label with id 30, not a clickable element with that id.
    EXPECT_EQ(en(by_id(e, 30, true)), L"Single/Combo");
    // Label 36 has the same left, right and bottom as tab 6 (486, 563, 80) but starts 8 px lower,
    // at 56 instead of 48.
    expect_rect(by_id(e, 36, true).rect, 486, 56, 563, 80);
    // Pages follow in order: ids never go back to a lower page.
    int last_page = 0;
    for (const SkinElement& el : e) {
        if (el.id <= 0) continue;
        const int page = key_settings_page_of(el.id);
        if (page == 0) continue;
        EXPECT_GE(page, last_page) << el.id;
        last_page = page;
    }
    // List rows.
    const SkinElement& row = by_id(e, kMacroLibraryRows.at(5));
    expect_rect(row.rect, 37, 184, 178, 197);
    EXPECT_TRUE(row.text_on_element);
    EXPECT_EQ(row.font_size, 11);
    EXPECT_EQ(by_id(e, kComboSequenceRows.at(1)).text_format, kTextCenter);
    expect_rect(by_id(e, kComboLibraryRows.at(5)).rect, 214, 216, 355, 231);
    // Hidden "Stop Rec" labels, the tip's format, the two labels sharing 262.
    const SkinElement& stop = by_id(e, kMacroRecordStopLabel, true);
    EXPECT_FALSE(stop.text_visible);
    EXPECT_EQ(stop.text_colour, 0x00FF00);
    // The tip's text_format is compared as a raw number.
    EXPECT_EQ(by_id(e, 269, true).text_format, 4);
    // Ids 262 and 351 each occur exactly twice. The uniqueness test allows this only because at
    // most one element of each pair is clickable.
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const SkinElement& x) { return x.id == 262; }),
              2);
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const SkinElement& x) { return x.id == 351; }),
              2);
}

// Each code button carries its code in value2. The rectangles give the button's place on its page.
TEST(KeySettingsLayout, CodeButtonsCarryCodesAndTips) {
    const ElementArray e = key_settings_elements(1);
    struct Case {
        int32_t id;
        int code;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {kMultimediaButtons.at(0), 115, 46, 152, 81, 188},
        {kMultimediaButtons.at(17), 117, 496, 235, 531, 272},
        {kMouseButtons.at(9), 199, 37, 267, 140, 283},
        {kMouseButtons.at(12), 173, 154, 148, 258, 164},
        {kFunctionButtonRows[0].at(0), 170, 36, 112, 72, 148},
        {kFunctionButtonRows[3].at(6), 176, 354, 265, 390, 301},
        {kPowerButtons.at(2), 77, 340, 160, 420, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SkinElement& b = by_id(e, c.id);
        EXPECT_EQ(b.value2, c.code);
        expect_rect(b.rect, c.left, c.top, c.right, c.bottom);
    }
    // Tips are per-locale maps read with at(), like captions.
    const SkinElement& media_select = by_id(e, kMultimediaButtons.at(0));
    EXPECT_EQ(media_select.tips.at("zh-CN"), L"播放器");
    EXPECT_EQ(media_select.tips.at("en-US"), L"Media Select");
    EXPECT_EQ(by_id(e, kFunctionButtonRows[1].at(1)).tips.at("en-US"),
              L"Left FN key,Key's 3 level must be set to LFN");
    EXPECT_EQ(by_id(e, kPowerButtons.at(0)).tips.at("en-US"), L"WakeUp");
    // The mouse labels carry the mouse table's captions over their buttons.
    const SkinElement& double_click = by_id(e, 561, true);
    EXPECT_EQ(en(double_click), L"Left Double Click");
    EXPECT_EQ(zh(double_click), L"左键双击");
    expect_rect(double_click.rect, 37, 267, 140, 283);
    EXPECT_EQ(en(by_id(e, 751, true)), L"Wake");
}

// Variant 1 has every function button. Variant 3 has exactly those not listed in missing_on_3.
TEST(KeySettingsLayout, FunctionButtonsFollowTheVariant) {
    const std::set<int32_t> missing_on_3{601, 602, 603, 604, 606, 607, 609, 618, 620,
                                         621, 622, 630, 631, 632, 633, 634, 635, 636};
    const ElementArray v1 = key_settings_elements(1);
    const ElementArray v3 = key_settings_elements(3);
    for (const IdRange& row : kFunctionButtonRows) {
        for (int k = 0; k < row.count; ++k) {
            const int32_t id = row.at(k);
            EXPECT_TRUE(has_id(v1, id)) << id;
            EXPECT_EQ(has_id(v3, id), !missing_on_3.count(id)) << id;
        }
    }
    // Absent buttons leave their slot empty: later elements keep their slots.
    const auto slot_of = [](const ElementArray& e, int32_t id) {
        return std::find_if(e.begin(), e.end(), [&](const SkinElement& x) { return x.id == id; }) -
               e.begin();
    };
    EXPECT_EQ(slot_of(v1, kPowerButtons.at(2)), slot_of(v3, kPowerButtons.at(2)));
    // Variant 2 lacks the lighting functions, keeps the wireless ones.
    const ElementArray v2 = key_settings_elements(2);
    EXPECT_TRUE(has_id(v2, kFunctionButtonRows[0].at(0)));
    EXPECT_FALSE(has_id(v2, kFunctionButtonRows[3].at(0)));
}

// Slot 0 is empty, slot 1 is the OK button and slot 4 is a label reusing the OK id. by_id with its
// default flag finds slot 1.
TEST(VirtualKeyboardLayout, KeysInCodeOrder) {
    const ElementArray e = virtual_keyboard_elements();
    EXPECT_EQ(e[0].id, -1);
    EXPECT_EQ(e[1].id, kVirtualKeyboardOk);
    EXPECT_FALSE(e[1].label);
    EXPECT_EQ(e[3].id, kVirtualKeyboardTitle);
    EXPECT_EQ(e[3].font_size, 17);
    EXPECT_EQ(en(e[3]), L"Virtual Keyboard");
    EXPECT_EQ(e[4].id, kVirtualKeyboardOk);
    EXPECT_TRUE(e[4].label);
    // Key n in slot 6 + n; the keys fill the array to its end.
    ASSERT_EQ(e.size(),
              static_cast<size_t>(kVirtualKeyboardFirstKeySlot + kVirtualKeyboardKeys.count));
    std::vector<int> codes;
    for (int n = 0; n < kVirtualKeyboardKeys.count; ++n) {
        const SkinElement& key = e[static_cast<size_t>(kVirtualKeyboardFirstKeySlot + n)];
        EXPECT_EQ(key.id, kVirtualKeyboardKeys.at(n));
        codes.push_back(key.value);
    }
    // The expected codes are 1 to 74 and then 78 to 107, 74 + 30 = 104 codes in all; codes 75, 76
    // and 77 have no key.
    std::vector<int> expected;
    for (int c = 1; c <= 74; ++c) expected.push_back(c);
    for (int c = 78; c <= 107; ++c) expected.push_back(c);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(en(e[6]), L"Esc");
    expect_rect(e[6].rect, 30, 65, 63, 98);
    EXPECT_EQ(en(e[109]), L"KPEnter");
    expect_rect(e[109].rect, 870, 215, 904, 285);
    // Key index 41 is below 74, so its code is 41 + 1 = 42.
    const SkinElement& caps = by_id(e, kVirtualKeyboardKeys.at(41));  // code 42
    EXPECT_EQ(en(caps), L"Caps Lock");
    expect_rect(caps.rect, 30, 179, 93, 211);
}

// In the backlight table, key n sits in slot 16 + n and carries value n + 1. Key 67 is in slot 83
// with value 68, and slot 84 is empty. In the multi-select table, the same keys start at slot 4
// with the same rectangles, so key 67 lands in slot 71 and slot 72 is empty.
TEST(BacklightLayouts, KeysCommandsAndTitles) {
    const ElementArray b = backlight_settings_elements();
    EXPECT_EQ(b[0].id, kBacklightClose);
    expect_rect(b[0].rect, 818, 12, 838, 32);
    EXPECT_EQ(b[7].id, kBacklightMultiKey);
    EXPECT_EQ(en(b[7]), L"MultiKey");
    EXPECT_EQ(b[7].tips.at("zh-CN"), L"tip");
    EXPECT_TRUE(b[8].label);
    EXPECT_EQ(en(b[8]), L"BackLight Settings");
    EXPECT_EQ(en(b[15]), L"Multi Key");
    EXPECT_EQ(b[16].id, kBacklightKeys.at(0));
    EXPECT_EQ(b[16].value, 1);
    expect_rect(b[16].rect, 84, 139, 124, 179);
    EXPECT_EQ(b[83].id, kBacklightKeys.at(67));
    EXPECT_EQ(b[83].value, 68);
    EXPECT_EQ(en(b[83]), L"Right");
    expect_rect(b[83].rect, 737, 317, 777, 360);
    // Index 61 in slot 77 is the space bar, 262 px wide.
    expect_rect(b[16 + 61].rect, 254, 317, 516, 360);  // key 62, the space bar
    expect_rect(b[16 + 42].rect, 645, 227, 733, 268);  // key 43, Enter
    EXPECT_EQ(b[84].id, -1);

    const ElementArray m = multi_select_elements();
    expect_rect(m[0].rect, 815, 9, 848, 45);
    EXPECT_EQ(en(m[1]), L"Set Color");
    EXPECT_EQ(zh(m[2]), L"多键设置面板");
    EXPECT_EQ(m[4].id, kBacklightKeys.at(0));
    expect_rect(m[4].rect, 84, 139, 124, 179);
    EXPECT_EQ(m[71].id, kBacklightKeys.at(67));
    EXPECT_EQ(m[72].id, -1);
    // Index 0 and index 69 both give a rectangle of -1 on every side. The key values in these
    // tables run from 1 to 68.
    expect_rect(backlight_key_rect(0), -1, -1, -1, -1);
    expect_rect(backlight_key_rect(69), -1, -1, -1, -1);
}

TEST(DialogLayouts, ProgressAndFirmwareRows) {
    const ElementArray p = progress_elements();
    EXPECT_EQ(p[0].id, kProgressClose);
    EXPECT_EQ(zh(p[0]), L"");
    EXPECT_EQ(zh(p[2]), L"正在读写键盘，请勿插拔！");
    EXPECT_TRUE(p[2].label);
    expect_rect(p[4].rect, 237, 209, 327, 235);
    // Slot 5 is the first empty slot of the progress table.
    EXPECT_EQ(p[5].id, -1);

    const ElementArray f = firmware_update_elements();
    EXPECT_EQ(f[1].id, kFirmwareGetVersion);
    EXPECT_EQ(en(f[1]), L"Default");
    EXPECT_FALSE(f[1].label);
    EXPECT_EQ(en(f[7]), L"Get Version");
    expect_rect(f[7].rect, 220, 76, 333, 100);
    EXPECT_EQ(zh(f[5]), L"载入文件：");
    // Slot 11 is the first empty slot of the firmware table.
    EXPECT_EQ(f[11].id, -1);
}

// Types 0, 1 and 7 share the same main-window faces. On the Function page (page 6) only the normal
// face varies with the type, while hover and checked stay at 123 and 124.
TEST(WindowFaces, IdsByWindowAndVariant) {
    struct Case {
        int type;
        int normal, hover, checked, function_normal;
    };
    const Case cases[] = {{0, 101, 102, 103, 122}, {1, 101, 102, 103, 122},
                          {2, 146, 147, 145, 151}, {3, 149, 150, 148, 152},
                          {4, 155, 156, 154, 153}, {7, 101, 102, 103, 122}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const FaceIds main = main_window_faces(c.type);
        EXPECT_EQ(main.normal, c.normal);
        EXPECT_EQ(main.hover, c.hover);
        EXPECT_EQ(main.checked, c.checked);
        const FaceIds function = key_settings_page_faces(6, c.type);
        EXPECT_EQ(function.normal, c.function_normal);
        EXPECT_EQ(function.hover, 123);
        EXPECT_EQ(function.checked, 124);
    }
    EXPECT_EQ(key_settings_page_faces(1, 3).normal, 107);
    EXPECT_EQ(key_settings_page_faces(5, 3).checked, 121);
    EXPECT_EQ(key_settings_page_faces(7, 3).normal, 125);
    // Page 8 has no faces, so normal is -1.
    EXPECT_EQ(key_settings_page_faces(8, 1).normal, -1);
    // The colour key of each window is compared as a raw value.
    EXPECT_EQ(colour_key(SkinWindow::kMain), 0xFF0000);
    EXPECT_EQ(colour_key(SkinWindow::kProgress), 0x0000FF);
    EXPECT_EQ(colour_key(SkinWindow::kMultiSelect), 0xFF0301);
}

}  // namespace
}  // namespace zd30::skin
