/*
 * Prints throttled progress for a long command. Advance stores the amount done and prints once the
 * clock reaches the next due time, and the destructor adds a closing line only if an earlier line
 * was shown, so short commands stay silent.
 */
#include "lab/console/ProgressLine.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <iostream>

namespace Brimvale {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ProgressLine::ProgressLine(std::string what, double total, std::string unit)
    : ProgressLine(std::move(what), total, std::move(unit), std::cerr, SteadySeconds) {}

// Members are initialised in declaration order: clock_ has to stay declared before started_, and
// started_ before nextLine_.
ProgressLine::ProgressLine(std::string what, double total, std::string unit, std::ostream& out,
                           WallClock clock)
    : what_(std::move(what)),
      total_(total),
      unit_(std::move(unit)),
      out_(out),
      clock_(std::move(clock)),
      started_(clock_()),
      nextLine_(started_ + quietSeconds) {}

ProgressLine::~ProgressLine() {
    if (shown_) {
        Show(", done");
    }
}

void ProgressLine::Advance(double done) {
    done_ = done;
    const double now = clock_();
    if (now < nextLine_) {
        return;
    }
    // Timed from this call and not from the missed due time, so a slow frame causes no burst: a
    // line at 7.5 s puts the next at 9.5 s or later.
    nextLine_ = now + everySeconds;
    shown_ = true;
    Show("");
}

void ProgressLine::Show(const char* closing) {
    // The small margin keeps a sum of frame lengths that falls just short of the total at 100%.
    const double share = total_ > 0 ? std::floor(100.0 * done_ / total_ + 1e-6) : 100.0;
    out_ << fmt::format("[progress] {}: {:.0f} of {:.0f} {} ({:.0f}%) after {:.0f} s{}\n", what_,
                        done_, total_, unit_, share, clock_() - started_, closing)
         << std::flush;
}

}  // namespace Brimvale
