#pragma once
// Routes this process's sound into a wave file through openal-soft's file writer, chosen by a
// configuration file in a temporary directory, so tests can check what the game played.
// openal-soft reads its configuration once, when the first device opens: install the capture
// before anything opens one. Every device opened afterwards writes the same file afresh; read
// it once the device is closed.

#include <filesystem>
#include <vector>

namespace testsupport {

class WaveCapture {
public:
    static constexpr int sampleRate = 44100;

    // Idempotent; the file writer captures 16-bit mono at sampleRate.
    static void Install();
    static std::filesystem::path File();
    // The captured samples in -1..1; empty when there is no readable capture.
    static std::vector<float> Read();

    // Root mean square over [from, to) seconds of the capture.
    static double Rms(const std::vector<float>& samples, double from, double to);
    // Where the capture first rises above `floor` (seconds), or -1.
    static double FirstSoundAbove(const std::vector<float>& samples, float floor);
    // Where it last rose above `floor` (seconds), or -1.
    static double LastSoundAbove(const std::vector<float>& samples, float floor);
};

}  // namespace testsupport
