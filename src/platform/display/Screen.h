#pragma once
// The screen the game is shown on: its size in pixels and the safe area a notch or rounded
// corners leave. The desktop updates it when the window changes; headless runs keep the
// 1080 x 1920 reference screen (or the size given at start). Camera aspect, canvas scaling
// and input coordinates all read it, so they agree on one size.

#include <algorithm>

#include "platform/time/Engine.h"

namespace platform {

// Insets from each edge, in pixels.
struct SafeAreaInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class Screen final : public EngineFacility {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    explicit Screen(Engine&) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // A size below one pixel is taken as one: nothing downstream divides by zero.
    void SetSize(int width, int height) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
    }

    const SafeAreaInsets& safeArea() const { return safeArea_; }
    void SetSafeArea(const SafeAreaInsets& insets) { safeArea_ = insets; }

    // Drawable pixels per window coordinate (above 1 on high-DPI displays).
    float pixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(float ratio) { pixelRatio_ = std::max(0.01f, ratio); }

private:
    int width_ = kReferenceWidth;
    int height_ = kReferenceHeight;
    float pixelRatio_ = 1.0f;
    SafeAreaInsets safeArea_;
};

}  // namespace platform
