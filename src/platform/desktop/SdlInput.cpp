/*
 * Feeds SDL's events to the input layer and plays scripted input through the same path. Poll first
 * turns the due synthetic input into SDL events, then drains the queue, offering each event to the
 * window before Translate sees it. Scripted and real input thus share the same filtering, id
 * mapping and scaling. Pointer 0 is the mouse, and fingers get ids from 1 through a map that lives
 * from touch to release.
 */
#include "platform/desktop/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/SdlWindow.h"
#include "platform/display/Screen.h"

namespace platform {
namespace {

// The touch device our synthetic fingers claim to come from.
constexpr SDL_TouchID kSyntheticTouch = 0x5eed;

// Knows two keys: whatever is not Escape becomes F11. These are also the only two that Translate
// passes on, so a new Key needs a case in both places.
SDL_Keycode KeycodeOf(Key key) {
    return key == Key::Escape ? SDLK_ESCAPE : SDLK_F11;
}

}  // namespace

// Registers this object as both source and injector. Engine and window are kept by reference and
// must outlive it.
SdlInput::SdlInput(Engine& engine, SdlWindow& window) : engine_(engine), window_(window) {
    Input& input = engine_.Facility<Input>();
    input.AddSource(*this);
    input.SetInjector(this);
}

SdlInput::~SdlInput() {
    // Looks the facility up without assuming it exists, since the input layer may already be gone
    // at shutdown. If it is there, both registrations are undone, or it would be left with
    // dangling pointers.
    if (Input* input = engine_.FindFacility<Input>()) {
        input->RemoveSource(*this);
        input->SetInjector(nullptr);
    }
}

void SdlInput::Poll(Input& input) {
    // Pushing before the drain lets synthetic input take effect in the same frame in which it
    // falls due.
    PushDue();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!window_.HandleWindowEvent(event)) {
            Translate(event, input);
        }
    }
}

void SdlInput::PushDue() {
    // The list is a member so that its storage is reused from frame to frame.
    due_.clear();
    Advance(engine_.time().unscaledTime, due_);
    const Screen& screen = engine_.Facility<Screen>();
    const Uint32 windowId = SDL_GetWindowID(window_.handle());
    for (const SyntheticInput& input : due_) {
        SDL_Event event{};
        const glm::vec2 at = input.pointer.position;
        switch (input.kind) {
            case SyntheticInput::Kind::Pointer:
                // Id 0 travels as the left mouse button, any other id as a finger, matching how
                // Translate tells them apart.
                if (input.pointer.id == 0) {
                    if (input.pointer.phase == PointerPhase::Move) {
                        event.type = SDL_MOUSEMOTION;
                        event.motion.windowID = windowId;
                        event.motion.x = static_cast<Sint32>(std::lround(at.x));
                        event.motion.y = static_cast<Sint32>(std::lround(at.y));
                        event.motion.state = SDL_BUTTON_LMASK;
                    } else {
                        event.type = input.pointer.phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN
                                                                               : SDL_MOUSEBUTTONUP;
                        event.button.windowID = windowId;
                        event.button.button = SDL_BUTTON_LEFT;
                        event.button.state =
                            input.pointer.phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
                        event.button.clicks = 1;
                        event.button.x = static_cast<Sint32>(std::lround(at.x));
                        event.button.y = static_cast<Sint32>(std::lround(at.y));
                    }
                } else {
                    event.type = input.pointer.phase == PointerPhase::Down   ? SDL_FINGERDOWN
                                 : input.pointer.phase == PointerPhase::Move ? SDL_FINGERMOTION
                                                                             : SDL_FINGERUP;
                    event.tfinger.touchId = kSyntheticTouch;
                    // The script's id serves as SDL's finger id, and FingerId maps it again on the
                    // way back. A script that presses pointer 5 with no other finger down
                    // therefore reaches the input layer as pointer 1.
                    event.tfinger.fingerId = input.pointer.id;
                    event.tfinger.windowID = windowId;
                    // SDL's finger positions are fractions of the window, so pixels are divided by
                    // the screen size here and multiplied back in Translate: x = 135 on a 540 wide
                    // screen travels as 0.25.
                    event.tfinger.x = at.x / static_cast<float>(screen.width());
                    event.tfinger.y = at.y / static_cast<float>(screen.height());
                    event.tfinger.pressure = 1.0f;
                }
                break;
            case SyntheticInput::Kind::Wheel:
                event.type = SDL_MOUSEWHEEL;
                event.wheel.windowID = windowId;
                // Both fields are filled because the whole-number one loses small turns: 0.4
                // clicks round to 0 in `y`, while `preciseY` keeps them and is what Translate
                // prefers.
                event.wheel.preciseY = input.wheelClicks;
                event.wheel.y = static_cast<Sint32>(std::lround(input.wheelClicks));
                event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                event.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
                event.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
                break;
            case SyntheticInput::Kind::Key:
                event.type = input.keyDown ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.windowID = windowId;
                event.key.state = input.keyDown ? SDL_PRESSED : SDL_RELEASED;
                event.key.keysym.sym = KeycodeOf(input.key);
                event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
                break;
        }
        SDL_PushEvent(&event);
    }
}

