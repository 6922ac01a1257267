/*
 * Compares two profile documents section by section and appends one ProfileDifference for each
 * changed item: the variant, then each predefined list's own fields and entries, then key colours,
 * then each layer's key assignments. Each side is shown as one-line JSON. Backlight and layers are
 * walked by index over `left` and read at the same index in `right`, so both must hold the same
 * keys in the same order.
 */
#include "profile/profile_diff.h"

#include "profile/profile_json_names.h"

namespace zd30::profile {
namespace {

using Place = ProfileDifference::Place;

// `value` without the members named; what a difference shows of it.
Json without(Json value, std::initializer_list<std::string_view> members) {
    for (std::string_view name : members) value.erase(std::string(name));
    return value;
}

std::string side(const Json& array, std::size_t index) {
    // This is empty where the entry exists on one side only, which is how the longer list's extra
    // entries show.
    return index < array.size() ? one_line_json(array[index]) : std::string();
}

void diff_predefined(const Json& left, const Json& right, std::vector<ProfileDifference>& out) {
    for (const json::PredefinedName& library : json::kPredefinedNames) {
        const Json& a = left[library.name];
        const Json& b = right[library.name];
        const Json own_a = without(a, {json::kEntries});
        const Json own_b = without(b, {json::kEntries});
        // The list's own fields give at most one difference, with entry -1, however many of them
        // changed.
        if (own_a != own_b) {
            out.push_back({Place::kPredefined, library.list, -1, -1, 0, one_line_json(own_a),
                           one_line_json(own_b)});
        }
        const Json& entries_a = a[json::kEntries];
        const Json& entries_b = b[json::kEntries];
        // This runs to the longer list. If left has 3 entries and right has 5, equal where both
        // have them, the result is differences at 3 and 4 with an empty left side.
        for (std::size_t i = 0; i < std::max(entries_a.size(), entries_b.size()); ++i) {
            if (i < entries_a.size() && i < entries_b.size() && entries_a[i] == entries_b[i]) {
                continue;
            }
            out.push_back({Place::kPredefined, library.list, static_cast<int>(i), -1, 0,
                           side(entries_a, i), side(entries_b, i)});
        }
    }
}

void diff_backlight(const Json& left, const Json& right, std::vector<ProfileDifference>& out) {
    for (std::size_t i = 0; i < left.size(); ++i) {
        // The key number comes from `left`; only the colour is compared.
        const Json& a = left[i][json::kColour];
        const Json& b = right[i][json::kColour];
        if (a == b) continue;
        out.push_back({Place::kBacklight,
                       {},
                       -1,
                       -1,
                       left[i][json::kKey].get<int>(),
                       one_line_json(a),
                       one_line_json(b)});
    }
}

void diff_layers(const Json& left, const Json& right, std::vector<ProfileDifference>& out) {
    for (std::size_t layer = 0; layer < left.size(); ++layer) {
        const Json& keys_a = left[layer][json::kKeys];
        const Json& keys_b = right[layer][json::kKeys];
        for (std::size_t i = 0; i < keys_a.size(); ++i) {
            // The whole assignment is compared, key and caption included; the shown sides leave
            // both out.
            if (keys_a[i] == keys_b[i]) continue;
            out.push_back({Place::kKey,
                           {},
                           -1,
                           static_cast<int>(layer),
                           keys_a[i][json::kKey].get<int>(),
                           one_line_json(without(keys_a[i], {json::kKey, json::kCaption})),
                           one_line_json(without(keys_b[i], {json::kKey, json::kCaption}))});
        }
    }
}

}  // namespace

std::vector<ProfileDifference> diff_profiles(const Json& left, const Json& right) {
    std::vector<ProfileDifference> out;
    if (left[json::kVariant] != right[json::kVariant]) {
        out.push_back({Place::kVariant,
                       {},
                       -1,
                       -1,
                       0,
                       one_line_json(left[json::kVariant]),
                       one_line_json(right[json::kVariant])});
    }
    diff_predefined(left[json::kPredefined], right[json::kPredefined], out);
    diff_backlight(left[json::kBacklight], right[json::kBacklight], out);
    diff_layers(left[json::kLayers], right[json::kLayers], out);
    return out;
}

}  // namespace zd30::profile
