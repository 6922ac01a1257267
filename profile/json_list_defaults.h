#pragma once
// The child list an entry of an ItemList gets when it is appended: no
// entries, the fresh playback fields and its parent's view size. The JSON
// form leaves such a child out; reading gives it back.

#include "model/item_list.h"

namespace zd30::profile {

inline bool is_usual_child(const model::ItemList& list, int parent_view) {
    return list.empty() && list.size_of_view == parent_view && list.view_start_at == 0 &&
           list.cursor_pos == 0 && list.cycles == model::ItemList::kFreshCycles &&
           !list.is_auto_interval && list.delay == model::ItemList::kFreshDelay &&
           list.play_mode == model::ItemList::kFreshPlayMode;
}

}  // namespace zd30::profile
