/*
 * Builds the configurations the profile benchmark measures, both starting from the defaults of
 * device type 3. One gives every slot from the first key on the same alternating Left Shift macro
 * and a single colour. The other gives a few keys macros, one key a combo, adds those to the
 * predefined libraries and colours each key differently.
 */
#include "bench_configurations.h"

#include <string>

#include "model/sequence_limits.h"

namespace zd30::profile::bench {
namespace {

constexpr int kDeviceType = 3;

// An auto-interval macro for the macro library view, with cycles set to 3, whose entries alternate
// Left Shift Down (even indices) and Left Shift UP (odd indices).
model::ItemList shift_macro(int length) {
    model::ItemList macro;
    macro.size_of_view = model::kMacroLibraryView;
    macro.is_auto_interval = true;
    macro.cycles = 3;
    for (int i = 0; i < length; ++i) macro.append(i % 2 ? L"Left Shift UP" : L"Left Shift Down");
    return macro;
}

}  // namespace

std::unique_ptr<model::Configuration> macro_everywhere(int macro_length) {
    auto config = std::make_unique<model::Configuration>();
    model::reset_to_defaults(*config, kDeviceType);
    const model::ItemList macro = shift_macro(macro_length);
    // Slots run key by key, kLayerCount per key, so starting at kFirstKey * kLayerCount skips the
    // slots of keys before kFirstKey. Every later slot gets kind 3 and its own copy of the macro.
    for (int slot = model::kFirstKey * model::kLayerCount; slot < model::kSlotCount; ++slot) {
        config->kinds[static_cast<std::size_t>(slot)] = 3;
        config->sequences[static_cast<std::size_t>(slot)] = macro;
    }
    for (auto& colour : config->backlight.entries) colour = {255, 128, 7};
    return config;
}

std::unique_ptr<model::Configuration> typical() {
    auto config = std::make_unique<model::Configuration>();
    model::reset_to_defaults(*config, kDeviceType);
    for (int i = 0; i < 4; ++i) {
        // Layer 0 slot of keys 10 to 13; select_or_add also puts each macro into the predefined
        // macro library.
        const std::size_t slot = static_cast<std::size_t>((10 + i) * model::kLayerCount);
        config->kinds[slot] = 3;
        config->sequences[slot] = shift_macro(40);
        model::select_or_add(config->predefined_macro, config->sequences[slot]);
    }
    model::ItemList combo;
    combo.size_of_view = model::kComboLibraryView;
    combo.append(L"Left Ctrl");
    combo.append(L"C");
    config->kinds[20 * model::kLayerCount] = 2;
    config->sequences[20 * model::kLayerCount] = combo;
    model::select_or_add(config->predefined_combo, combo);
    for (int key = 1; key <= model::kKeyCount; ++key)
        config->backlight.entries[static_cast<std::size_t>(key)] = {key, 255 - key, 64};
    return config;
}

}  // namespace zd30::profile::bench
