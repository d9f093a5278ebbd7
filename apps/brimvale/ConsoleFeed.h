#pragma once
// Console lines read off the main thread (from a script or standard input), handed to the
// frame loop, which runs them between frames. Reading blocks; the game never does.

#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Brimvale {

class ConsoleFeed {
public:
    // Reads the script file, or standard input when `script` is empty. A script that cannot be
    // opened leaves `opened()` false.
    explicit ConsoleFeed(const std::string& script);
    ~ConsoleFeed();
    ConsoleFeed(const ConsoleFeed&) = delete;
    ConsoleFeed& operator=(const ConsoleFeed&) = delete;

    bool opened() const { return opened_; }
    // The next command line when one is waiting, waiting at most `patience` seconds for it.
    std::optional<std::string> Next(double patience = 0.0);
    // The input has ended and every line was taken.
    bool Finished() const;

private:
    // Shared with the reader, which may still be blocked on a terminal when the game ends.
    struct State {
        std::unique_ptr<std::istream> file;
        std::istream* input = nullptr;
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<std::string> lines;
        bool ended = false;
    };
    static void Read(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    bool opened_ = true;
};

}  // namespace Brimvale
