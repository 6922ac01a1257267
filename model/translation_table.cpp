// The pairing of KeyCodes with ExtendedVk values, and the two tables built
// from it.

#include <array>
#include <cstddef>

#include "model/key_tables.h"

namespace zd30::model {
namespace {

// Codes first_code..last_code pair in order with first_vk, first_vk + 1, ...
struct CodeRun {
    // First and last code are both inclusive; a run of one code has them equal.
    int first_code;
    int last_code;
    // ExtendedVk paired with first_code; the following codes take the following values.
    int first_vk;
};

// A run holding only `code`, paired with `vk`.
constexpr CodeRun single(int code, int vk) { return CodeRun{code, code, vk}; }

// Esc, F1-F12, the number row, the letter rows, modifiers, navigation, numeric
// pad, then multimedia/web (108-125), mouse (126-134), keyboard functions
// (135-176), BTD4/BTD5, left double click and the international extra key.
constexpr std::array kCodeRuns{
    single(1, 0x1B),          CodeRun{2, 13, 0x70},     single(14, 0xC0),
    CodeRun{15, 23, 0x31},    single(24, 0x30),         single(25, 0xBD),
    single(26, 0xBB),         CodeRun{27, 28, 0x08},    single(29, 0x51),
    single(30, 0x57),         single(31, 0x45),         single(32, 0x52),
    single(33, 0x54),         single(34, 0x59),         single(35, 0x55),
    single(36, 0x49),         CodeRun{37, 38, 0x4F},    single(39, 0xDB),
    single(40, 0xDD),         single(41, 0xDC),         single(42, 0x14),
    single(43, 0x41),         single(44, 0x53),         single(45, 0x44),
    CodeRun{46, 48, 0x46},    CodeRun{49, 51, 0x4A},    single(52, 0xBA),
    single(53, 0xDE),         single(54, 0x0D),         single(55, 0xA0),
    single(56, 0x5A),         single(57, 0x58),         single(58, 0x43),
    single(59, 0x56),         single(60, 0x42),         single(61, 0x4E),
    single(62, 0x4D),         single(63, 0xBC),         CodeRun{64, 65, 0xBE},
    CodeRun{66, 67, 0xA1},    single(68, 0x5B),         single(69, 0xA4),
    single(70, 0x20),         single(71, 0xA5),         CodeRun{72, 73, 0x5C},
    single(74, 0xA3),         CodeRun{75, 77, 0x14B},   single(77, 0x3E7),
    single(78, 0x2C),         single(79, 0x91),         single(80, 0x13),
    single(81, 0x2D),         single(82, 0x24),         single(83, 0x21),
    single(84, 0x2E),         single(85, 0x23),         single(86, 0x22),
    single(87, 0x26),         single(88, 0x25),         single(89, 0x28),
    single(90, 0x27),         single(91, 0x90),         single(92, 0x6F),
    single(93, 0x6A),         CodeRun{94, 96, 0x67},    CodeRun{97, 99, 0x64},
    CodeRun{100, 102, 0x61},  single(103, 0x60),        single(104, 0x6E),
    single(105, 0x6D),        single(106, 0x6B),        single(107, 0x10D),
    CodeRun{108, 176, 0x16C}, CodeRun{180, 181, 0x1B4}, single(199, 0x1C7),
    single(204, 0xE2),
};

}  // namespace

// Writes each code of each run at first_vk plus its offset in the run; every other entry keeps 0.
// For example CodeRun{94, 96, 0x67} sets forward[0x67] = 94, forward[0x68] = 95 and forward[0x69]
// = 96. The highest index written is 0x3E7, inside the table.
TranslationTable build_forward_table() {
    TranslationTable forward{};
    for (const CodeRun& run : kCodeRuns) {
        for (int code = run.first_code; code <= run.last_code; ++code) {
            forward[static_cast<std::size_t>(run.first_vk + code - run.first_code)] = code;
        }
    }
    return forward;
}

// Visits every ExtendedVk in ascending order and stores it under its KeyCode, so when several
// values share a code the highest one remains. Every unlisted value writes under code 0, which is
// why reverse[0] ends as the last index. The forward codes here go up to 204, so each write stays
// inside the table.
TranslationTable build_reverse_table(const TranslationTable& forward) {
    TranslationTable reverse{};
    for (int vk = 0; vk < kExtendedVkCount; ++vk) {
        reverse[static_cast<std::size_t>(forward[static_cast<std::size_t>(vk)])] = vk;
    }
    return reverse;
}

}  // namespace zd30::model
