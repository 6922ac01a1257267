#pragma once
// The five device jobs as plain routines over a device port and the parts of
// the configuration they move. Each returns true when every library call it
// made succeeded; on false the data it filled in may be partial and must not
// be taken as the keyboard's.

#include "jobs/device_port.h"
#include "jobs/key_store.h"
#include "model/backlight_table.h"
#include "model/configuration.h"
#include "model/key_tables.h"

namespace zd30::jobs {

// Number of ints the backlight exchange moves: keys 1..68, three channels.
inline constexpr int kBacklightValueCount = model::kKeyCount * 3;

// Empties the library's table, stores the key configuration array of every
// set assignment of layers 0..5, keys 1..68 (kind 0 is never stored), and
// sends the table; the library posts progress per slot to `window`.
bool write_keys(DevicePort& port, const model::KeyTables& tables, const KeyStore& keys,
                HWND window);

// Receives the keyboard's key definitions (progress per record to `window`)
// and updates every slot of layers 0..5, keys 1..68 of `keys` from them.
bool read_keys(DevicePort& port, const model::KeyTables& tables, KeyStore& keys, HWND window);

// Sends entries 1..68 of `table` as 204 values, red, green, blue per key.
bool write_backlight(DevicePort& port, const model::BacklightTable& table);

// Receives the keyboard's backlight and copies it into entries 1..68 of
// `table`; entry 0 is left alone.
bool read_backlight(DevicePort& port, model::BacklightTable& table);

// Receives the 68 press counts into counters 1..68 and ranks them (see
// rank_press_counters); counter 0 is left alone.
bool read_counters(DevicePort& port, model::PressCounters& counters);

// Sets counter 69 to the most pressed key and counter 70 to the least
// pressed key with a count above 0, the first of equal counts winning; each
// is -1 when that key's count is not above 0.
void rank_press_counters(model::PressCounters& counters);

}  // namespace zd30::jobs
