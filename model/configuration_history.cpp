#include "model/configuration_history.h"

#include <algorithm>
#include <utility>

namespace zd30::model {
namespace {

constexpr std::array<PredefinedList, 3> kPredefinedLists = {
    PredefinedList::kCombo, PredefinedList::kMacro, PredefinedList::kEmulation};

// The same entries, children and playback fields; the view is not compared.
bool same_content(const ItemList& a, const ItemList& b) {
    if (a.texts() != b.texts() || a.cycles != b.cycles ||
        a.is_auto_interval != b.is_auto_interval || a.delay != b.delay ||
        a.play_mode != b.play_mode) {
        return false;
    }
    for (int index = 0; index < a.count(); ++index) {
        if (!same_content(*a.child(index), *b.child(index))) return false;
    }
    return true;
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
    return same_slot(a, b, slot);
}

}  // namespace

void ConfigurationHistory::restart(const Configuration& config) {
    steps_.clear();
    done_ = 0;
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
    }
    for (std::size_t index = 0; index < kPredefinedLists.size(); ++index) {
        const ItemList& before = predefined_list(seen_, kPredefinedLists[index]);
        if (!same_content(before, predefined_list(config, kPredefinedLists[index]))) {
            step.lists[index] = before;
        }
    }
    if (seen_.backlight != config.backlight) step.backlight = seen_.backlight;
    return step;
}

bool ConfigurationHistory::record(const Configuration& config) {
    Step step = difference(config);
    // Where the lists stand is kept even when nothing else changed.
    seen_ = config;
    if (step.empty()) return false;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > static_cast<std::size_t>(kStepLimit)) steps_.pop_front();
    done_ = steps_.size();
    return true;
}

void ConfigurationHistory::apply(Step& step, Configuration& config) {
    for (SlotValue& value : step.slot_values) {
        const auto slot = static_cast<std::size_t>(value.slot);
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
    record(config);
    if (done_ == 0) return false;
    --done_;
    apply(steps_[done_], config);
    return true;
}

bool ConfigurationHistory::redo(Configuration& config) {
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
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(slot_index(key, layer));
            if (!same_on_keyboard(keyboard_, config, slot)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace zd30::model
