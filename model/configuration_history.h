#pragma once
// The history of a configuration's content (the six layers, the three
// predefined lists and the backlight table; never the press counters or the
// edit target), for undo and redo, and what the keyboard holds, for the
// "not yet written" flag.
//
// The owner calls record() after everything that may have changed the
// configuration; each call that finds a change adds one step. A step keeps
// only what it changed, so a key edit costs a few slots, not a whole
// configuration. Where a list merely stands (its view start and cursor) is
// not content: a change of nothing else adds no step, and undo and redo put
// back whatever the view was at the other side of the step.
//
// Memory is bounded twice: at most 100 steps, and the oldest steps are
// dropped too while the steps together hold more than 250 000 slots and
// entries of lists and sequences (some 40 MB; a usual configuration holds a
// few hundred, one full of the longest macros some 650 000). The last step
// is always kept, so the change made last can always be undone.
//
// Plain C++, no locking: use it from the thread that owns the configuration.

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "model/backlight_table.h"
#include "model/configuration.h"
#include "model/item_list.h"
#include "model/key_codes.h"

namespace zd30::model {

// How much a history keeps.
struct HistoryLimits {
    // Steps kept; recording one more drops the oldest.
    int steps = 100;
    // Slots, list entries and sequence entries that the steps may hold
    // together before the oldest are dropped.
    std::size_t entries = 250'000;
};

class ConfigurationHistory {
public:
    // A new history starts from an empty configuration (kind 0 everywhere)
    // held by the keyboard: restart() it with the real one.
    explicit ConfigurationHistory(HistoryLimits limits = {}) : limits_(limits) {}

    // Forgets every step and starts from `config` as it is now, which is
    // also taken as what the keyboard holds.
    void restart(const Configuration& config);

    // Compares `config` with what the history saw last; when its content
    // differs, adds one step that undo() takes back, drops the steps that
    // could be redone and, beyond the limits, the oldest steps. True when a
    // step was added.
    bool record(const Configuration& config);

    // Records a change not recorded yet, then takes `config` back over the
    // last step done. False, and nothing taken back, when there is none.
    bool undo(Configuration& config);
    // Records a change not recorded yet (which drops the steps that could
    // be redone), then does the step undone last again. False when there is
    // none.
    bool redo(Configuration& config);

    int undo_count() const { return static_cast<int>(done_); }
    int redo_count() const { return static_cast<int>(steps_.size() - done_); }
    bool can_undo() const { return undo_count() > 0; }
    bool can_redo() const { return redo_count() > 0; }

    // The layers of `config` are now what the keyboard holds (after the keys
    // were written to it or read from it).
    void set_keyboard_layers(const Configuration& config);
    // True when a key of `config` (keys 1..68, every layer) differs from what
    // the keyboard holds in its kind, or in the code of a code kind or the
    // sequence of a sequence kind: the configuration has changes not yet
    // written. (A slot's other field is never sent, and a read leaves it.)
    bool unwritten(const Configuration& config) const;

private:
    // One slot's kind, code and sequence.
    struct SlotValue {
        int slot = 0;
        int kind = 0;
        int code = 0;
        ItemList sequence;
    };
    // What a step changed, holding the values on its other side: before it
    // while it is done, after it while it is undone. Applying a step swaps
    // these with the configuration's, which turns it around.
    struct Step {
        std::vector<SlotValue> slot_values;
        std::array<std::optional<ItemList>, 3> lists;  // by PredefinedList
        std::optional<BacklightTable> backlight;
        std::size_t entries = 0;  // slots, list and sequence entries held
        bool empty() const;
    };
    // The slots of the layers, as the keyboard holds them.
    struct Layers {
        std::array<int, kSlotCount> kinds{};
        std::array<int, kSlotCount> codes{};
        std::array<ItemList, kSlotCount> sequences;
    };

    Step difference(const Configuration& config) const;
    void take_seen(const Configuration& config);
    void keep_within_limits();
    void apply(Step& step, Configuration& config);

    HistoryLimits limits_;
    Configuration seen_;  // the content as the history saw it last (counters unused)
    Layers keyboard_;
    std::deque<Step> steps_;
    std::size_t done_ = 0;     // steps_[0, done_) are done, the rest undone
    std::size_t entries_ = 0;  // the entries of all steps
};

}  // namespace zd30::model
