/*
 * Copies the whole working backlight table into the exchange before a selection run, and
 * afterwards writes the chosen colour into each entry whose flag was set.
 */
#include "backlight/multi_key_exchange.h"

namespace zd30::backlight {

void begin_multi_key(MultiKeyExchange& exchange, const model::BacklightTable& working) {
    exchange.selected.fill(false);
    exchange.colours = working.entries;
}

void apply_multi_key(const MultiKeyExchange& exchange, model::BacklightTable& working) {
    for (int key = 0; key < model::BacklightTable::kEntryCount; ++key) {
        if (exchange.selected[key]) working.entries[key] = exchange.chosen;
    }
}

}  // namespace zd30::backlight
