/*
 * Implements the device jobs as loops over layers and keys 1..68 that convert between model data
 * and the flat int arrays the port exchanges. Write routines build each array and then send; read
 * routines receive first and then copy out. Every call's result is folded into one flag without
 * stopping the loop, so one failure never skips the remaining keys.
 */
#include "jobs/job_routines.h"

#include <algorithm>
#include <vector>

#include "jobs/key_array.h"

namespace zd30::jobs {
namespace {

using model::kFirstKey;
using model::kLastKey;
using model::kLayerCount;

// Red, green and blue per key.
constexpr int kChannels = 3;

}  // namespace

bool write_keys(DevicePort& port, const model::KeyTables& tables, const KeyStore& keys,
                HWND window) {
    bool ok = port.prepare();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKey; key <= kLastKey; ++key) {
            std::vector<int> array = key_array_of(tables, keys.read(key, layer));
            // An empty array marks an unset key, which is never stored.
            if (array.empty()) continue;
            // The call comes before `&& ok` so it still runs after an earlier failure.
            ok = port.setKeyConfiguration(layer, key, array.data(),
                                          static_cast<int>(array.size())) &&
                 ok;
        }
    }
    // The table is sent even when some store failed, and that failure still makes the result
    // false.
    return port.writeKeyConfigurationToDev(window) && ok;
}

bool read_keys(DevicePort& port, const model::KeyTables& tables, KeyStore& keys, HWND window) {
    bool ok = port.readKeyDefinationFromDev(window);
    std::vector<int> array(keyarray::kCapacity);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int key = kFirstKey; key <= kLastKey; ++key) {
            // Zeroing stops the previous key's values from showing through when the library fills
            // fewer ints.
            std::fill(array.begin(), array.end(), 0);
            ok = port.getKeyConfiguration(layer, key, array.data(), keyarray::kCapacity) && ok;
            // The current assignment is read first; fields the array does not set keep their
            // values.
            model::KeyAssignment assignment = keys.read(key, layer);
            apply_key_array(tables, array, assignment);
            keys.write(key, layer, assignment);
        }
    }
    return ok;
}

bool write_backlight(DevicePort& port, const model::BacklightTable& table) {
    std::vector<int> values;
    values.reserve(kBacklightValueCount);
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        const model::BacklightColour& c = table.entries[key];
        // Key k's colour lands at values (k-1)*3 to (k-1)*3+2, which is the order read_backlight
        // expects.
        values.insert(values.end(), {c.red, c.green, c.blue});
    }
    return port.setKeyboardLightArea(values.data());
}

bool read_backlight(DevicePort& port, model::BacklightTable& table) {
    const bool received = port.readKeyLightFromDev();
    std::vector<int> values(kBacklightValueCount);
    const bool copied = port.getKeyboardLightArea(values.data());
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        // Key 1 reads values 0..2 and key 68 reads values 201..203.
        const int* rgb = &values[(key - kFirstKey) * kChannels];
        table.entries[key] = {rgb[0], rgb[1], rgb[2]};
    }
    // Entries are overwritten even when an exchange failed, which is why a false result must not
    // be trusted.
    return received && copied;
}

bool read_counters(DevicePort& port, model::PressCounters& counters) {
    std::vector<int> counts(model::kKeyCount);
    const bool ok = port.getPressCounterFromDev(counts.data());
    // counts[0] belongs to key 1.
    for (int key = kFirstKey; key <= kLastKey; ++key) counters[key] = counts[key - kFirstKey];
    rank_press_counters(counters);
    return ok;
}

void rank_press_counters(model::PressCounters& counters) {
    // Both start at key 1, so the scan begins at key 2.
    int highest = kFirstKey;
    int lowest = kFirstKey;
    for (int key = kFirstKey + 1; key <= kLastKey; ++key) {
        const int count = counters[key];
        // A strict comparison keeps the first of equal counts.
        if (count > counters[highest]) highest = key;
        // A zero or negative lowest is replaced by any positive count; for counts 0, 5, 3 on keys
        // 1..3, lowest moves to key 2, then to key 3.
        if (count > 0 && (count < counters[lowest] || counters[lowest] <= 0)) lowest = key;
    }
    // If key 1 stays highest with count 0, no key was pressed, and the result is kNoKey.
    counters[model::kCounterHighestKey] = counters[highest] > 0 ? highest : model::kNoKey;
    counters[model::kCounterLowestKey] = counters[lowest] > 0 ? lowest : model::kNoKey;
}

}  // namespace zd30::jobs
