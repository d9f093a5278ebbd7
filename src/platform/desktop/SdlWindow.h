#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, portrait by default (9:16,
// about 90 % of the display's usable height), resizable and high-DPI aware. It keeps the engine's
// Screen current and maps the window's life to the application's: minimise pauses (the game
// saves), restore resumes, closing asks to quit. Focus loss alone changes nothing.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace platform {

class Engine;

struct WindowOptions {
    std::optional<glm::ivec2> size;  // window coordinates; the display's portrait when absent
    bool vsync = true;
};

class SdlWindow {
public:
    // Creates the window and its context; on failure `error` names what is missing and the
    // window is not usable (`ok()` is false).
    SdlWindow(Engine& engine, const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return context_ != nullptr; }
    SDL_Window* handle() const { return window_; }
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    void ToggleFullscreen();
    void Swap();
    // Window and application events (resize, minimise, restore, close, quit); true when the
    // event was one of those.
    bool HandleWindowEvent(const SDL_Event& event);
    // While the game is paused no frame runs: this takes only the window's own events from the
    // queue, so a restore or a close is noticed and input waits for the next frame.
    void PumpWindowEvents();

    // Pushes a window event as the window system would send it (Xvfb has no window manager to
    // minimise a window), then handles the queued window events.
    enum class Lifecycle { Minimize, Restore, Close };
    void Simulate(Lifecycle event);

    // Small or huge requests are brought into a range the camera and layout can use.
    static glm::ivec2 SaneSize(glm::ivec2 requested);

private:
    void UpdateScreen();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
};

}  // namespace platform
