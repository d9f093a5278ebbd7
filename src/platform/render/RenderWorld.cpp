/*
 * Keeps the lists of what is drawn as plain pointers, owning none of the objects. Primitives
 * remember their own slot so that they can leave without a search; the shorter lists are searched
 * instead. Settings and cameras are picked by their place in the list, and overlay passes are kept
 * sorted by order with a flat copy for readers.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/GameObject.h"

namespace platform {

template <class T>
void RenderWorld::AddUnique(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// Agents come and go by the hundred: renderers leave in constant time by swapping with the last.
void RenderWorld::AddPrimitive(PrimitiveRenderer& renderer) {
    // A slot of 0 or more means already listed, so adding twice has no effect.
    if (renderer.renderSlot_ >= 0) {
        return;
    }
    renderer.renderSlot_ = static_cast<int>(primitives_.size());
    primitives_.push_back(&renderer);
}

void RenderWorld::RemovePrimitive(PrimitiveRenderer& renderer) {
    if (renderer.renderSlot_ < 0) {
        return;
    }
    const auto slot = static_cast<size_t>(renderer.renderSlot_);
    // Removing a from a, b, c puts c in slot 0 and leaves c, b, so the list's order is not stable.
    PrimitiveRenderer* last = primitives_.back();
    primitives_[slot] = last;
    last->renderSlot_ = static_cast<int>(slot);
    primitives_.pop_back();
    // This must come after the swap: when the renderer is itself the last entry, the swap has just
    // written its old slot back.
    renderer.renderSlot_ = -1;
}

void RenderWorld::AddCamera(Camera& camera) {
    AddUnique(cameras_, camera);
}

void RenderWorld::RemoveCamera(Camera& camera) {
    RemoveFrom(cameras_, camera);
}

Camera* RenderWorld::MainCamera() const {
    // With several main cameras, the one added earliest wins.
    for (Camera* camera : cameras_) {
        if (camera->isMain()) {
            return camera;
        }
    }
    return nullptr;
}

void RenderWorld::AddParticleSystem(ParticleSystem& system) {
    AddUnique(particles_, system);
}

void RenderWorld::RemoveParticleSystem(ParticleSystem& system) {
    RemoveFrom(particles_, system);
}

void RenderWorld::AddSettings(RenderSettings& settings) {
    // Taking the entry out first moves settings that are added again to the back, where settings()
    // looks.
    RemoveFrom(settings_, settings);
    settings_.push_back(&settings);
}

void RenderWorld::RemoveSettings(RenderSettings& settings) {
    RemoveFrom(settings_, settings);
}

const RenderSettings* RenderWorld::settings() const {
    return settings_.empty() ? nullptr : settings_.back();
}

void RenderWorld::AddOverlayPass(OverlayPass& pass, int order) {
    // Adding a listed pass again moves it to its new order instead of drawing it twice.
    RemoveOverlayPass(pass);
    const auto at =
        std::upper_bound(overlays_.begin(), overlays_.end(), order,
                         [](int value, const auto& entry) { return value < entry.first; });
    overlays_.insert(at, {order, &pass});
    overlayOrder_.clear();
    for (const auto& entry : overlays_) {
        overlayOrder_.push_back(entry.second);
    }
}

void RenderWorld::RemoveOverlayPass(OverlayPass& pass) {
    std::erase_if(overlays_, [&](const auto& entry) { return entry.second == &pass; });
    // Erasing keeps the remaining sequence, so the flat list still matches without a rebuild.
    std::erase(overlayOrder_, &pass);
}

}  // namespace platform
