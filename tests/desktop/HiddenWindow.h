#pragma once
// A hidden SDL window with an OpenGL 3.3 core context that draws into a framebuffer of its own
// (a hidden window's buffer is not guaranteed to keep pixels), and the pixels read back.

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class OverlayPass;
}  // namespace platform

namespace testsupport {

struct Pixel {
    int r, g, b;
};

// An RGBA image, rows top first, as the interface counts them.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Pixel At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels of the rectangle that are nearly white: text on coloured headers and buttons.
    int WhitePixels(int x, int y, int w, int h) const {
        int count = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                const Pixel p = At(px, py);
                count += p.r > 230 && p.g > 230 && p.b > 230;
            }
        }
        return count;
    }
    bool WritePng(const std::string& path) const;
};

class HiddenWindow {
public:
    HiddenWindow(int width, int height) : width_(width), height_(height) {}
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // False (with `problem` set) where no OpenGL 3.3 window can be had.
    bool Open();
    WindowImage Read() const;
    // The pass drawn alone over the resort's backdrop colour, filling the window, and read back.
    WindowImage DrawOverlay(platform::OverlayPass& pass) const;
    const std::string& problem() const { return problem_; }

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    std::array<GLuint, 2> renderbuffers_{};
    std::string problem_;
};

}  // namespace testsupport
