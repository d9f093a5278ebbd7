/*
 * Replaces and reads whole files through POSIX calls. A write goes through a fixed order: create a
 * temporary file in the target's own folder, write it all, sync it, close it, rename it over the
 * target, then sync the folder. Each step must succeed before the next one starts. Failures are
 * turned into text by Report, which fills the caller's string or the log, and descriptors are
 * owned by FileDescriptor so that every early return closes them.
 */
#include "platform/store/AtomicFile.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

// Returns false in every case, so a failing step can report and return in one statement.
bool Report(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    } else {
        log::Error("{}", message);
    }
    return false;
}

// Sole owner of a descriptor; a negative one means the open failed and is not closed. It cannot be
// copied, since two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closing can report a late write error, so it is checked rather than left to the destructor.
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the number again after it may
        // have been given to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered: if 10 are offered and 4 are taken, the next
        // round offers the remaining 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates a temporary file of our own beside the target: O_EXCL so it never reuses another's.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        // For "a.json" in process 42 the first name is ".a.json.tmp-42-0". Staying in the same
        // folder keeps the later rename within one file system.
        temporary.replace_filename(
            fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), counter++));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt, with the next counter value; other
        // errors go straight to the caller through errno.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // Set again because the caller builds its message from errno.
    errno = EEXIST;
    return -1;
}

}  // namespace

bool AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 std::string* error) {
    if (path.filename().empty()) {
        return Report(error, "Cannot write '" + path.string() + "': no file name");
    }
    std::filesystem::path temporary;
    FileDescriptor file(CreateTemporary(path, temporary));
    if (file.Get() < 0) {
        return Report(error, "Cannot write '" + path.string() +
                                 "': cannot create a temporary file: " + ErrnoText(errno));
    }
    auto failWith = [&](const char* step) {
        // Saved first, because closing and unlinking may change errno and hide the real reason.
        const int code = errno;
        file.Close();
        ::unlink(temporary.c_str());
        return Report(error,
                      "Cannot write '" + path.string() + "': " + step + ": " + ErrnoText(code));
    };
    if (!WriteAll(file.Get(), bytes)) {
        return failWith("write failed");
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(file.Get()) != 0) {
        return failWith("sync failed");
    }
    if (!file.Close()) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Report(error,
                      "Cannot write '" + path.string() + "': close failed: " + ErrnoText(code));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Report(error,
                      "Cannot write '" + path.string() + "': rename failed: " + ErrnoText(code));
    }
    // The rename itself is only durable once the directory entry is on disk.
    std::filesystem::path directory = path.parent_path();
    // A bare file name such as "a.json" has no parent path; its folder is the current one.
    if (directory.empty()) {
        directory = ".";
    }
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        return Report(error, "Cannot write '" + path.string() +
                                 "': directory sync failed: " + ErrnoText(errno));
    }
    return true;
}

std::optional<std::string> AtomicFile::ReadWhole(const std::filesystem::path& path,
                                                 std::string* error) {
    // Cleared so that an error still empty after a nullopt means the file is absent;
    // JsonFile::Read tells the two cases apart by this.
    if (error != nullptr) {
        error->clear();
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno != ENOENT) {
            Report(error, "Cannot read '" + path.string() + "': " + ErrnoText(errno));
        }
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        Report(error, "Cannot read '" + path.string() + "': " + ErrnoText(errno));
        return std::nullopt;
    }
    // A folder can be opened for reading without an error, so the kind is checked here.
    if (!S_ISREG(status.st_mode)) {
        Report(error, "Cannot read '" + path.string() + "': not a regular file");
        return std::nullopt;
    }
    std::string content;
    // The size only saves reallocations. The loop reads until end of file, so a file that changes
    // length meanwhile is still read to its end.
    content.reserve(static_cast<size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Report(error, "Cannot read '" + path.string() + "': " + ErrnoText(errno));
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

}  // namespace platform
