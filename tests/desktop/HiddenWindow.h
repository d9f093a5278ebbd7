#pragma once
// A hidden SDL window with an OpenGL 3.3 core context that draws into a framebuffer of its own
// (a hidden window's own buffer is not guaranteed to keep pixels), and reads it back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace testsupport {

struct Pixel {
    int r, g, b;
};

class HiddenWindow {
public:
    HiddenWindow(int width, int height) : width_(width), height_(height) {}
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // False (with the reason in problem()) where no such window can be opened.
    bool Open();
    const std::string& problem() const { return problem_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The framebuffer's pixels, RGBA, rows top first as the interface counts them.
    std::vector<uint8_t> Read() const;
    Pixel At(const std::vector<uint8_t>& image, int x, int y) const;
    void WritePng(const std::string& path, const std::vector<uint8_t>& image) const;

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    std::array<unsigned, 2> renderbuffers_{};
    std::string problem_;
};

}  // namespace testsupport
