/*
 * Passes command lines from a detached reader thread to whichever thread calls Next, through a
 * queue guarded by one mutex. Read drops lines that are not commands, appends the rest and signals
 * each arrival, and Next takes from the front, so input order is kept. The ended flag is raised
 * after the last line has been queued, so Finished turns true only once the queue is drained too.
 */
#include "ConsoleFeed.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "lab/console/Console.h"

namespace Brimvale {

ConsoleFeed::ConsoleFeed(const std::string& script) : state_(std::make_shared<State>()) {
    if (script.empty()) {
        state_->input = &std::cin;
    } else {
        auto file = std::make_unique<std::ifstream>(script);
        if (!*file) {
            opened_ = false;
            return;
        }
        // The plain pointer is taken before the move, which leaves the local pointer empty.
        state_->input = file.get();
        state_->file = std::move(file);
    }
    // Detached: a reader blocked on a terminal cannot be woken, and it holds its own state.
    std::thread([state = state_] { Read(state); }).detach();
}

ConsoleFeed::~ConsoleFeed() = default;

void ConsoleFeed::Read(const std::shared_ptr<State>& state) {
    for (std::string line; std::getline(*state->input, line);) {
        if (!Console::IsCommand(line)) {
            continue;
        }
        std::lock_guard lock(state->mutex);
        state->lines.push_back(std::move(line));
        state->arrived.notify_one();
    }
    std::lock_guard lock(state->mutex);
    state->ended = true;
    state->arrived.notify_one();
}

std::optional<std::string> ConsoleFeed::Next(double patience) {
    if (!opened_) {
        return std::nullopt;
    }
    std::unique_lock lock(state_->mutex);
    // The wait is skipped when a line is queued, the input has ended or patience is zero.
    if (state_->lines.empty() && !state_->ended && patience > 0.0) {
        state_->arrived.wait_for(lock, std::chrono::duration<double>(patience),
                                 [this] { return !state_->lines.empty() || state_->ended; });
    }
    if (state_->lines.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(state_->lines.front());
    state_->lines.pop_front();
    return line;
}

bool ConsoleFeed::Finished() const {
    if (!opened_) {
        return true;
    }
    std::lock_guard lock(state_->mutex);
    return state_->ended && state_->lines.empty();
}

}  // namespace Brimvale