// Maps SDL's arbitrary finger ids to small pointer ids that stay fixed while the finger is down.
// Freed ids are reused: with 1 and 2 down, lifting 1 gives the next finger 1 again. A finger not
// seen before gets an id whatever its event, even a release.
int SdlInput::FingerId(int64_t sdlFinger, bool release) {
    auto found = fingers_.find(sdlFinger);
    int id = 0;
    if (found != fingers_.end()) {
        id = found->second;
    } else {
        // The smallest id not in use, so the first finger down is always 1.
        for (id = 1;; ++id) {
            if (std::none_of(fingers_.begin(), fingers_.end(),
                             [id](const auto& entry) { return entry.second == id; })) {
                break;
            }
        }
        fingers_[sdlFinger] = id;
    }
    // Erased only after the id was read, so the release carries the same id as its press.
    if (release) {
        fingers_.erase(sdlFinger);
    }
    return id;
}

void SdlInput::Translate(const SDL_Event& event, Input& input) {
    const double now = engine_.time().unscaledTime;
    const Screen& screen = engine_.Facility<Screen>();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key is fed as one press and one release.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                input.FeedKey(Key::Escape, down);
            } else if (event.key.keysym.sym == SDLK_F11) {
                input.FeedKey(Key::F11, down);
                // Toggles on the press alone; acting on the release too would undo it at once.
                if (down) {
                    window_.ToggleFullscreen();
                }
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as a made-up mouse. Letting those through would feed one
            // touch twice, as pointer 0 and as a finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // Ctrl is sampled at the press and the stored value is sent again with the
                // release, so letting go of Ctrl in between does not change what the click means.
                ctrlAtPress_ = (SDL_GetModState() & KMOD_CTRL) != 0;
            }
            input.FeedPointer(
                {0,
                 event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                 {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                 now},
                ctrlAtPress_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // Motion is fed whether or not a button is held, so the input layer also sees a
            // hovering mouse.
            input.FeedPointer(
                {0,
                 PointerPhase::Move,
                 {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                 now});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // A precise value of 0 falls back to the whole clicks.
            float clicks = event.wheel.preciseY != 0.0f ? event.wheel.preciseY
                                                        : static_cast<float>(event.wheel.y);
            // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives
            // one direction for all settings.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                clicks = -clicks;
            }
            input.FeedWheel(
                {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)},
                clicks);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // The lookup runs once per event because a release also frees the id.
            const int id = FingerId(event.tfinger.fingerId, phase == PointerPhase::Up);
            input.FeedPointer({id,
                               phase,
                               {event.tfinger.x * static_cast<float>(screen.width()),
                                event.tfinger.y * static_cast<float>(screen.height())},
                               now});
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
