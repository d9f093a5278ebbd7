#pragma once
// Tells the person at the console how far a long command has got. Nothing is shown for the
// first seconds of wall time; then one line on standard error every few seconds, and a last
// line when the work is done. Standard output keeps its one JSON line per command.
//
//     [progress] step 3600: 1250 of 3600 game seconds (34%) after 6 s

#include <functional>
#include <iosfwd>
#include <string>

namespace Brimvale {

class ProgressLine {
public:
    // Seconds of wall time from any fixed point.
    using WallClock = std::function<double()>;
    static constexpr double quietSeconds = 3;
    static constexpr double everySeconds = 2;

    ProgressLine(std::string what, double total, std::string unit);
    // For tests: where the lines go and which clock they follow.
    ProgressLine(std::string what, double total, std::string unit, std::ostream& out,
                 WallClock clock);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of the total is finished; cheap enough to call every frame.
    void Advance(double done);

private:
    void Show(const char* closing);

    std::string what_;
    double total_;
    std::string unit_;
    std::ostream& out_;
    WallClock clock_;
    double started_;
    double nextLine_;
    double done_ = 0;
    bool shown_ = false;
};

}  // namespace Brimvale
