#pragma once
// The clocks the game reads: real time since start (runs on while paused), the device's wall
// clock and its monotonic time since boot. Tests and the headless game substitute them.

namespace platform {

class Clocks {
public:
    virtual ~Clocks() = default;
    virtual double RealtimeSinceStartup() const = 0;
    // Seconds since the Unix epoch, UTC.
    virtual double WallUnixSeconds() const = 0;
    // Monotonic time since the device booted, including time asleep.
    virtual double BootSeconds() const = 0;
    // Called by the engine with each frame's real duration.
    virtual void OnFrame(double /*unscaledSeconds*/) {}
};

// The device's own clocks.
class SystemClocks final : public Clocks {
public:
    SystemClocks();
    double RealtimeSinceStartup() const override;
    double WallUnixSeconds() const override;
    double BootSeconds() const override;

private:
    double startMonotonic_;
};

// A device whose clocks advance only with the frames the engine runs, plus explicit jumps:
// deterministic for tests and the headless game.
class SimulatedClocks final : public Clocks {
public:
    SimulatedClocks(double wallUnixSeconds, double bootSeconds)
        : wall_(wallUnixSeconds), boot_(bootSeconds) {}
    // Starts from the real device clocks, shifted by the given offsets.
    static SimulatedClocks FromDevice(double wallOffset, double bootOffset, bool rebooted);

    double RealtimeSinceStartup() const override { return realtime_; }
    double WallUnixSeconds() const override { return wall_; }
    double BootSeconds() const override { return boot_; }
    void OnFrame(double unscaledSeconds) override { Advance(unscaledSeconds); }

    void Advance(double seconds) {
        realtime_ += seconds;
        wall_ += seconds;
        boot_ += seconds;
    }
    // Moves the device clocks without the app running (time spent away).
    void Jump(double wallSeconds, double bootSeconds) {
        wall_ += wallSeconds;
        boot_ += bootSeconds;
    }
    // Real time also passes while the app runs in the background.
    void AdvanceRealtime(double seconds) { realtime_ += seconds; }

private:
    double realtime_ = 0;
    double wall_;
    double boot_;
};

}  // namespace platform
