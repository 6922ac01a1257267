#pragma once
// A temporary folder for one test, removed with everything in it when the
// object goes away.

#include <filesystem>
#include <string>

namespace zd30::test_support {

class TempDir {
public:
    // A new, empty folder under the system's temporary folder whose name
    // starts with "zd30-<tag>-". Fails the process loudly when none can be
    // made: a test without its folder would only fail later and obscurely.
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zd30::test_support
