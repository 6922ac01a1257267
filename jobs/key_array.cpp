/*
 * Converts a key assignment to and from the int array the keyboard library uses: the kind first,
 * then a layout per kind. A normal key holds a count and codes, a continuous key holds an
 * interval, a count and codes, and a macro holds fixed header fields followed by entries. Writing
 * maps each sequence text to an entry value through the tables. Reading maps codes back to names
 * and checks every length against the array's size first, marking the assignment unset whenever
 * the data would not fit.
 */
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

namespace ka = keyarray;

// A closed code range and the kind it reads back as.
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

// Each text becomes one int, in sequence order.
void append_entries(const KeyTables& tables, const ItemList& sequence, std::vector<int>& array) {
    for (const std::wstring& text : sequence.texts())
        array.push_back(model::entry_value(tables, text));
}

std::vector<int> macro_array(const KeyTables& tables, const ItemList& sequence) {
    const int n = sequence.count();
    const bool automatic = sequence.is_auto_interval;
    std::vector<int> array(ka::kMacroEntries);
    array[ka::kKind] = ka::kKindMacro;
    array[ka::kMacroPlayMode] = sequence.play_mode;
    // Cycles are sent only in repeat mode, otherwise 0.
    array[ka::kMacroCycles] = sequence.play_mode == model::kPlayModeRepeat ? sequence.cycles : 0;
    array[ka::kMacroTiming] = automatic ? ka::kTimingInterval : ka::kTimingDelays;
    array[ka::kMacroInterval] = automatic ? sequence.delay : 0;
    // Recorded sequences alternate key and delay texts, so for A, delay, B the count is (3+1)/2 =
    // 2.
    array[ka::kMacroCount] = automatic ? n : (n + 1) / 2;
    append_entries(tables, sequence, array);
    // Recorded delays pair every key entry with the delay after it; the last
    // key entry has none, so it gets 0.
    if (!automatic && n > 0 && !model::is_delay_entry(sequence.texts().back())) array.push_back(0);
    return array;
}

// Replaces the whole sequence, so old entries and settings are dropped and only the view size is
// set.
ItemList fresh_sequence(int view) {
    ItemList list;
    list.size_of_view = view;
    return list;
}

// Appends the names of `count` codes starting at array[first].
void append_names(const KeyTables& tables, std::span<const int> array, int first, int count,
                  ItemList& list) {
    // Callers must first check with holds that all `count` codes lie inside the array.
    for (int i = 0; i < count; ++i) list.append(model::code_name(tables, array[first + i]));
}

// The sum is taken in long long so an offset plus a huge count read from the array cannot overflow
// int.
bool holds(std::span<const int> array, long long elements) {
    return elements <= static_cast<long long>(array.size());
}

void apply_normal(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    const int n = array[ka::kNormalCount];
    // A zero, negative or oversized count leaves the key unset.
    if (n <= 0 || !holds(array, ka::kNormalCodes + static_cast<long long>(n))) {
        a.kind = model::kKindNotSet;
    } else if (n == 1) {
        a.code = array[ka::kNormalCodes];
        // One code takes its kind from the code ranges.
        a.kind = kind_of_read_code(a.code);
    } else if (n == 2 && array[ka::kNormalCodes] == kLeftClickCode &&
               array[ka::kNormalCodes + 1] == kLeftClickCode) {
        // Two left clicks are the form key_array_of writes for a double click, so they read back
        // as one.
        a.kind = model::kKindMouse;
        a.code = model::kCodeLeftDoubleClick;
    } else {
        a.kind = model::kKindCombo;
        a.sequence = fresh_sequence(kComboSequenceView);
        append_names(tables, array, ka::kNormalCodes, n, a.sequence);
    }
}

void apply_continuous(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    // The array must reach the codes before the count and interval, which lie below them, are
    // read.
    const int n = holds(array, ka::kContinuousCodes) ? array[ka::kContinuousCount] : 0;
    if (n <= 0 || !holds(array, ka::kContinuousCodes + static_cast<long long>(n))) {
        a.kind = model::kKindNotSet;
        return;
    }
    a.kind = model::kKindEmulation;
    a.sequence = fresh_sequence(kEmulationSequenceView);
    a.sequence.delay = array[ka::kContinuousInterval];
    append_names(tables, array, ka::kContinuousCodes, n, a.sequence);
}

void apply_macro(const KeyTables& tables, std::span<const int> array, KeyAssignment& a) {
    const int n = holds(array, ka::kMacroEntries) ? array[ka::kMacroCount] : 0;
    const bool automatic = n > 0 && array[ka::kMacroTiming] == ka::kTimingInterval;
    // Recorded delays: the last entry's delay is not there.
    const long long needed =
        ka::kMacroEntries + (automatic ? n : static_cast<long long>(ka::kTimedEntryInts) * n - 1);
    if (n <= 0 || !holds(array, needed)) {
        a.kind = model::kKindNotSet;
        return;
    }
    a.kind = model::kKindMacro;
    a.sequence = fresh_sequence(kMacroSequenceView);
    a.sequence.play_mode = array[ka::kMacroPlayMode];
    a.sequence.cycles = array[ka::kMacroCycles];
    a.sequence.is_auto_interval = automatic;
    a.sequence.delay = array[ka::kMacroInterval];
    if (automatic) {
        append_names(tables, array, ka::kMacroEntries, n, a.sequence);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int at = ka::kMacroEntries + ka::kTimedEntryInts * i;
        // The delay before entry i is the int just ahead of its code, the previous entry's delay,
        // so it goes between the two names.
        if (i > 0) a.sequence.append(model::delay_entry(array[at - 1]));
        a.sequence.append(model::code_name(tables, array[at]));
    }
}

}  // namespace

// The three mouse codes are checked first because they fall inside the function range; the ranges
// are then tried in order.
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
        // Nothing is sent for an unset key.
        case model::kKindNotSet: return {};
        case model::kKindCombo: {
            // The kind, then the count, then one value per entry.
            std::vector<int> array{ka::kKindNormal, sequence.count()};
            append_entries(tables, sequence, array);
            return array;
        }
        case model::kKindEmulation: {
            std::vector<int> array{ka::kKindContinuous, sequence.delay, sequence.count()};
            append_entries(tables, sequence, array);
            return array;
        }
        case model::kKindMacro:
            // The keyboard receives nothing at all for a macro without entries and
            // would keep the key's old definition; send it as an unset key instead.
            if (sequence.empty()) return {};
            return macro_array(tables, sequence);
        // Every other kind is sent as one normal code. A double click is sent as two left clicks,
        // which apply_normal turns back into a double click.
        default:
            if (assignment.code == model::kCodeLeftDoubleClick) {
                return {ka::kKindNormal, 2, kLeftClickCode, kLeftClickCode};
            }
            return {ka::kKindNormal, 1, assignment.code};
    }
}

void apply_key_array(const KeyTables& tables, std::span<const int> array,
                     KeyAssignment& assignment) {
    // Too short to hold even a normal key, including an empty array.
    if (!holds(array, ka::kNormalCodes)) {
        assignment.kind = model::kKindNotSet;
        return;
    }
    switch (array[ka::kKind]) {
        case ka::kKindNormal: apply_normal(tables, array, assignment); break;
        case ka::kKindContinuous: apply_continuous(tables, array, assignment); break;
        case ka::kKindMacro: apply_macro(tables, array, assignment); break;
        // An unknown kind reads back as unset.
        default: assignment.kind = model::kKindNotSet; break;
    }
}

}  // namespace zd30::jobs
