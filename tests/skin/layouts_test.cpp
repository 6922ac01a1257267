// The element tables of the windows: array lengths, id rules and exact rows.

#include <gtest/gtest.h>

#include <algorithm>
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

struct NamedTable {
    const char* name;
    ElementArray elements;
    size_t length;
};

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

const SkinElement& by_id(const ElementArray& elements, int32_t id, bool label = false) {
    const auto it = std::find_if(elements.begin(), elements.end(), [&](const SkinElement& e) {
        return e.id == id && e.label == label;
    });
    if (it == elements.end()) throw std::runtime_error("no element " + std::to_string(id));
    return *it;
}

bool has_id(const ElementArray& elements, int32_t id) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const SkinElement& e) { return e.id == id; });
}

std::wstring zh(const SkinElement& e) { return e.captions.at("zh-CN"); }
std::wstring en(const SkinElement& e) { return e.captions.at("en-US"); }

void expect_rect(const SkinRect& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

TEST(Layouts, LengthsAndClickableIdsUnique) {
    for (const NamedTable& t : all_tables()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.elements.size(), t.length);
        std::set<int32_t> clickable;
        for (const SkinElement& e : t.elements) {
            if (e.id <= 0) continue;
            EXPECT_GE(e.rect.right, e.rect.left);
            EXPECT_GT(e.rect.bottom, e.rect.top);
            if (!e.label) {
                EXPECT_TRUE(clickable.insert(e.id).second) << "clickable id " << e.id << " twice";
            }
        }
    }
}

TEST(MainWindowLayout, ButtonsKeysAndLabelsByVariant) {
    const ElementArray v1 = main_window_elements(1);
    const ElementArray v3 = main_window_elements(3);
    // Slot 0: the language switch, its rectangle depends on the variant.
    EXPECT_EQ(v1[0].id, 85);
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
    EXPECT_EQ(v1[105].id, -1);
    // Nothing is checked or set to show text on an element.
    for (const SkinElement& e : v1) {
        EXPECT_FALSE(e.checked);
        EXPECT_FALSE(e.text_on_element);
        EXPECT_TRUE(e.text_visible);
    }
}

TEST(KeySettingsLayout, CommonOrderAndPages) {
    const ElementArray e = key_settings_elements(1);
    const std::vector<int32_t> common{87, 86, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,
                                      40, 37, 41, 38, 39, 30, 31, 32, 33, 34, 35, 36};
    for (size_t i = 0; i < common.size(); ++i) EXPECT_EQ(e[i].id, common[i]) << "slot " << i;
    EXPECT_EQ(e[24].id, 101);  // page 1 follows
    expect_rect(by_id(e, 96).rect, 486, 48, 563, 80);
    EXPECT_EQ(en(by_id(e, 30, true)), L"Single/Com");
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
    const SkinElement& row = by_id(e, 226);
    expect_rect(row.rect, 37, 184, 178, 197);
    EXPECT_TRUE(row.text_on_element);
    EXPECT_EQ(row.font_size, 11);
    EXPECT_EQ(by_id(e, 142).text_format, kTextCenter);
    expect_rect(by_id(e, 126).rect, 214, 216, 355, 231);
    // Hidden "Stop Rec" labels, the tip's format, the two labels sharing 262.
    const SkinElement& stop = by_id(e, 268, true);
    EXPECT_FALSE(stop.text_visible);
    EXPECT_EQ(stop.text_colour, 0x00FF00);
    EXPECT_EQ(by_id(e, 269, true).text_format, 4);
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const SkinElement& x) { return x.id == 262; }),
              2);
    EXPECT_EQ(std::count_if(e.begin(), e.end(), [](const SkinElement& x) { return x.id == 351; }),
              2);
}

