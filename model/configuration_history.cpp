/*
 * Keeps an undo and redo history of a Configuration by diffing it against seen_, the snapshot
 * taken at the last record. record stores the earlier value of each changed slot, each changed
 * predefined list and the backlight. It then drops any redo steps and trims the deque by the step
 * and entry limits. apply swaps stored and live values, so one Step undoes a change and, applied
 * again, redoes it. A separate copy, keyboard_, holds the layers given to set_keyboard_layers, and
 * unwritten compares against it.
 */
#include "model/configuration_history.h"

#include <algorithm>
#include <utility>

namespace zd30::model {
namespace {

constexpr std::array<PredefinedList, 3> kPredefinedLists = {
    PredefinedList::kCombo, PredefinedList::kMacro, PredefinedList::kEmulation};

enum class Compare { kContent, kEverything };

// The same entries, children and playback fields; with kEverything also the
// same view.
bool same_list(const ItemList& a, const ItemList& b, Compare compare) {
    // Texts are compared first, so both lists have the same count when their children are compared
    // index by index below.
    if (a.texts() != b.texts() || a.cycles != b.cycles ||
        a.is_auto_interval != b.is_auto_interval || a.delay != b.delay ||
        a.play_mode != b.play_mode) {
        return false;
    }
    if (compare == Compare::kEverything &&
        (a.size_of_view != b.size_of_view || a.view_start_at != b.view_start_at ||
         a.cursor_pos != b.cursor_pos)) {
        return false;
    }
    for (int index = 0; index < a.count(); ++index) {
        if (!same_list(*a.child(index), *b.child(index), compare)) return false;
    }
    return true;
}

bool same_content(const ItemList& a, const ItemList& b) {
    return same_list(a, b, Compare::kContent);
}

// Copies `from` into `to` unless they are alike already, view included.
void take_list(ItemList& to, const ItemList& from) {
    if (!same_list(to, from, Compare::kEverything)) to = from;
}

// Entries of a list and of all its children.
std::size_t entries_of(const ItemList& list) {
    // Example: a list of 3 entries whose one child holds 2 entries counts 5.
    auto entries = static_cast<std::size_t>(list.count());
    for (int index = 0; index < list.count(); ++index) entries += entries_of(*list.child(index));
    return entries;
}

// Slot `slot` of two stores with kinds, codes and sequences, alike in
// everything they hold.
template <typename A, typename B>
bool same_slot(const A& a, const B& b, std::size_t slot) {
    return a.kinds[slot] == b.kinds[slot] && a.codes[slot] == b.codes[slot] &&
           same_content(a.sequences[slot], b.sequences[slot]);
}

// Slot `slot` of two stores alike in what the keyboard is given for it: the
// kind, and its code or its sequence. A read leaves the code of a sequence
// kind and the sequence of a code kind as they were, so those may differ.
template <typename A, typename B>
bool same_on_keyboard(const A& a, const B& b, std::size_t slot) {
    const int kind = a.kinds[slot];
    if (kind != b.kinds[slot]) return false;
    if (kind == kKindNotSet) return true;
    if (is_sequence_kind(kind)) return same_content(a.sequences[slot], b.sequences[slot]);
    if (is_set_kind(kind)) return a.codes[slot] == b.codes[slot];
    // Kinds outside 0..8 fall through to the full comparison of kind, code and sequence.
    return same_slot(a, b, slot);
}

}  // namespace

void ConfigurationHistory::restart(const Configuration& config) {
    steps_.clear();
    done_ = 0;
    entries_ = 0;
    seen_ = config;
    set_keyboard_layers(config);
}

bool ConfigurationHistory::Step::empty() const {
    return slot_values.empty() && !backlight &&
           std::none_of(lists.begin(), lists.end(),
                        [](const std::optional<ItemList>& list) { return list.has_value(); });
}

ConfigurationHistory::Step ConfigurationHistory::difference(const Configuration& config) const {
    Step step;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kSlotCount); ++slot) {
        if (same_slot(seen_, config, slot)) continue;
        step.slot_values.push_back(
            {static_cast<int>(slot), seen_.kinds[slot], seen_.codes[slot], seen_.sequences[slot]});
        // Each changed slot costs one plus the entries of its old sequence, which are the units
        // that limits_.entries bounds.
        step.entries += 1 + entries_of(seen_.sequences[slot]);
    }
    for (std::size_t index = 0; index < kPredefinedLists.size(); ++index) {
        const ItemList& before = predefined_list(seen_, kPredefinedLists[index]);
        if (!same_content(before, predefined_list(config, kPredefinedLists[index]))) {
            step.lists[index] = before;
            step.entries += entries_of(before);
        }
    }
    if (seen_.backlight != config.backlight) step.backlight = seen_.backlight;
    return step;
}

