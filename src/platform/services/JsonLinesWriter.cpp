/*
 * Hands lines from the calling thread to one writer thread through a queue guarded by a mutex.
 * Append counts lines in and wakes the writer when a batch is full; Run takes the whole queue,
 * writes it without the lock and counts the lines out; Flush waits until the second count reaches
 * the first. A write failure travels back as text, which the next Append, Flush, HasFailed or the
 * destructor logs.
 */
#include "platform/services/JsonLinesWriter.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

// A batch that has not filled up is still written this soon.
constexpr auto kIdleWrite = std::chrono::seconds(2);

}  // namespace

// Zero becomes 1, since a threshold of 0 would always be met and the writer would spin on an empty
// queue.
JsonLinesWriter::JsonLinesWriter(std::filesystem::path path, std::uintmax_t sizeCap,
                                 std::size_t batchLines)
    : path_(std::move(path)), sizeCap_(sizeCap), batchLines_(batchLines == 0 ? 1 : batchLines) {
    thread_ = std::thread([this] { Run(); });
}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    ReportFailure();
}

void JsonLinesWriter::Append(std::string line) {
    ReportFailure();
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
        ++appended_;
        full = queue_.size() >= batchLines_;
    }
    if (full) {
        wake_.notify_one();
    }
}

void JsonLinesWriter::Flush() {
    {
        std::unique_lock lock(mutex_);
        // With 10 lines appended and 7 done it waits for 10; lines added meanwhile do not raise
        // the target.
        const std::uint64_t target = appended_;
        flushRequested_ = true;
        wake_.notify_one();
        written_.wait(lock, [&] { return done_ >= target; });
    }
    ReportFailure();
}

bool JsonLinesWriter::HasFailed() {
    ReportFailure();
    return failureLogged_;
}

void JsonLinesWriter::ReportFailure() {
    std::string message;
    {
        std::lock_guard lock(mutex_);
        if (failureLogged_ || failure_.empty()) {
            return;
        }
        failureLogged_ = true;
        message = failure_;
    }
    log::Error("Analytics: cannot write {}: {}; events are dropped, the game goes on",
               path_.string(), message);
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kIdleWrite, [this] {
            return stopping_ || flushRequested_ || queue_.size() >= batchLines_;
        });
        if (queue_.empty()) {
            flushRequested_ = false;
            written_.notify_all();
            // Stopping counts only once the queue is empty, so the last lines are still written.
            if (stopping_) {
                return;
            }
            continue;
        }
        std::deque<std::string> batch;
        batch.swap(queue_);
        // Cleared before the lock is released, so a flush asked for during the write starts
        // another round.
        flushRequested_ = false;
        lock.unlock();
        const std::size_t count = batch.size();
        WriteBatch(batch);
        lock.lock();
        // Failed lines count too, or Flush would wait for ever.
        done_ += count;
        written_.notify_all();
    }
}

void JsonLinesWriter::WriteBatch(std::deque<std::string>& batch) {
    std::string text;
    for (const std::string& line : batch) {
        text.append(line).push_back('\n');
    }
    std::string problem;
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    // A missing file sets error and skips this. A file of 4,194,000 bytes and a batch of 400 pass
    // the default cap of 4,194,304, so it rotates; an empty file takes even an oversized batch.
    if (!error && size > 0 && size + text.size() > sizeCap_) {
        std::filesystem::path older = path_;
        older += ".1";
        std::filesystem::rename(path_, older, error);
        if (error) {
            problem = "cannot rotate: " + error.message();
        }
    }
    if (problem.empty()) {
        std::ofstream file(path_, std::ios::binary | std::ios::app);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            problem = "the file cannot be opened or written";
        }
    }
    if (!problem.empty()) {
        std::lock_guard lock(mutex_);
        if (failure_.empty()) {
            failure_ = problem;
        }
    }
}

}  // namespace platform
