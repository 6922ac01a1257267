#pragma once
// The same profile work done with pugixml, as the yardstick: build and save
// the same document from a Configuration, and load, walk and read it back
// into one.

#include <filesystem>

#include "model/configuration.h"

namespace zd30::profile::bench {

bool pugi_save_profile(const model::Configuration& config, const std::filesystem::path& path);
// Loads a profile whose sections stand at the top level (no root line).
bool pugi_load_profile(model::Configuration& config, const std::filesystem::path& path);

}  // namespace zd30::profile::bench
