/*
 * Copies the kind, code and sequence arrays whole between a configuration and the store. It reads
 * or writes one slot at model::slot_index only after model::is_slot accepts (key, layer), so a bad
 * key or layer never indexes the arrays.
 */
#include "jobs/key_store.h"

namespace zd30::jobs {

KeyStore KeyStore::of(const model::Configuration& config) {
    KeyStore store;
    store.kinds = config.kinds;
    store.codes = config.codes;
    store.sequences = config.sequences;
    return store;
}

void KeyStore::apply_to(model::Configuration& config) const {
    config.kinds = kinds;
    config.codes = codes;
    config.sequences = sequences;
}

model::KeyAssignment KeyStore::read(int key, int layer) const {
    if (!model::is_slot(key, layer)) return {};
    const int slot = model::slot_index(key, layer);
    return {kinds[slot], codes[slot], sequences[slot]};
}

bool KeyStore::write(int key, int layer, const model::KeyAssignment& assignment) {
    if (!model::is_slot(key, layer)) return false;
    const int slot = model::slot_index(key, layer);
    // All three arrays are written together, so a slot never pairs a new kind with an old code or
    // sequence.
    kinds[slot] = assignment.kind;
    codes[slot] = assignment.code;
    sequences[slot] = assignment.sequence;
    return true;
}

}  // namespace zd30::jobs
