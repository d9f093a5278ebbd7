/*
 * Names each directory after the process id and a running counter, so parallel test processes and
 * several directories within one test stay apart.
 */
#include "support/TempDir.h"

#include <unistd.h>
#include <atomic>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("brimvale-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left its directory behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
