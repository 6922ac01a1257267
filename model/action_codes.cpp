/*
 * Holds the fixed tables of action codes, one for each kind from multimedia to power. Each entry
 * pairs a KeyCode with English and Chinese captions and a bit mask of the variants that offer it.
 * action_codes maps a kind to its table as a span over static storage, and find_action_code
 * searches that span for a code. offered_on tests an entry's mask against the bit of a device
 * type's variant, and caption picks one of the two captions by language.
 */
#include "model/action_codes.h"

#include <algorithm>
#include <array>

#include "model/assignment.h"
#include "model/language.h"

namespace zd30::model {
namespace {

// kLighting sets bits 1 and 4 (2 | 16 = 18), so lighting functions appear only on variants 1 and
// 4. kWireless sets bits 1 and 2 (2 | 4 = 6).
constexpr unsigned kLighting = variant_bit(1) | variant_bit(4);
constexpr unsigned kWireless = variant_bit(1) | variant_bit(2);

// Codes 108 to 125, all offered on every variant.
constexpr std::array kMultimedia{
    ActionCode{108, L"Next Track", L"下一首", kAllVariants},
    ActionCode{109, L"Previous Track", L"上一首", kAllVariants},
    ActionCode{110, L"Stop", L"停止", kAllVariants},
    ActionCode{111, L"Play/Pause", L"播放/暂停", kAllVariants},
    ActionCode{112, L"Mute", L"静音", kAllVariants},
    ActionCode{113, L"Volume Up", L"音量加大", kAllVariants},
    ActionCode{114, L"Volume Down", L"音量减小", kAllVariants},
    ActionCode{115, L"Media Select", L"播放器", kAllVariants},
    ActionCode{116, L"E-mail", L"邮件", kAllVariants},
    ActionCode{117, L"Calculator", L"计算器", kAllVariants},
    ActionCode{118, L"My Computer", L"资源管理器", kAllVariants},
    ActionCode{119, L"WWW Search", L"搜索", kAllVariants},
    ActionCode{120, L"WWW Home", L"主页", kAllVariants},
    ActionCode{121, L"WWW Back", L"后退", kAllVariants},
    ActionCode{122, L"WWW Forward", L"前进", kAllVariants},
    ActionCode{123, L"WWW Stop", L"停止", kAllVariants},
    ActionCode{124, L"WWW Refresh", L"刷新", kAllVariants},
    ActionCode{125, L"WWW Favorites", L"收藏夹", kAllVariants},
};

// Mouse table: movement codes first, then the five click and wheel codes shared with the Macro
// page's menu, then the other mouse entries. Codes need not be consecutive.
constexpr std::array kMouse{
    ActionCode{126, L"Move Left", L"左移", kAllVariants},
    ActionCode{127, L"Move Right", L"右移", kAllVariants},
    ActionCode{128, L"Move Up", L"上移", kAllVariants},
    ActionCode{129, L"Move Down", L"下移", kAllVariants},
    ActionCode{kMouseLeftClick, L"Left Click", L"左键", kAllVariants},
    ActionCode{kMouseRightClick, L"Right Click", L"右键", kAllVariants},
    ActionCode{kMouseMiddleClick, L"Middle Click", L"中键", kAllVariants},
    ActionCode{kMouseWheelUp, L"Wheel Up", L"滚轮前翻", kAllVariants},
    ActionCode{kMouseWheelDown, L"Wheel Down", L"滚轮后翻", kAllVariants},
    ActionCode{157, L"Uint Pixel", L"单元像素", kAllVariants},
    ActionCode{158, L"Uint Time", L"单元时间", kAllVariants},
    ActionCode{173, L"First Delay", L"首延迟", kAllVariants},
    ActionCode{199, L"Left Double Click", L"左键双击", kAllVariants},
};

// Function table: the only one with masks other than kAllVariants, so it alone varies by device.
// Entries may skip codes, such as 140 and 141.
constexpr std::array kFunction{
    ActionCode{135, L"Backlight switch", L"背光开关", kLighting},
    ActionCode{136, L"Backlight Macro", L"背光自定义", kLighting},
    ActionCode{137, L"LampEffect Exchange", L"灯效切换", kLighting},
    ActionCode{138, L"Effect Color Exchange", L"灯效颜色切换", kLighting},
    ActionCode{139, L"LampEffect Exit", L"灯效退出", kLighting},
    ActionCode{142, L"Frequence-", L"频率-", kLighting},
    ActionCode{143, L"Frequence+", L"频率+", kLighting},
    ActionCode{144, L"Lighteness-", L"亮度-", kAllVariants},
    ActionCode{145, L"Lighteness+", L"亮度+", kAllVariants},
    ActionCode{146, L"LampEffect Direction", L"灯效方向", kLighting},
    ActionCode{148, L"Back Color Exchange", L"背景颜色切换", kLighting},
    ActionCode{149, L"Adjust Trigger Point", L"按键触发行程切换", kAllVariants},
    ActionCode{150, L"Keyboard Lock", L"锁键盘", kAllVariants},
    ActionCode{152, L"Caps/Ctrl Exchange", L"Caps/Ctrl切换", kAllVariants},
    ActionCode{153, L"Win Lock", L"锁Win", kAllVariants},
    ActionCode{155, L"Win/Mac System Exchange", L"Win/Mac系统切换", kAllVariants},
    ActionCode{156, L"Right FN key,Key's 3 level must be set to RFN",
               L"右FN键,按键的3个层须同时设置", kAllVariants},
    ActionCode{159, L"Programmable Keyboard", L"可编程键盘", kAllVariants},
    ActionCode{166, L"Left FN key,Key's 3 level must be set to LFN",
               L"左FN键,按键的3个层须同时设置", kAllVariants},
    ActionCode{167, L"Wire/Wireless Exchange", L"有线/无线切换", kWireless},
    ActionCode{168, L"Bluetooth device1", L"蓝牙设备1", kWireless},
    ActionCode{169, L"Bluetooth device2", L"蓝牙设备2", kWireless},
    ActionCode{170, L"Bluetooth device3", L"蓝牙设备3", kWireless},
    ActionCode{171, L"Game mode", L"游戏模式", kWireless},
    ActionCode{172, L"ECO mode", L"节能模式", kWireless},
    ActionCode{174, L"Key Repeat Rate", L"按键击打速率", kAllVariants},
    ActionCode{175, L"Key Response Delay", L"按键响应延迟", kAllVariants},
    ActionCode{176, L"Query power of battery", L"查询电池电量", kWireless},
    ActionCode{180, L"Bluetooth device4", L"蓝牙设备4", kWireless},
    ActionCode{181, L"Bluetooth device5", L"蓝牙设备5", kWireless},
};

// Power table: codes 75 to 77, below the ranges of the other kinds.
constexpr std::array kPower{
    ActionCode{75, L"WakeUp", L"唤醒", kAllVariants},
    ActionCode{76, L"Sleep", L"睡眠", kAllVariants},
    ActionCode{77, L"Power", L"电源", kAllVariants},
};

}  // namespace

// Kinds 1..4 and any value outside 5..8 hit default and get an empty span, which find_action_code
// then searches without a match and returns nullptr.
std::span<const ActionCode> action_codes(int kind) {
    switch (kind) {
        case kKindMultimedia: return kMultimedia;
        case kKindMouse: return kMouse;
        case kKindFunction: return kFunction;
        case kKindPower: return kPower;
        default: return {};
    }
}

const ActionCode* find_action_code(int kind, int code) {
    const std::span<const ActionCode> table = action_codes(kind);
    const auto found = std::find_if(table.begin(), table.end(),
                                    [code](const ActionCode& entry) { return entry.code == code; });
    // The pointer points into a static constexpr table, so it stays valid for the whole run.
    return found == table.end() ? nullptr : &*found;
}

bool offered_on(const ActionCode& entry, DeviceType type) {
    // Example: an entry masked kLighting (18), on a type whose branch is 2, tests 18 & (1 << 2) =
    // 18 & 4 = 0, so it is not offered.
    return (entry.variants & variant_bit(variant_branch(type))) != 0;
}

std::wstring_view caption(const ActionCode& entry, std::string_view language) {
    // Any language that is_english rejects, not only Chinese, gets the Chinese caption.
    return is_english(language) ? entry.english : entry.chinese;
}

}  // namespace zd30::model
