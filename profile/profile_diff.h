#pragma once
// The differences between two profiles, compared in their JSON form: the
// variant, each predefined list (its own fields, then entry by entry), the
// colour of each key and each key's assignment in each layer.

#include <string>
#include <vector>

#include "model/configuration.h"
#include "profile/json_text.h"

namespace zd30::profile {

struct ProfileDifference {
    enum class Place { kVariant, kPredefined, kBacklight, kKey };
    Place place = Place::kVariant;
    model::PredefinedList list = model::PredefinedList::kCombo;  // kPredefined
    int entry = -1;  // kPredefined: the entry's index; -1 for the list's own fields
    int layer = -1;  // kKey
    int key = 0;     // kBacklight, kKey
    // Each side on one line as JSON (an assignment without its key and
    // caption); empty where that side has no such entry.
    std::string left;
    std::string right;

    friend bool operator==(const ProfileDifference&, const ProfileDifference&) = default;
};

// Every difference between `left` and `right`, two documents as
// profile_to_json writes them, in document order.
std::vector<ProfileDifference> diff_profiles(const Json& left, const Json& right);

}  // namespace zd30::profile
