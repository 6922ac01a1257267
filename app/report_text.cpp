/*
 * Builds the report box text from a ReportInputs snapshot and the skin elements.
 * counter_key_caption finds the captions of the highest and lowest pressed keys. report_header
 * joins them with the variant name and the language texts. report_key_lines adds the hovered key's
 * count and its three FN layers. The pointers in ReportInputs must be set before any call, since
 * every function here dereferences them.
 */
#include "app/report_text.h"

#include "app/main_window_rules.h"

#include <array>

#include "hwi/device_types.h"
#include "model/key_codes.h"
#include "model/key_names.h"
#include "model/language.h"
#include "skin/element_array.h"
#include "skin/skin_geometry.h"

namespace zd30::app {
namespace {

// This is used when a counter names no key, so the header still shows a gap in that place.
constexpr const wchar_t* kNoKeyCaption = L"     ";

struct LanguageTexts {
    std::string_view language;
    const wchar_t* software;                    // after the variant name
    const wchar_t* lowest;                      // between the highest and the lowest caption
    const wchar_t* counter;                     // after the lowest caption
    std::array<const wchar_t*, 3> layer_lines;  // no FN, left FN, right FN
};

// Entries are looked up by exact language string. The order of layer_lines matches the fns array
// in report_key_lines.
constexpr LanguageTexts kTexts[] = {
    {model::kLanguageChinese,
     L" 编程软件 [版本 1.1.3]\r\n\r\n高频键：",
     L" 低频键：",
     L"\r\n敲击次数：",
     {L"\r\n\r\n无FN键：", L"\r\n左FN键：", L"\r\n右FN键："}},
    {model::kLanguageEnglish,
     L" Programming Software [Ver 1.1.3]\r\n\r\nHighest: ",
     L" Lowest: ",
     L"\r\nCounter: ",
     {L"\r\n\r\nNoneFN Key：", L"\r\nLeftFN Key：", L"\r\nRightFN Key："}},
};

const LanguageTexts* texts_for(const std::string& language) {
    for (const LanguageTexts& t : kTexts) {
        if (t.language == language) return &t;
    }
    // A null result makes the header empty and leaves only the count in the key lines.
    return nullptr;
}

// Each char is copied into a wchar_t without decoding.
std::wstring widen(std::string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::wstring counter_key_caption(skin::ElementArray& elements, const ReportInputs& in,
                                 int counter_index) {
    // The counter slot holds a key index, not a count.
    const int key = in.config->press_counters[static_cast<std::size_t>(counter_index)];
    if (!model::is_key_index(key)) return kNoKeyCaption;
    for (skin::SkinElement& e : elements) {
        // The first key element that holds that key index supplies the caption.
        if (e.id >= kFirstKeyElementId && e.value == key)
            return skin::caption_of(e, *in.language) + L" ";
    }
    return kNoKeyCaption;
}

std::wstring report_header(const ReportInputs& in, const std::wstring& highest,
                           const std::wstring& lowest) {
    const LanguageTexts* t = texts_for(*in.language);
    if (!t) return {};
    return widen(zd30::variant_name(in.device_type)) + t->software + highest + t->lowest + lowest +
           t->counter;
}

std::wstring report_key_lines(const ReportInputs& in, int key) {
    const int count = in.config->press_counters[static_cast<std::size_t>(key)];
    // A negative count gives no number, only the layer lines.
    std::wstring lines = count >= 0 ? std::to_wstring(count) : std::wstring();
    const LanguageTexts* t = texts_for(*in.language);
    if (!t) return lines;
    const int group = in.program2 ? model::kGroupProgram2 : model::kGroupProgram1;
    const int fns[] = {model::kFnNone, model::kFnLeft, model::kFnRight};
    for (std::size_t i = 0; i < 3; ++i) {
        // The group is the programmable keyboard in view, so the three lines show that keyboard's
        // no-FN, left-FN and right-FN layers.
        const int layer = model::layer_index(group, fns[i]);
        const int kind = model::read_slot(*in.config, key, layer).kind;
        lines += t->layer_lines[i] +
                 std::wstring(model::kind_name(*in.tables, kind, *in.language)) + L" " +
                 model::assignment_label(*in.tables, *in.config, key, layer);
    }
    return lines;
}

std::wstring report_text(skin::ElementArray& elements, const ReportInputs& in, int mouse_x,
                         int mouse_y) {
    const std::wstring highest = counter_key_caption(elements, in, model::kCounterHighestKey);
    const std::wstring lowest = counter_key_caption(elements, in, model::kCounterLowestKey);
    std::wstring text = report_header(in, highest, lowest);
    for (const skin::SkinElement& e : elements) {
        // Skips non-key elements and key labels, so only a key's own rectangle is tested against
        // the pointer.
        if (e.id < kFirstKeyElementId || e.label || !skin::contains(e.rect, {mouse_x, mouse_y}))
            continue;
        if (model::is_key_index(e.value)) text += report_key_lines(in, e.value);
        // The loop stops at the first containing key even when its value is not a key index, which
        // leaves the text as just the header.
        break;
    }
    return text;
}

}  // namespace zd30::app
