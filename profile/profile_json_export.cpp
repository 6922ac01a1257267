// Writing a configuration in its JSON form (profile_json.h).
#include <cstdio>

#include "hwi/device_types.h"
#include "model/keyboard_layout.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/json_list_defaults.h"
#include "profile/key_name_index.h"
#include "profile/profile_json.h"
#include "profile/profile_json_names.h"
#include "profile/sequence_step.h"

namespace zd30::profile {
namespace {

using model::ItemList;
using Form = SequenceStep::Form;

// How the texts of a list read: names of sequences (a library) or steps.
enum class Entries { kNamed, kSteps };

// Converts a wide string to UTF-8 through the platform codec; every text in the JSON form passes
// through here.
std::string utf8(std::wstring_view text) { return encoding::to_utf8(text); }

// Dereferences key_layout's result, so this is called only with keys from kFirstKey to kLastKey.
std::string caption_of(int key) { return utf8(model::key_layout(key)->caption); }

// Produces an object with exactly one of key, delay or text. Only the key-down and key-up forms
// add a press member. read_step in the import enforces the same shape.
Json step_json(const KeyNameIndex& names, const std::wstring& entry) {
    const SequenceStep step = step_of_entry(names, entry);
    Json value = Json::object();
    switch (step.form) {
        case Form::kKey: value[json::kKey] = utf8(step.text); break;
        case Form::kKeyDown:
        case Form::kKeyUp:
            value[json::kKey] = utf8(step.text);
            value[json::kPress] = step.form == Form::kKeyDown ? json::kPressDown : json::kPressUp;
            break;
        case Form::kDelay: value[json::kDelay] = step.delay_ms; break;
        case Form::kText: value[json::kText] = utf8(step.text); break;
    }
    return value;
}

// Play mode, cycles, auto interval, delay and view are always written. The items are names for a
// library or steps for a sequence.
Json list_json(const KeyNameIndex& names, const ItemList& list, Entries entries) {
    Json value = Json::object();
    value[json::kPlayMode] = list.play_mode;
    value[json::kCycles] = list.cycles;
    value[json::kAutoInterval] = list.is_auto_interval;
    value[json::kDelayMs] = list.delay;
    value[json::kView] = {{json::kViewSize, list.size_of_view},
                          {json::kViewStart, list.view_start_at},
                          {json::kViewCursor, list.cursor_pos}};
    Json items = Json::array();
    for (int i = 0; i < list.count(); ++i) {
        const std::wstring& text = list.texts()[static_cast<std::size_t>(i)];
        Json item =
            entries == Entries::kNamed ? Json{{json::kName, utf8(text)}} : step_json(names, text);
        const ItemList& child = *list.child(i);
        // A child is written only when it differs from the usual child for this list's view size.
        // On reading, such a child is rebuilt from the view size, which the import reads first.
        if (!is_usual_child(child, list.size_of_view)) {
            // A library entry holds its child under "sequence" and a step under "child". Either
            // way the child is written as steps.
            item[entries == Entries::kNamed ? json::kSequence : json::kChild] =
                list_json(names, child, Entries::kSteps);
        }
        items.push_back(std::move(item));
    }
    value[entries == Entries::kNamed ? json::kEntries : json::kSteps] = std::move(items);
    return value;
}

std::string colour_text(const model::BacklightColour& colour) {
    // Eight bytes hold the mark, six hex digits and the terminating NUL. Each channel is two
    // digits here because colour_json calls this only for channels in 0..255. For example, {255,
    // 0, 16} gives "#FF0010".
    char text[8];
    std::snprintf(text, sizeof text, "%c%02X%02X%02X", json::kColourMark, colour.red, colour.green,
                  colour.blue);
    return text;
}

bool is_channel(int32_t value) { return value >= 0 && value <= 0xFF; }

// "#RRGGBB"; the three numbers as they are when one lies outside 0..255
// (drawn and sent by its low 8 bits, kept whole in a profile).
Json colour_json(const model::BacklightColour& colour) {
    if (is_channel(colour.red) && is_channel(colour.green) && is_channel(colour.blue)) {
        return colour_text(colour);
    }
    // The array form keeps any int32 channel whole; read_colour accepts it back.
    return Json::array({colour.red, colour.green, colour.blue});
}

Json backlight_json(const model::BacklightTable& backlight) {
    Json entries = Json::array();
    // Entries are indexed by key number, so entry 0 of the table is not exported.
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        entries.push_back({{json::kKey, key},
                           {json::kCaption, caption_of(key)},
                           {json::kColour, colour_json(backlight.entries[key])}});
    }
    return entries;
}

// Thrown when a slot holds what the JSON form cannot name; caught below.
struct Unnamed {
    JsonProblem problem;
};

Json key_json(const KeyNameIndex& names, const model::Configuration& config, int key, int layer,
              const std::string& at) {
    const auto slot = static_cast<std::size_t>(model::slot_index(key, layer));
    const int kind = config.kinds[slot];
    const std::string_view kind_name = json::kind_json_name(kind);
    // A kind with no JSON name cannot be written. The problem's pointer is the key's own pointer
    // plus "kind".
    if (kind_name.empty()) {
        throw Unnamed{{pointer_to(at, json::kKind), "the profile holds kind " +
                                                        std::to_string(kind) +
                                                        ", which has no name (kinds are 0..8)"}};
    }
    const int code = config.codes[slot];
    Json value = {{json::kKey, key},
                  {json::kCaption, caption_of(key)},
                  {json::kKind, kind_name},
                  {json::kCode, code}};
    const std::wstring code_name = names.name_of_code(code);
    // The name is written only when the code has one; the import checks it against the code when
    // both are present.
    if (!code_name.empty()) value[json::kName] = utf8(code_name);
    const ItemList& sequence = config.sequences[slot];
    // A slot's sequence is compared with the usual child for a view size of 0; a usual sequence is
    // left out.
    if (!is_usual_child(sequence, 0)) {
        value[json::kSequence] = list_json(names, sequence, Entries::kSteps);
    }
    return value;
}

Json layers_json(const KeyNameIndex& names, const model::Configuration& config) {
    Json layers = Json::array();
    for (int layer = 0; layer < model::kLayerCount; ++layer) {
        const std::string at =
            pointer_to(pointer_to(pointer_to("", json::kLayers), layer), json::kKeys);
        Json keys = Json::array();
        for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
            // keys.size() is read before the push, so it is the index the new element takes in the
            // array.
            keys.push_back(key_json(names, config, key, layer, pointer_to(at, keys.size())));
        }
        layers.push_back({{json::kLayer, layer}, {json::kKeys, std::move(keys)}});
    }
    return layers;
}

}  // namespace

bool profile_to_json(const model::KeyTables& tables, const ProfileContent& content, Json& out,
                     JsonProblem& problem) {
    const KeyNameIndex names(tables);
    const model::Configuration& config = content.config;
    Json doc = {{json::kFormat, json::kFormatName},
                {json::kVersion, json::kFormatVersion},
                {json::kVariant, variant_name(content.device_type)}};
    Json predefined = Json::object();
    for (const json::PredefinedName& library : json::kPredefinedNames) {
        predefined[library.name] =
            list_json(names, model::predefined_list(config, library.list), Entries::kNamed);
    }
    doc[json::kPredefined] = std::move(predefined);
    doc[json::kBacklight] = backlight_json(config.backlight);
    // Only the layers can hold something unnamed. The predefined lists and backlight are built
    // first, and `out` is assigned only on success.
    try {
        doc[json::kLayers] = layers_json(names, config);
    } catch (const Unnamed& unnamed) {
        problem = unnamed.problem;
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace zd30::profile