TEST(KeySettingsLayout, CodeButtonsCarryCodesAndTips) {
    const ElementArray e = key_settings_elements(1);
    struct Case {
        int32_t id;
        int code;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {401, 115, 46, 152, 81, 188},  {418, 117, 496, 235, 531, 272},
        {511, 199, 37, 267, 140, 283}, {514, 173, 154, 148, 258, 164},
        {601, 170, 36, 112, 72, 148},  {636, 176, 354, 265, 390, 301},
        {703, 77, 340, 160, 420, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SkinElement& b = by_id(e, c.id);
        EXPECT_EQ(b.value2, c.code);
        expect_rect(b.rect, c.left, c.top, c.right, c.bottom);
    }
    EXPECT_EQ(by_id(e, 401).tips.at("zh-CN"), L"播放器");
    EXPECT_EQ(by_id(e, 401).tips.at("en-US"), L"Media Select");
    EXPECT_EQ(by_id(e, 611).tips.at("en-US"), L"Left FN key,Key's 3 level must be set to LFN");
    EXPECT_EQ(by_id(e, 701).tips.at("en-US"), L"WakeUp");
    // The mouse labels carry the mouse table's captions over their buttons.
    const SkinElement& double_click = by_id(e, 561, true);
    EXPECT_EQ(en(double_click), L"Left Double Click");
    EXPECT_EQ(zh(double_click), L"左键双击");
    expect_rect(double_click.rect, 37, 267, 140, 283);
    EXPECT_EQ(en(by_id(e, 751, true)), L"Wake");
}

TEST(KeySettingsLayout, FunctionButtonsFollowTheVariant) {
    const std::set<int32_t> missing_on_3{601, 602, 603, 604, 606, 607, 609, 618, 620,
                                         621, 622, 630, 631, 632, 633, 634, 635, 636};
    const ElementArray v1 = key_settings_elements(1);
    const ElementArray v3 = key_settings_elements(3);
    for (int32_t id = 601; id <= 636; ++id) {
        if (id == 619 || (id > 624 && id < 630)) continue;
        EXPECT_TRUE(has_id(v1, id)) << id;
        EXPECT_EQ(has_id(v3, id), !missing_on_3.count(id)) << id;
    }
    // Absent buttons leave their slot empty: later elements keep their slots.
    const auto slot_of = [](const ElementArray& e, int32_t id) {
        return std::find_if(e.begin(), e.end(), [&](const SkinElement& x) { return x.id == id; }) -
               e.begin();
    };
    EXPECT_EQ(slot_of(v1, 703), slot_of(v3, 703));
    // Variant 2 lacks the lighting functions, keeps the wireless ones.
    const ElementArray v2 = key_settings_elements(2);
    EXPECT_TRUE(has_id(v2, 601));
    EXPECT_FALSE(has_id(v2, 630));
}

TEST(VirtualKeyboardLayout, KeysInCodeOrder) {
    const ElementArray e = virtual_keyboard_elements();
    EXPECT_EQ(e[0].id, -1);
    EXPECT_EQ(e[1].id, 89);
    EXPECT_FALSE(e[1].label);
    EXPECT_EQ(e[3].id, 88);
    EXPECT_EQ(e[3].font_size, 17);
    EXPECT_EQ(en(e[3]), L"Virtual Keyboard");
    EXPECT_EQ(e[4].id, 89);
    EXPECT_TRUE(e[4].label);
    std::vector<int> codes;
    for (size_t slot = 6; slot < e.size(); ++slot) {
        EXPECT_EQ(e[slot].id, static_cast<int32_t>(slot) + 94);
        codes.push_back(e[slot].value);
    }
    std::vector<int> expected;
    for (int c = 1; c <= 74; ++c) expected.push_back(c);
    for (int c = 78; c <= 107; ++c) expected.push_back(c);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(en(e[6]), L"Esc");
    expect_rect(e[6].rect, 30, 65, 63, 98);
    EXPECT_EQ(en(e[109]), L"KPEnter");
    expect_rect(e[109].rect, 870, 215, 904, 285);
    const SkinElement& caps = by_id(e, 6 + 41 + 94);  // code 42
    EXPECT_EQ(en(caps), L"Caps Lock");
    expect_rect(caps.rect, 30, 179, 93, 211);
}

TEST(BacklightLayouts, KeysCommandsAndTitles) {
    const ElementArray b = backlight_settings_elements();
    EXPECT_EQ(b[0].id, 88);
    expect_rect(b[0].rect, 818, 12, 838, 32);
    EXPECT_EQ(b[7].id, 97);
    EXPECT_EQ(en(b[7]), L"MultiKey");
    EXPECT_EQ(b[7].tips.at("zh-CN"), L"tip");
    EXPECT_TRUE(b[8].label);
    EXPECT_EQ(en(b[8]), L"BackLight Settings");
    EXPECT_EQ(en(b[15]), L"Multi Key");
    EXPECT_EQ(b[16].id, 100);
    EXPECT_EQ(b[16].value, 1);
    expect_rect(b[16].rect, 84, 139, 124, 179);
    EXPECT_EQ(b[83].id, 167);
    EXPECT_EQ(en(b[83]), L"Right");
    expect_rect(b[83].rect, 737, 317, 777, 360);
    expect_rect(b[16 + 61].rect, 254, 317, 516, 360);  // key 62, the space bar
    expect_rect(b[16 + 42].rect, 645, 227, 733, 268);  // key 43, Enter
    EXPECT_EQ(b[84].id, -1);

    const ElementArray m = multi_select_elements();
    expect_rect(m[0].rect, 815, 9, 848, 45);
    EXPECT_EQ(en(m[1]), L"Set Color");
    EXPECT_EQ(zh(m[2]), L"多键设置面板");
    EXPECT_EQ(m[4].id, 100);
    expect_rect(m[4].rect, 84, 139, 124, 179);
    EXPECT_EQ(m[71].id, 167);
    EXPECT_EQ(m[72].id, -1);
    expect_rect(backlight_key_rect(0), -1, -1, -1, -1);
    expect_rect(backlight_key_rect(69), -1, -1, -1, -1);
}

TEST(DialogLayouts, ProgressAndFirmwareRows) {
    const ElementArray p = progress_elements();
    EXPECT_EQ(p[0].id, 89);
    EXPECT_EQ(zh(p[0]), L"");
    EXPECT_EQ(zh(p[2]), L"正在读写键盘，请勿插拔！");
    EXPECT_TRUE(p[2].label);
    expect_rect(p[4].rect, 237, 209, 327, 235);
    EXPECT_EQ(p[5].id, -1);

    const ElementArray f = firmware_update_elements();
    EXPECT_EQ(f[1].id, 90);
    EXPECT_EQ(en(f[1]), L"Default");
    EXPECT_FALSE(f[1].label);
    EXPECT_EQ(en(f[7]), L"Get Version");
    expect_rect(f[7].rect, 220, 76, 333, 100);
    EXPECT_EQ(zh(f[5]), L"载入文件：");
    EXPECT_EQ(f[11].id, -1);
}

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
    EXPECT_EQ(key_settings_page_faces(8, 1).normal, -1);
    EXPECT_EQ(colour_key(SkinWindow::kMain), 0xFF0000);
    EXPECT_EQ(colour_key(SkinWindow::kProgress), 0x0000FF);
    EXPECT_EQ(colour_key(SkinWindow::kMultiSelect), 0xFF0301);
}

}  // namespace
}  // namespace zd30::skin
