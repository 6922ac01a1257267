#include "jobs/key_array.h"

#include <array>

#include "model/key_codes.h"
#include "model/key_names.h"
#include "model/sequence_limits.h"

namespace zd30::jobs {
namespace {

using model::ItemList;
using model::KeyAssignment;
using model::KeyTables;

// Header of a macro array before its entries.
constexpr int kMacroHeader = 6;
// Header of a continuous array and of a normal array.
constexpr int kContinuousHeader = 3;
constexpr int kNormalHeader = 2;

struct CodeRange {
    int first;
    int last;
    int kind;
};

// Kinds of single codes read back, checked in order; the rest are single keys.
constexpr std::array<CodeRange, 4> kReadCodeRanges{{
    {108, 125, model::kKindMultimedia},
    {126, 134, model::kKindMouse},
    {135, 198, model::kKindFunction},
    {75, 77, model::kKindPower},
}};

// Mouse codes that lie inside the function range.
constexpr std::array<int, 3> kMouseCodesInFunctionRange{157, 158, 173};

void append_entries(const KeyTables& tables, const ItemList& sequence, std::vector<int>& array) {
    for (const std::wstring& text : sequence.texts())
        array.push_back(model::entry_value(tables, text));
}

std::vector<int> macro_array(const KeyTables& tables, const ItemList& sequence) {
    const int n = sequence.count();
    const bool automatic = sequence.is_auto_interval;
    std::vector<int> array{kArrayMacro,
                           sequence.play_mode,
                           sequence.play_mode == model::kPlayModeRepeat ? sequence.cycles : 0,
                           automatic ? 0 : 1,
                           automatic ? sequence.delay : 0,
                           automatic ? n : (n + 1) / 2};
    append_entries(tables, sequence, array);
    // Recorded delays pair every key entry with the delay after it; the last
    // key entry has none, so it gets 0.
    if (!automatic && n > 0 && !model::is_delay_entry(sequence.texts().back())) array.push_back(0);
    return array;
}

ItemList fresh_sequence(int view) {
    ItemList list;
    list.size_of_view = view;
    return list;
}

// Appends the names of `count` codes starting at array[first].
void append_names(const KeyTables& tables, std::span<const int> array, int first, int count,
                  ItemList& list) {
    for (int i = 0; i < count; ++i) list.append(model::code_name(tables, array[first + i]));
}

bool holds(std::span<const int> array, long long elements) {
    return elements <= static_cast<long long>(array.size());
}

void apply_normal(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    const int n = array[1];
    if (n <= 0 || !holds(array, kNormalHeader + static_cast<long long>(n))) {
        a.kind = model::kKindNotSet;
    } else if (n == 1) {
        a.code = array[2];
        a.kind = kind_of_read_code(a.code);
    } else if (n == 2 && array[2] == kLeftClickCode && array[3] == kLeftClickCode) {
        a.kind = model::kKindMouse;
        a.code = model::kCodeLeftDoubleClick;
    } else {
        a.kind = model::kKindCombo;
        a.sequence = fresh_sequence(kComboSequenceView);
        append_names(tables, array, kNormalHeader, n, a.sequence);
    }
}

void apply_continuous(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    const int n = array.size() > 2 ? array[2] : 0;
    if (n <= 0 || !holds(array, kContinuousHeader + static_cast<long long>(n))) {
        a.kind = model::kKindNotSet;
        return;
    }
    a.kind = model::kKindEmulation;
    a.sequence = fresh_sequence(kEmulationSequenceView);
    a.sequence.delay = array[1];
    append_names(tables, array, kContinuousHeader, n, a.sequence);
}

void apply_macro(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    const int n = array.size() > 5 ? array[5] : 0;
    const bool automatic = n > 0 && array[3] == 0;
    // Recorded delays: entry i at [6 + 2i]; the last entry's delay is not there.
    const long long needed = kMacroHeader + (automatic ? n : 2LL * n - 1);
    if (n <= 0 || !holds(array, needed)) {
        a.kind = model::kKindNotSet;
        return;
    }
    a.kind = model::kKindMacro;
    a.sequence = fresh_sequence(kMacroSequenceView);
    a.sequence.play_mode = array[1];
    a.sequence.cycles = array[2];
    a.sequence.is_auto_interval = automatic;
    a.sequence.delay = array[4];
    if (automatic) {
        append_names(tables, array, kMacroHeader, n, a.sequence);
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0) a.sequence.append(model::delay_entry(array[kMacroHeader - 1 + 2 * i]));
        a.sequence.append(model::code_name(tables, array[kMacroHeader + 2 * i]));
    }
}

}  // namespace

int kind_of_read_code(int code) {
    for (int mouse : kMouseCodesInFunctionRange) {
        if (code == mouse) return model::kKindMouse;
    }
    for (const CodeRange& range : kReadCodeRanges) {
        if (code >= range.first && code <= range.last) return range.kind;
    }
    return model::kKindSingle;
}

std::vector<int> key_array_of(const KeyTables& tables, const KeyAssignment& assignment) {
    const ItemList& sequence = assignment.sequence;
    switch (assignment.kind) {
        case model::kKindNotSet: return {};
        case model::kKindCombo: {
            std::vector<int> array{kArrayNormal, sequence.count()};
            append_entries(tables, sequence, array);
            return array;
        }
        case model::kKindEmulation: {
            std::vector<int> array{kArrayContinuous, sequence.delay, sequence.count()};
            append_entries(tables, sequence, array);
            return array;
        }
        case model::kKindMacro:
            // The keyboard receives nothing at all for a macro without entries and
            // would keep the key's old definition; send it as an unset key instead.
            if (sequence.empty()) return {};
            return macro_array(tables, sequence);
        default:
            if (assignment.code == model::kCodeLeftDoubleClick) {
                return {kArrayNormal, 2, kLeftClickCode, kLeftClickCode};
            }
            return {kArrayNormal, 1, assignment.code};
    }
}

void apply_key_array(const KeyTables& tables, std::span<const int> array,
                     KeyAssignment& assignment) {
    if (array.size() < 2) {
        assignment.kind = model::kKindNotSet;
        return;
    }
    switch (array[0]) {
        case kArrayNormal: apply_normal(tables, array, assignment); break;
        case kArrayContinuous: apply_continuous(tables, array, assignment); break;
        case kArrayMacro: apply_macro(tables, array, assignment); break;
        default: assignment.kind = model::kKindNotSet; break;
    }
}

}  // namespace zd30::jobs
