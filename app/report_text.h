#pragma once
// The text of the main window's report box: a header with the variant, the
// most and least pressed keys and, while the pointer is on a key, that key's
// press count and its assignments in the three FN layers of the selected
// programmable keyboard. Plain C++.

#include <string>

#include "model/configuration.h"
#include "model/key_tables.h"
#include "skin/skin_element.h"

namespace zd30::app {

// What the report is made of besides the element captions.
struct ReportInputs {
    int device_type = 0;
    const std::string* language = nullptr;
    const model::KeyTables* tables = nullptr;
    const model::Configuration* config = nullptr;
    bool program2 = false;
};

// The caption of the key element whose value is the key index in press
// counter `counter_index` (69 highest, 70 lowest) followed by a space, or five
// spaces when that counter names no key 1..68.
std::wstring counter_key_caption(skin::ElementArray& elements, const ReportInputs& in,
                                 int counter_index);

// The header for the variant and language, with the highest and lowest key
// captions; empty for a language other than "zh-CN" and "en-US".
std::wstring report_header(const ReportInputs& in, const std::wstring& highest,
                           const std::wstring& lowest);

// What follows the header while the pointer is on key `key`: its press count
// (nothing when negative, i.e. never read) and one line per FN layer (no FN,
// left FN, right FN) with the kind name and the assignment label; only the
// count for a language other than "zh-CN" and "en-US".
std::wstring report_key_lines(const ReportInputs& in, int key);

// The whole report: the header, plus the key lines of the first key element
// (id > 99, not a label) that contains `mouse` (window pixels).
std::wstring report_text(skin::ElementArray& elements, const ReportInputs& in, int mouse_x,
                         int mouse_y);

}  // namespace zd30::app
