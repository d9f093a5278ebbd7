/*
 * Lets tests draw with OpenGL without showing anything and read the pixels back. Open has to
 * succeed first: it makes a hidden window with a 3.3 core context and leaves an offscreen
 * framebuffer bound. DrawOverlay clears that framebuffer, draws a pass and returns what Read
 * copies out, which WritePng can save.
 */
#include "HiddenWindow.h"

#include <stb/stb_image_write.h>

#include "platform/render/OverlayPass.h"

#include <algorithm>

namespace testsupport {

bool WindowImage::WritePng(const std::string& path) const {
    // Four bytes per pixel, and the last argument is the length of a row in bytes.
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool HiddenWindow::Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        problem_ = SDL_GetError();
        return false;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ =
        SDL_CreateWindow("ui test", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ != nullptr ? SDL_GL_CreateContext(window_) : nullptr;
    if (context_ == nullptr) {
        problem_ = SDL_GetError();
        return false;
    }
    // The pixels of a hidden window's own framebuffer are not guaranteed to be kept, so drawing
    // goes to renderbuffers.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, renderbuffers_.data());
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

HiddenWindow::~HiddenWindow() {
    // Also copes with an Open that stopped halfway. The GL objects go first because deleting them
    // needs the context.
    if (context_ != nullptr) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_.data());
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

WindowImage HiddenWindow::DrawOverlay(platform::OverlayPass& pass) const {
    platform::FrameView frame;
    frame.framebufferWidth = frame.screenWidth = width_;
    frame.framebufferHeight = frame.screenHeight = height_;
    glClearColor(0.10f, 0.22f, 0.25f, 1.0f);  // where the resort would be
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(frame);
    glFinish();
    return Read();
}

WindowImage HiddenWindow::Read() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    WindowImage image{width_, height_, std::vector<uint8_t>(pixels.size())};
    // GL counts rows from the bottom.
    for (int y = 0; y < height_; ++y) {
        // With a height of 3, row 0 of the image comes from GL row 2.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row), row,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return image;
}

}  // namespace testsupport
