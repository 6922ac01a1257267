#pragma once
// Labels of a job's window that say the job waits for a cancelled one: while
// it waits they show the waiting texts in place of their own captions, which
// come back when its own exchange with the keyboard begins.

#include <cstdint>
#include <map>
#include <vector>

#include "model/language.h"
#include "skin/element_array.h"

namespace zd30::jobs {

// The title while a job waits for a cancelled one to finish its exchange
// with the keyboard, and the line that tells why.
inline constexpr model::LocalText kTextWaitingForKeyboard{L"等待键盘", L"Waiting for keyboard"};
inline constexpr model::LocalText kTextKeyboardFinishingCancelledJob{
    L"键盘正在完成已取消的读写…", L"Keyboard is finishing a cancelled job…"};

class WaitingLabels {
public:
    struct Label {
        int32_t id;
        model::LocalText text;
    };
    explicit WaitingLabels(std::vector<Label> labels) : labels_(std::move(labels)) {}

    // Puts the waiting texts on the labels of `elements`, or their own
    // captions back; false when they already showed that.
    bool show(skin::ElementArray& elements, bool waiting);
    bool waiting() const { return waiting_; }

private:
    std::vector<Label> labels_;
    bool waiting_ = false;
    std::map<int32_t, skin::CaptionMap> own_captions_;
};

}  // namespace zd30::jobs
