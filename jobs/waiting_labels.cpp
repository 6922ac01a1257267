/*
 * Swaps each listed label's captions for its waiting text and back again. On entering the waiting
 * state it saves the label's own captions by id, and on leaving it restores them. A call with the
 * state already shown changes nothing.
 */
#include "jobs/waiting_labels.h"

#include "skin/layouts/element_builders.h"

namespace zd30::jobs {

bool WaitingLabels::show(skin::ElementArray& elements, bool waiting) {
    if (waiting == waiting_) return false;
    waiting_ = waiting;
    for (const Label& label : labels_) {
        const int index = skin::find_element(elements, label.id);
        // A label that this window's elements lack is skipped.
        if (index < 0) continue;
        skin::CaptionMap& captions = elements[static_cast<std::size_t>(index)].captions;
        if (waiting) {
            own_captions_[label.id] = captions;
            skin::set_texts(captions, label.text.chinese, label.text.english);
        } else {
            captions = own_captions_[label.id];
        }
    }
    return true;
}

}  // namespace zd30::jobs
