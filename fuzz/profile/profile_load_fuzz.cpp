// Loads arbitrary bytes as a profile file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/configuration.h"
#include "profile/profile_file.h"
#include "profile/profile_format.h"

namespace {

// mkstemp fills in the XXXXXX of the pattern in place and creates the file. Only the name is kept,
// because the descriptor is closed at once.
std::string temp_file() {
    std::string pattern = "/tmp/zd30-profile-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Because it is static, one file is made per process and rewritten for each input.
    static const std::string path = temp_file();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    // Opening with "wb" truncates the file, so an empty input leaves it empty.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    auto config = std::make_unique<zd30::model::Configuration>();
    // The load's result is ignored, so the check below also runs on whatever a failed or partial
    // load left behind.
    zd30::profile::LoadProfile(*config, 3, path);
    for (int key = 0; key < zd30::model::kKeyRows; ++key) {
        // Lists that came from the file stay within what the program can hold.
        for (int layer = 0; layer < zd30::model::kLayerCount; ++layer) {
            // The key and the layer together select one slot of the sequence lists.
            const auto slot = static_cast<std::size_t>(zd30::model::slot_index(key, layer));
            if (config->sequences[slot].count() > zd30::profile::kMaxListEntries) std::abort();
        }
    }
    return 0;
}
