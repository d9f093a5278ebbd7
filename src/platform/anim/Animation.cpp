/*
 * Keeps a list of named clips with a clock and a playing flag for each, and moves the clocks on as
 * the animation system calls Advance. Play, Stop and JumpToEnd just set flags and times, so their
 * effect can be read back at once, while time passes in Advance alone. Names are the key to every
 * lookup, which is why Configure refuses duplicates. Enabling joins the system and may start the
 * default clip; disabling leaves it and rewinds everything.
 */
#include "platform/anim/Animation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {

Animation::Animation() : AnimatedComponent(Group::Clips) {}

void Animation::Configure(FieldReader& fields) {
    if (const nlohmann::json* list = fields.Raw("clips")) {
        if (!list->is_array()) {
            fields.Fail("clips", "expected an array");
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& clip = (*list)[i];
            const std::string where = "clips[" + std::to_string(i) + "]";
            if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string() ||
                clip["name"].get<std::string>().empty()) {
                fields.Fail("clips", where + ": a clip needs a \"name\"");
            }
            // Unknown keys are refused, so that a misspelt \"loop\" is reported instead of quietly
            // leaving its default.
            for (const auto& [key, unused] : clip.items()) {
                if (key != "name" && key != "length" && key != "loop") {
                    fields.Fail("clips", where + ": unknown field '" + key + "'");
                }
            }
            // A clip without a length lasts 1 second.
            const nlohmann::json length = clip.value("length", nlohmann::json(1.0));
            if (!length.is_number() || !std::isfinite(length.get<double>()) ||
                length.get<double>() < 0.0) {
                fields.Fail("clips", where + ": 'length' must be a number of 0 or more");
            }
            const nlohmann::json loop = clip.value("loop", nlohmann::json(false));
            if (!loop.is_boolean()) {
                fields.Fail("clips", where + ": 'loop' must be a boolean");
            }
            const std::string name = clip["name"].get<std::string>();
            // Tested before AddClip, which would take the second entry as an update of the first.
            if (HasClip(name)) {
                fields.Fail("clips", where + ": clip '" + name + "' is listed twice");
            }
            AddClip(name, length.get<float>(), loop.get<bool>());
        }
    }
    fields.Field("clip", defaultClip_);
    fields.Field("playAutomatically", playAutomatically_);
    // This has to follow the clip list, since the default is looked up among the clips just added.
    if (!defaultClip_.empty() && !HasClip(defaultClip_)) {
        fields.Fail("clip", "no clip '" + defaultClip_ + "'");
    }
}

// Adding a known name changes its length and loop flag but keeps its time and whether it plays.
// Negative lengths become 0.
void Animation::AddClip(std::string name, float length, bool loop) {
    if (Clip* existing = Find(name)) {
        existing->length = std::max(length, 0.0f);
        existing->loop = loop;
        return;
    }
    clips_.push_back({std::move(name), std::max(length, 0.0f), loop, 0.0, false});
}

// The pointer is good until clips_ grows, so it must not be kept across AddClip.
Animation::Clip* Animation::Find(std::string_view name) {
    auto found = std::find_if(clips_.begin(), clips_.end(),
                              [&](const Clip& clip) { return clip.name == name; });
    return found != clips_.end() ? &*found : nullptr;
}

const Animation::Clip* Animation::Find(std::string_view name) const {
    return const_cast<Animation*>(this)->Find(name);
}

bool Animation::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

bool Animation::Play(std::string_view name) {
    Clip* clip = Find(name);
    if (clip == nullptr) {
        log::Warning("Animation on '{}' has no clip '{}'", gameObject().name(), name);
        return false;
    }
    for (Clip& other : clips_) {
        if (&other != clip) {
            other.playing = false;
            other.time = 0.0;
        }
    }
    if (!clip->playing) {
        // A finished clip rests with its time at its length. Without going back to 0, the next
        // Advance would stop it again straight away.
        if (clip->time >= clip->length) {
            clip->time = 0.0;
        }
        clip->playing = true;
    }
    return true;
}

// Having no default clip gives false without a warning, unlike an unknown name.
bool Animation::Play() {
    return !defaultClip_.empty() && Play(defaultClip_);
}

void Animation::Stop() {
    for (Clip& clip : clips_) {
        clip.playing = false;
        clip.time = 0.0;
    }
}

void Animation::Stop(std::string_view name) {
    if (Clip* clip = Find(name)) {
        clip->playing = false;
        clip->time = 0.0;
    }
}

void Animation::Rewind(std::string_view name) {
    if (Clip* clip = Find(name)) {
        clip->time = 0.0;
    }
}

// Other clips are left as they are, and a later Play of this one starts it from 0.
void Animation::JumpToEnd(std::string_view name) {
    if (Clip* clip = Find(name)) {
        clip->time = clip->length;
        clip->playing = false;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const Clip* clip = Find(name);
    return clip != nullptr && clip->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Clip& clip) { return clip.playing; });
}

float Animation::time(std::string_view name) const {
    const Clip* clip = Find(name);
    return clip != nullptr ? static_cast<float>(clip->time) : 0.0f;
}

// A looping clip counts its rounds: 5 seconds into a 2 second clip gives 2.5. A clip of length 0
// counts as finished, which also avoids dividing by 0.
float Animation::normalizedTime(std::string_view name) const {
    const Clip* clip = Find(name);
    if (clip == nullptr) {
        return 0.0f;
    }
    return clip->length > 0.0f ? static_cast<float>(clip->time / clip->length) : 1.0f;
}

void Animation::Advance(float deltaTime) {
    for (Clip& clip : clips_) {
        if (!clip.playing) {
            continue;
        }
        clip.time += deltaTime;
        // A 1 second clip at 0.9 that gets a step of 0.2 reaches 1.1 and is set back to 1.0, its
        // resting place. Looping clips are not wrapped; their time keeps growing.
        if (!clip.loop && clip.time >= clip.length) {
            clip.time = clip.length;
            clip.playing = false;
        }
    }
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playAutomatically_) {
        Play();
    }
}

void Animation::OnDisable() {
    AnimatedComponent::OnDisable();
    // Rewinding here makes the default clip start from its beginning when the object is enabled
    // again.
    Stop();
}

}  // namespace platform
