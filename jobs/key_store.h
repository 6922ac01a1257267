#pragma once
// The key part of the configuration that the key jobs move: kind, code and
// sequence of every slot (slot = key * 6 + layer). A job works on its own
// copy; the user-interface thread copies it in and out of the configuration.

#include <array>

#include "model/configuration.h"

namespace zd30::jobs {

struct KeyStore {
    std::array<int, model::kSlotCount> kinds{};
    std::array<int, model::kSlotCount> codes{};
    std::array<model::ItemList, model::kSlotCount> sequences;

    // Copy of the key part of `config`.
    static KeyStore of(const model::Configuration& config);
    // Writes every slot into `config`, leaving everything else alone.
    void apply_to(model::Configuration& config) const;
    // The assignment in slot (key, layer); kind 0 for a non-slot.
    model::KeyAssignment read(int key, int layer) const;
    // Overwrites kind, code and sequence of slot (key, layer); false, nothing
    // written, for a non-slot.
    bool write(int key, int layer, const model::KeyAssignment& assignment);
};

}  // namespace zd30::jobs
