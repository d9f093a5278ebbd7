#pragma once
// Appends lines to a file off the main thread. Lines are queued and written in batches by one
// writer thread; Flush waits until every queued line is on disk. When the file would grow past
// its cap it is moved to "<name>.1" (replacing an older one) and a new file is started. A write
// that fails is reported once, on the main thread, and the game goes on: those lines are lost,
// nothing else is.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class JsonLinesWriter {
public:
    static constexpr std::size_t defaultBatchLines = 32;
    static constexpr std::uintmax_t defaultSizeCap = 4u * 1024u * 1024u;

    explicit JsonLinesWriter(std::filesystem::path path, std::uintmax_t sizeCap = defaultSizeCap,
                             std::size_t batchLines = defaultBatchLines);
    // Writes what is queued, then stops the writer thread.
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // One line, without its line break. Never blocks on the disk.
    void Append(std::string line);
    // Blocks until everything appended so far has been written (or has failed).
    void Flush();
    // Whether a write has failed since the start; the failure is logged once.
    bool HasFailed();

private:
    void Run();
    void WriteBatch(std::deque<std::string>& batch);
    void ReportFailure();

    std::filesystem::path path_;
    std::uintmax_t sizeCap_;
    std::size_t batchLines_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<std::string> queue_;
    std::uint64_t appended_ = 0;  // lines handed over so far
    std::uint64_t done_ = 0;      // lines written or given up
    bool flushRequested_ = false;
    bool stopping_ = false;
    std::string failure_;  // set by the writer thread, logged by the main thread
    bool failureLogged_ = false;
    std::thread thread_;
};

}  // namespace platform
