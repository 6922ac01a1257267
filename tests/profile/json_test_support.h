#pragma once
// Helpers shared by the tests of the JSON form.

#include <string>

#include "model/configuration.h"
#include "model/key_tables.h"
#include "profile/profile_json.h"

namespace zd30::profile::test {

const model::KeyTables& key_tables();

// A profile as the program makes them on `variant`: the factory keymap with
// one assignment of every kind (recorded and auto-interval macros, mouse
// steps, an unnamed key), library entries, colours and a few odd texts.
ProfileContent varied_profile(int variant);

// The JSON form of `content`; fails the test when it is refused.
Json exported(const ProfileContent& content);

// The content of `doc`; fails the test when it is refused.
ProfileContent imported(const Json& doc);

// The problem line profile_from_json gives for `doc`, or "accepted".
std::string refusal_of(const Json& doc);

// The bytes SaveProfile writes for `content`.
std::string saved_bytes(const ProfileContent& content);

}  // namespace zd30::profile::test
