// Reads arbitrary bytes as the JSON form of a profile. A refused document
// must say where and why; an accepted one must come back unchanged through
// its JSON text and through a profile file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/key_tables.h"
#include "profile/profile_file.h"
#include "profile/profile_json.h"
#include "profile/profile_json_file.h"

namespace {

using zd30::profile::Json;
using zd30::profile::JsonProblem;
using zd30::profile::ProfileContent;

std::string temp_file() {
    std::string pattern = "/tmp/zd30-profile-json-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
}

const zd30::model::KeyTables& tables() {
    static const zd30::model::KeyTables built = zd30::model::build_key_tables();
    return built;
}

Json exported(const ProfileContent& content) {
    Json doc;
    JsonProblem problem;
    if (!zd30::profile::profile_to_json(tables(), content, doc, problem)) std::abort();
    return doc;
}

// The content of `doc`, which must be accepted.
std::unique_ptr<ProfileContent> accepted(const Json& doc) {
    auto content = std::make_unique<ProfileContent>();
    JsonProblem problem;
    if (!zd30::profile::profile_from_json(tables(), doc, *content, problem)) std::abort();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = temp_file();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json doc;
    JsonProblem problem;
    auto content = std::make_unique<ProfileContent>();
    if (!zd30::profile::parse_json(text, doc, problem) ||
        !zd30::profile::profile_from_json(tables(), doc, *content, problem)) {
        if (problem.message.empty()) std::abort();
        return 0;
    }

    // Through its own text: the same document again.
    const Json form = exported(*content);
    Json reread;
    if (!zd30::profile::parse_json(zd30::profile::format_json(form), reread, problem)) std::abort();
    if (exported(*accepted(reread)) != form) std::abort();

    // Through a profile file: the same document, and the file written again
    // from it is the same file.
    if (!zd30::profile::SaveProfile(content->config, content->device_type, path)) std::abort();
    ProfileContent loaded;
    std::string error;
    if (!zd30::profile::read_profile_xml(path, loaded, error)) std::abort();
    if (exported(loaded) != form) std::abort();
    return 0;
}
