/*
 * Formats what 93TKCTL prints: the press counters as an aligned table or as CSV, and the key
 * listing of a configuration. Counters 1..68 are per-key counts, while kCounterHighestKey and
 * kCounterLowestKey hold a key number rather than a count. Every line is built with format, a
 * printf wrapper that sizes its buffer first, and captions come from the key layout.
 */
#include "cli/reports.h"

#include <array>
#include <cstdio>

#include "model/key_names.h"
#include "model/keyboard_layout.h"
#include "model/language.h"
#include "platform/encoding/unicode_codecs.h"

namespace zd30::cli {
namespace {

// These are indexed by model::layer_group and model::layer_fn in layer_title.
constexpr std::array<const char*, 2> kGroupNames{"Program1", "Program2"};
constexpr std::array<const char*, 3> kFnNames{"no FN", "right FN", "left FN"};

std::string caption_of(int key) {
    const model::KeyLayoutEntry* entry = model::key_layout(key);
    return entry ? encoding::to_utf8(entry->caption) : std::string();
}

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string csv_field(const std::string& text) {
    // A caption ab"c becomes "ab""c" with its quote doubled; a caption without a comma, quote or
    // line end is returned unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string format(const char* pattern, auto... values) {
    // The first call only measures. The buffer gets one extra character for snprintf's terminator,
    // which the resize then drops; an error or empty result gives an empty string.
    const int size = std::snprintf(nullptr, 0, pattern, values...);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, values...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string ranked_key(const model::PressCounters& counters, int index) {
    const int key = counters[index];
    // The stored entry is a key number, so any value that is not a key index, such as -1, prints
    // "none".
    if (!model::is_key_index(key)) return "none";
    return format("key %d \"%s\", %d presses", key, caption_of(key).c_str(), counters[key]);
}

}  // namespace

std::string layer_title(int layer) {
    return std::string(kGroupNames[model::layer_group(layer)]) + ", " +
           kFnNames[model::layer_fn(layer)];
}

std::string counters_table(const model::PressCounters& counters) {
    std::string out = "key  caption       count\n";
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        // %-12s pads the caption to 12 characters; a longer caption pushes the count to the right.
        out += format("%3d  %-12s %6d\n", key, caption_of(key).c_str(), counters[key]);
    }
    out += "Most pressed:  " + ranked_key(counters, model::kCounterHighestKey) + "\n";
    out += "Least pressed: " + ranked_key(counters, model::kCounterLowestKey) + "\n";
    return out;
}

std::string counters_csv(const model::PressCounters& counters) {
    std::string out = "key,caption,count,most,least\n";
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        // The last two columns compare each key number with the key stored in the ranking
        // counters.
        out += format("%d,%s,%d,%d,%d\n", key, csv_field(caption_of(key)).c_str(), counters[key],
                      counters[model::kCounterHighestKey] == key ? 1 : 0,
                      counters[model::kCounterLowestKey] == key ? 1 : 0);
    }
    return out;
}

std::string key_listing(const model::KeyTables& tables, const model::Configuration& config,
                        int layer) {
    std::string out;
    for (int l = 0; l < model::kLayerCount; ++l) {
        // A layer of -1 lists all six layers; a layer from 0 to 5 lists only that one.
        if (layer >= 0 && l != layer) continue;
        out += format("Layer %d (%s)\n", l, layer_title(l).c_str());
        for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
            const int kind = config.kinds[model::slot_index(key, l)];
            const std::wstring_view kind_text =
                model::kind_name(tables, kind, model::kLanguageEnglish);
            const std::string kind_name =
                kind_text.empty() ? format("kind %d", kind) : encoding::to_utf8(kind_text);
            const std::string label =
                encoding::to_utf8(model::assignment_label(tables, config, key, l));
            out += format("%3d  %-12s %-14s %s\n", key, caption_of(key).c_str(), kind_name.c_str(),
                          label.c_str());
        }
    }
    return out;
}

}  // namespace zd30::cli
