/*
 * Opens the window with its GL context, then keeps the engine in step with it. Events arrive
 * through HandleWindowEvent, either from the frame's event loop or from PumpWindowEvents, and
 * become screen sizes, pauses or a close request that the owner has to poll. The constructor
 * reports failure through its error string and a null context, so ok() must be checked before the
 * window is used.
 */
#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

constexpr glm::ivec2 kMinimumSize{90, 160};
constexpr glm::ivec2 kMaximumSize{8192, 8192};

// 9:16 at about 90 % of the usable height of the display the window opens on.
glm::ivec2 PortraitForDisplay() {
    SDL_Rect usable{0, 0, 1080 / 2, 1920 / 2};
    // Without usable bounds a fixed 9:16 size is used.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {540, 960};
    }
    // A usable height of 1040 gives 936, and a width of 526.5 rounded to 527.
    const int height = static_cast<int>(std::lround(usable.h * 0.9));
    return {static_cast<int>(std::lround(height * 9.0 / 16.0)), height};
}

}  // namespace

// Clamps each axis by itself, so the proportions may change: 50x4000 becomes 90x4000.
glm::ivec2 SdlWindow::SaneSize(glm::ivec2 requested) {
    return glm::clamp(requested, kMinimumSize, kMaximumSize);
}

// Each failing step returns early with `context_` null, and the destructor releases whatever was
// created up to then.
SdlWindow::SdlWindow(Engine& engine, const WindowOptions& options, std::string& error)
    : engine_(engine) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video device (") + SDL_GetError() + ")";
        return;
    }
    // Without a reachable display SDL falls back to drivers that show nothing.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
        error = "no display to show a window on (SDL found only its '" + driver + "' video driver)";
        return;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const glm::ivec2 size = SaneSize(options.size.value_or(PortraitForDisplay()));
    window_ =
        SDL_CreateWindow("Brimvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error = std::string("no OpenGL 3.3 window (") + SDL_GetError() + ")";
        return;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumSize.x, kMinimumSize.y);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return;
    }
    // Epoxy reports 3.3 as 33 and asks the current context, which SDL_GL_CreateContext has just
    // made current.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        // ok() looks at the context alone, so a context that is too old is dropped to make it
        // report false.
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (options.vsync) {
        // An interval of -1 asks for adaptive vsync and fails where that is not supported.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    log::Info("Window {}x{}, OpenGL {} on {}", size.x, size.y,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Gives Screen its first size without waiting for a resize event.
    UpdateScreen();
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was created for.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size(1);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size(1);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

// Screen works in window coordinates, and the ratio leads to pixels: a 540 wide window with a 1080
// wide drawable has ratio 2. The lower bound of 1 avoids a division by zero.
void SdlWindow::UpdateScreen() {
    const glm::ivec2 window = windowSize();
    const glm::ivec2 drawable = drawableSize();
    Screen& screen = engine_.Facility<Screen>();
    screen.SetSize(window.x, window.y);
    screen.SetPixelRatio(static_cast<float>(drawable.x) /
                         static_cast<float>(std::max(1, window.x)));
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop variant covers the screen at its current mode instead of switching the
    // resolution.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreen();
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
        // One resize can send both events; the second merely sets the same size again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine_.SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so this ends the pause as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            engine_.SetApplicationPaused(false);
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
    // Window events with no case here also count as handled, so they do not go on to input
    // translation.
    return true;
}

void SdlWindow::Simulate(Lifecycle lifecycle) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = lifecycle == Lifecycle::Minimize  ? SDL_WINDOWEVENT_MINIMIZED
                         : lifecycle == Lifecycle::Restore ? SDL_WINDOWEVENT_RESTORED
                                                           : SDL_WINDOWEVENT_CLOSE;
    // Goes through SDL's queue, so events already waiting there are handled first and the
    // simulated one takes the real path.
    SDL_PushEvent(&event);
    PumpWindowEvents();
}

void SdlWindow::PumpWindowEvents() {
    // SDL_PeepEvents does not gather new events by itself, so without this a restore would go
    // unseen.
    SDL_PumpEvents();
    SDL_Event event;
    // The range ends below the keyboard, mouse and touch event types, which therefore stay queued.
    // Other types inside it are removed too, and HandleWindowEvent ignores them.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
        HandleWindowEvent(event);
    }
}

}  // namespace platform
