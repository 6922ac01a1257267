#include "profile/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace zd30::profile {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;              // fresh temporary names tried before giving up
constexpr std::size_t kMaxNameStemBytes = 200;  // keeps the temporary name under NAME_MAX
constexpr mode_t kNewFileMode = 0666;           // narrowed by the umask, as for any new file

// The file a path names, following symbolic links; the path itself when the
// link leads nowhere (the new file then takes the link's place).
fs::path resolved_target(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved;
}

// A name for the temporary file beside `target` that no other writer picks
// at the same time: hidden, after the target, with a process-unique suffix.
fs::path temporary_name(const fs::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%d.%u.%d.%llx.tmp", static_cast<int>(getpid()),
                  counter++, attempt, clock);
    const std::string stem = target.filename().string().substr(0, kMaxNameStemBytes);
    return target.parent_path() / ("." + stem + suffix);
}

bool write_all(int fd, std::string_view bytes, int& error_number) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_number = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::fail(int error_number) {
    error_ = error_number != 0 ? error_number : EIO;
    discard();
    return false;
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool FileReplacement::open(const fs::path& path) {
    discard();
    error_ = 0;
    target_ = resolved_target(path);
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    in_place_ = exists && !S_ISREG(old.st_mode);
    if (in_place_) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ >= 0 || fail(errno);
    }
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        const fs::path name = temporary_name(target_, attempt);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd_ >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (fd_ < 0) return fail(EEXIST);
    if (exists) {
        // The replacement keeps the old file's owner (where allowed) and permissions.
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // Only a privileged process may give a file away; others keep their own.
        }
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(errno);
    }
    return true;
}

bool FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0) return fail(error_ != 0 ? error_ : EBADF);
    int error_number = 0;
    return write_all(fd_, bytes, error_number) || fail(error_number);
}

bool FileReplacement::commit() {
    if (fd_ < 0) return fail(error_ != 0 ? error_ : EBADF);
    if (!in_place_ && ::fsync(fd_) != 0) return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (in_place_) return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(errno);
    temporary_.clear();
    return true;
}

}  // namespace zd30::profile
