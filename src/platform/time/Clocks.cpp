/*
 * Reads POSIX clocks as seconds in a double; construction records a monotonic starting point, and
 * elapsed real time is the difference from it, so changing the wall clock does not move it.
 */
#include "platform/time/Clocks.h"

#include <time.h>

namespace platform {
namespace {

double Read(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

SystemClocks::SystemClocks() : startMonotonic_(Read(CLOCK_MONOTONIC)) {}

double SystemClocks::RealtimeSinceStartup() const {
    return Read(CLOCK_MONOTONIC) - startMonotonic_;
}

double SystemClocks::WallUnixSeconds() const {
    return Read(CLOCK_REALTIME);
}

double SystemClocks::BootSeconds() const {
    return Read(CLOCK_BOOTTIME);
}

SimulatedClocks SimulatedClocks::FromDevice(double wallOffset, double bootOffset, bool rebooted) {
    // A device that has just restarted has been up for only a short while.
    const double boot = rebooted ? 30.0 : Read(CLOCK_BOOTTIME);
    // The offsets apply independently: with rebooted set and a bootOffset of 5, boot starts at 35
    // whatever the device's uptime.
    return SimulatedClocks(Read(CLOCK_REALTIME) + wallOffset, boot + bootOffset);
}

}  // namespace platform
