/*
 * Install writes a configuration that sends openal-soft's output to a file and points the library
 * at it through the environment. After the device has closed, Read turns that file into samples,
 * and Rms and the two searches work on the result without touching the file again. Because the
 * capture is mono, a sample's index divided by the sample rate is its time in seconds.
 */
#include "support/WaveCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {
namespace {

// Depends only on the process id, so Install, File and the exit handler reach the same directory
// without sharing any state.
std::filesystem::path CaptureDirectory() {
    return std::filesystem::temp_directory_path() /
           ("brimvale-audio-capture-" + std::to_string(getpid()));
}

// Builds the value from the last byte down, as RIFF stores the lowest byte first: 44 AC 00 00
// gives 0xAC44 = 44100. The unsigned cast keeps bytes above 0x7F from being sign-extended.
uint32_t Little32(const char* bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Clamps to the capture: 0.5 s is index 22050, a negative time is 0, and a time past the end is
// the sample count.
size_t IndexAt(const std::vector<float>& samples, double seconds) {
    return std::min(samples.size(),
                    static_cast<size_t>(std::max(0.0, seconds) * WaveCapture::sampleRate));
}

}  // namespace

void WaveCapture::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    const std::filesystem::path directory = CaptureDirectory();
    std::filesystem::create_directories(directory);
    const std::filesystem::path configuration = directory / "alsoft.conf";
    std::ofstream(configuration) << "[general]\ndrivers = wave\nchannels = mono\n"
                                    "sample-type = int16\nfrequency = "
                                 << sampleRate << "\n[wave]\nfile = " << File().string() << "\n";
    // The 1 replaces a value already set, so a user's own configuration cannot win over the
    // capture.
    setenv("ALSOFT_CONF", configuration.c_str(), 1);
    // The directory goes with the process.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(CaptureDirectory(), ignored);
    });
}

std::filesystem::path WaveCapture::File() {
    return CaptureDirectory() / "capture.wav";
}

std::vector<float> WaveCapture::Read() {
    std::ifstream file(File(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    std::vector<float> samples;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return samples;
    }
    // Walk the chunks to "data"; the header says 16-bit mono (the configuration asks for it).
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Little32(bytes.data() + at + 4);
        if (bytes.compare(at, 4, "data") == 0) {
            // A header may claim more data than the file holds, so the end is limited to the bytes
            // really read.
            const size_t end = std::min(bytes.size(), at + 8 + size);
            // Takes whole samples only; an odd last byte is left out.
            for (size_t i = at + 8; i + 1 < end; i += 2) {
                int16_t value = 0;
                std::memcpy(&value, bytes.data() + i, 2);
                // Maps -32768 to exactly -1, and 32767 to just under 1.
                samples.push_back(static_cast<float>(value) / 32768.0f);
            }
            break;
        }
        // RIFF pads chunks of odd size to an even length: a chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return samples;
}

double WaveCapture::Rms(const std::vector<float>& samples, double from, double to) {
    const size_t first = IndexAt(samples, from);
    const size_t last = IndexAt(samples, to);
    // An empty or reversed range, or one wholly past the end, counts as silence. A range partly
    // past the end is averaged over the samples that exist.
    if (last <= first) {
        return 0.0;
    }
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(last - first));
}

double WaveCapture::FirstSoundAbove(const std::vector<float>& samples, float floor) {
    // Compares the absolute value, so a negative swing counts as sound too; a sample equal to the
    // floor does not.
    const auto found = std::find_if(samples.begin(), samples.end(),
                                    [floor](float s) { return std::fabs(s) > floor; });
    return found == samples.end()
               ? -1.0
               : static_cast<double>(found - samples.begin()) / WaveCapture::sampleRate;
}

double WaveCapture::LastSoundAbove(const std::vector<float>& samples, float floor) {
    // Searches from the back. The index is counted from the front again: with 10 samples and a
    // match on the very last, 10 - 0 - 1 = 9.
    const auto found = std::find_if(samples.rbegin(), samples.rend(),
                                    [floor](float s) { return std::fabs(s) > floor; });
    return found == samples.rend()
               ? -1.0
               : static_cast<double>(samples.rend() - found - 1) / WaveCapture::sampleRate;
}

}  // namespace testsupport