// Takes what `config` holds now, where its lists stand included. Only what
// differs is copied: record() runs after every command.
void ConfigurationHistory::take_seen(const Configuration& config) {
    seen_.kinds = config.kinds;
    seen_.codes = config.codes;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kSlotCount); ++slot) {
        take_list(seen_.sequences[slot], config.sequences[slot]);
    }
    for (const PredefinedList which : kPredefinedLists) {
        take_list(predefined_list(seen_, which), predefined_list(config, which));
    }
    seen_.backlight = config.backlight;
}

bool ConfigurationHistory::record(const Configuration& config) {
    Step step = difference(config);
    take_seen(config);
    // take_seen has already run, so even an empty step leaves seen_ current; a step is kept only
    // when something changed.
    if (step.empty()) return false;
    // A new step after an undo drops the redo tail and takes its entries out of the total.
    while (steps_.size() > done_) {
        entries_ -= steps_.back().entries;
        steps_.pop_back();
    }
    entries_ += step.entries;
    steps_.push_back(std::move(step));
    keep_within_limits();
    // This is set after trimming, because keep_within_limits may pop steps from the front.
    done_ = steps_.size();
    return true;
}

void ConfigurationHistory::keep_within_limits() {
    // A steps limit of 0 or below counts as 1. The entry limit drops the oldest steps but always
    // leaves the newest, so a single step larger than the limit is still kept.
    const auto step_limit = static_cast<std::size_t>(std::max(limits_.steps, 1));
    while (steps_.size() > step_limit || (entries_ > limits_.entries && steps_.size() > 1)) {
        entries_ -= steps_.front().entries;
        steps_.pop_front();
    }
}

void ConfigurationHistory::apply(Step& step, Configuration& config) {
    for (SlotValue& value : step.slot_values) {
        const auto slot = static_cast<std::size_t>(value.slot);
        // seen_ follows every swapped field, so the record() at the start of the next undo or redo
        // sees no change made by the history itself.
        std::swap(value.kind, config.kinds[slot]);
        std::swap(value.code, config.codes[slot]);
        std::swap(value.sequence, config.sequences[slot]);
        seen_.kinds[slot] = config.kinds[slot];
        seen_.codes[slot] = config.codes[slot];
        seen_.sequences[slot] = config.sequences[slot];
    }
    for (std::size_t index = 0; index < kPredefinedLists.size(); ++index) {
        if (!step.lists[index]) continue;
        ItemList& list = predefined_list(config, kPredefinedLists[index]);
        std::swap(*step.lists[index], list);
        predefined_list(seen_, kPredefinedLists[index]) = list;
    }
    if (step.backlight) {
        std::swap(*step.backlight, config.backlight);
        seen_.backlight = config.backlight;
    }
}

bool ConfigurationHistory::undo(Configuration& config) {
    // Recording first turns unrecorded edits into a step, so undo reverts those edits first.
    // Example: with done_ at 2, steps_[1] is applied and done_ becomes 1.
    record(config);
    if (done_ == 0) return false;
    --done_;
    apply(steps_[done_], config);
    return true;
}

bool ConfigurationHistory::redo(Configuration& config) {
    // If record() adds a step here, it drops the redo tail and sets done_ to steps_.size(), so
    // redo after fresh edits returns false.
    record(config);
    if (done_ == steps_.size()) return false;
    apply(steps_[done_], config);
    ++done_;
    return true;
}

void ConfigurationHistory::set_keyboard_layers(const Configuration& config) {
    keyboard_.kinds = config.kinds;
    keyboard_.codes = config.codes;
    keyboard_.sequences = config.sequences;
}

bool ConfigurationHistory::unwritten(const Configuration& config) const {
    // Only keys kFirstKey to kLastKey are checked, over all layers. The result is true at the
    // first slot whose kind, and code or sequence, differ from keyboard_.
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(slot_index(key, layer));
            if (!same_on_keyboard(keyboard_, config, slot)) return true;
        }
    }
    return false;
}

}  // namespace zd30::model
