#pragma once
// Writing a file so that a failure never destroys what stood there before:
// the new content goes to a temporary file in the same folder, which is
// flushed to disk, closed and only then renamed over the target. Until the
// rename the old file is untouched; after it the new one is complete.

#include <filesystem>
#include <string>
#include <string_view>

namespace zd30::profile {

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file when commit() was not reached or failed.
    ~FileReplacement();

    // Prepares to replace `path`: creates the temporary file next to the
    // file it names (a symbolic link is followed, so the link stays and the
    // file it points to is replaced). The new file gets the old file's
    // permissions (and, where allowed, its owner); a new one gets the usual
    // permissions under the umask. Something that exists and is no regular
    // file (a device, a pipe) cannot be replaced and is opened to be written
    // in place. Returns false, with error() set, when nothing could be opened.
    bool open(const std::filesystem::path& path);

    // Appends `bytes` to the new content. False, with error() set, when they
    // could not all be written; the target is still untouched.
    bool write(std::string_view bytes);

    // Flushes the new content to disk, closes it and renames it over the
    // target. False, with error() set, when any step failed: the temporary
    // file is then removed and the old file stays as it was.
    bool commit();

    // The errno of the step that failed; 0 while nothing has.
    int error() const { return error_; }

private:
    bool fail(int error_number);
    void discard();

    int fd_ = -1;
    int error_ = 0;
    bool in_place_ = false;            // a device or pipe, written directly
    std::filesystem::path target_;     // what the temporary file replaces
    std::filesystem::path temporary_;  // empty once renamed or removed
};

}  // namespace zd30::profile
