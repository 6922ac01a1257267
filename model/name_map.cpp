// The display name of every ExtendedVk that has one. Names are English only
// and are also the way back from a sequence text to a code, so every text
// here is exact, odd spellings included.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "model/key_tables.h"

namespace zd30::model {
namespace {

struct Named {
    int vk;
    std::wstring_view name;
};

// Entries that are not part of a patterned run.
// clang-format off
constexpr Named kNames[] = {
    // Mouse buttons, control, IME and navigation keys.
    {0x1, L"Left mouse button"}, {0x2, L"Right mouse button"}, {0x3, L"Control-break processing"},
    {0x4, L"Middle mouse button"}, {0x5, L"X1 mouse button"}, {0x6, L"X2 mouse button"},
    {0x8, L"BACKSPACE"}, {0x9, L"TAB"}, {0xA, L"Reserved"}, {0xB, L"Reserved"},
    {0xC, L"CLEAR"}, {0xD, L"ENTER"}, {0x10, L"SHIFT"}, {0x11, L"Left CTRL"},
    {0x12, L"Left ALT"}, {0x13, L"PAUSE"}, {0x14, L"CAPS LOCK"}, {0x15, L"IME Hangul mode"},
    {0x17, L"IME Junja mode"}, {0x18, L"IME final mode"}, {0x19, L"IME Kanji mode"},
    {0x1B, L"ESC"}, {0x1C, L"IME convert"}, {0x1D, L"IME nonconvert"}, {0x1E, L"IME accept"},
    {0x1F, L"IME mode change request"}, {0x20, L"SPACEBAR"}, {0x21, L"PGUP"}, {0x22, L"PGDN"},
    {0x23, L"END"}, {0x24, L"HOME"}, {0x25, L"LEFT ARROW"}, {0x26, L"UP ARROW"},
    {0x27, L"RIGHT ARROW"}, {0x28, L"DOWN ARROW"}, {0x29, L"SELECT"}, {0x2A, L"PRINT"},
    {0x2B, L"EXECUTE"}, {0x2C, L"PRINT SCREEN"}, {0x2D, L"INS"}, {0x2E, L"DEL"},
    {0x2F, L"HELP"},
    // Windows and numeric-pad keys (digits and letters are runs).
    {0x5B, L"LWin"}, {0x5C, L"RWin"}, {0x5D, L"App"}, {0x5E, L"Reserved"}, {0x5F, L"Sleep"},
    {0x6A, L"(*)"}, {0x6B, L"(+)"}, {0x6C, L"Separator"}, {0x6D, L"(-)"}, {0x6E, L"(.)"},
    {0x6F, L"(/)"},
    // Locks, modifiers, browser and media keys (F1-F24 is a run).
    {0x90, L"NUM LOCK"}, {0x91, L"SCR LOCK"}, {0xA0, L"LSHIFT"}, {0xA1, L"RSHIFT"},
    {0xA2, L"LCTRL"}, {0xA3, L"RCTRL"}, {0xA4, L"LALT"}, {0xA5, L"RALT"},
    {0xA6, L"Browser Back"}, {0xA7, L"Browser Forward"}, {0xA8, L"Browser Refresh"},
    {0xA9, L"Browser Stop"}, {0xAA, L"Browser Search"}, {0xAB, L"Browser Favorites"},
    {0xAC, L"Browser Start and Home"}, {0xAD, L"Volume Mute"}, {0xAE, L"Volume Down"},
    {0xAF, L"Volume Up"}, {0xB0, L"Next Track"}, {0xB1, L"Previous Track"},
    {0xB2, L"Stop Media"}, {0xB3, L"Play/Pause Media"}, {0xB4, L"Start Mail"},
    {0xB5, L"Select Media"}, {0xB6, L"Start Application 1"}, {0xB7, L"Start Application 2"},
    // Punctuation and other keys.
    {0xBA, L";"}, {0xBB, L"="}, {0xBC, L","}, {0xBD, L"-"}, {0xBE, L"."}, {0xBF, L"/"},
    {0xC0, L"`"}, {0xDB, L"["}, {0xDC, L"\\"}, {0xDD, L"]"}, {0xDE, L"'"},
    {0xDF, L"Used for miscellaneous characters; it can vary by keyboard."},
    {0xE0, L"Reserved"}, {0xE1, L"OEM specific"}, {0xE2, L"<>|"}, {0xE5, L"IME PROCESS"},
    {0xE6, L"OEM specific"},
    {0xE7, L"Used to pass Unicode characters as if they were keystrokes. The VK_PACKET key is "
           L"the low word of a 32-bit Virtual Key value used for non-keyboard input methods. "
           L"For more information, see Remark in KEYBDINPUT, SendInput, WM_KEYDOWN, and "
           L"WM_KEYUP"},
    {0xE8, L"Unassigned"}, {0xF6, L"Attn"}, {0xF7, L"CrSel"}, {0xF8, L"ExSel"},
    {0xF9, L"Erase EOF"}, {0xFA, L"Play"}, {0xFB, L"Zoom"}, {0xFC, L"Reserved"},
    {0xFD, L"PA1"}, {0xFE, L"Clear"},
    // Extended codes.
    {0x10D, L"(Enter)"}, {0x14B, L"Wake Up"}, {0x14C, L"Sleep"}, {0x14D, L"Power"},
    {0x16C, L"Next track"}, {0x16D, L"Previous track"}, {0x16E, L"Stop"},
    {0x16F, L"Play/Pause"}, {0x170, L"Mute"}, {0x171, L"VolumeUp"}, {0x172, L"VolumeDown"},
    {0x173, L"Media Select"}, {0x174, L"E-mail"}, {0x175, L"Calculator"},
    {0x176, L"My computer"}, {0x177, L"WWW Search"}, {0x178, L"WWW Home"},
    {0x179, L"WWW Back"}, {0x17A, L"WWW Forward"}, {0x17B, L"WWW Stop"},
    {0x17C, L"WWW Refresh"}, {0x17D, L"WWW Favorities"}, {0x17E, L"Mouse Left"},
    {0x17F, L"Mouse Right"}, {0x180, L"Mouse Up"}, {0x181, L"Mouse Down"},
    {0x182, L"Mouse Key Left"}, {0x183, L"Mouse Key Right"}, {0x184, L"Mouse Key Middle"},
    {0x185, L"Mouse Wheel Up"}, {0x186, L"Mouse Wheel Dn"}, {0x187, L"Backlight Switch"},
    {0x188, L"Backlight Macro"}, {0x189, L"Lamp Effect"}, {0x18A, L"Effect Color Exchange"},
    {0x18B, L"Effect Exit"}, {0x18C, L"Reserved"}, {0x18D, L"Reserved"},
    {0x18E, L"Frequence-"}, {0x18F, L"Frequence+"}, {0x190, L"Backlight Lightness-"},
    {0x191, L"Backlight Lightness+"}, {0x192, L"Direction"}, {0x193, L"Reserved"},
    {0x194, L"Back Color Exchange"}, {0x195, L"Adjust Trigger Point"},
    {0x196, L"Keyboard Lock"}, {0x197, L"Reserved"}, {0x198, L"Ctrl&Caps Exchange"},
    {0x199, L"Win Lock"}, {0x19A, L"Fn Lock"}, {0x19B, L"Win/Mac Exchange"},
    {0x19C, L"RightFN"}, {0x19D, L"Unit Pixel"}, {0x19E, L"Unit Time"},
    {0x19F, L"Programmable Keyboard"}, {0x1A6, L"LeftFN"}, {0x1A7, L"Wire&Wireless Exchange"},
    {0x1AB, L"Game"}, {0x1AC, L"ECO"}, {0x1AD, L"First Delay"}, {0x1AE, L"Key Repeat Rate"},
    {0x1AF, L"Key Response Delay"}, {0x1B0, L"Query power"}, {0x1B4, L"BTD4"},
    {0x1B5, L"BTD5"}, {0x1C7, L"Left Double Click"},
};
// clang-format on

// A patterned run: vk first..last get prefix + number + suffix, the number
// counting up from first_number (or, with an empty prefix and suffix and a
// letter start, the letters themselves).
struct NamedRun {
    int first_vk;
    int last_vk;
    std::wstring_view prefix;
    int first_number;  // -1: no number, the name is prefix + suffix
    std::wstring_view suffix;
};

constexpr std::array<NamedRun, 5> kNumberedRuns{{
    {0x30, 0x39, L"", 0, L""},             // "0" ... "9"
    {0x60, 0x69, L"(", 0, L")"},           // "(0)" ... "(9)"
    {0x70, 0x87, L"F", 1, L""},            // "F1" ... "F24"
    {0x1A0, 0x1A5, L"Reserved", -1, L""},  // "Reserved" ... "Reserved"
    {0x1A8, 0x1AA, L"BTD", 1, L""},        // "BTD1" ... "BTD3"
}};

// "A" ... "Z".
constexpr int kFirstLetterVk = 0x41;
constexpr int kLastLetterVk = 0x5A;

std::wstring run_name(const NamedRun& run, int vk) {
    std::wstring name(run.prefix);
    if (run.first_number >= 0) name += std::to_wstring(run.first_number + vk - run.first_vk);
    name += run.suffix;
    return name;
}

}  // namespace

NameMap build_name_map() {
    NameMap names;
    for (const Named& entry : kNames) names.emplace(entry.vk, std::wstring(entry.name));
    for (const NamedRun& run : kNumberedRuns) {
        for (int vk = run.first_vk; vk <= run.last_vk; ++vk) names.emplace(vk, run_name(run, vk));
    }
    for (int vk = kFirstLetterVk; vk <= kLastLetterVk; ++vk) {
        names.emplace(vk, std::wstring(1, static_cast<wchar_t>(L'A' + vk - kFirstLetterVk)));
    }
    return names;
}

}  // namespace zd30::model
