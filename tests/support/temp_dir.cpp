/*
 * Creates a uniquely named folder under the system's temporary folder and removes it with all its
 * contents when the object goes away.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

namespace zd30::test_support {

TempDir::TempDir(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zd30-" + tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("TempDir: mkdtemp");
        // A failed creation ends the process rather than leaving path_ empty.
        std::abort();
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zd30::test_support
