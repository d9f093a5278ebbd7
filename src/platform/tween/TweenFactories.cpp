// What each kind of tween changes, and the TweenSystem operations that create them.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Straight pieces per curved path segment. More of them follow the curve more closely but make
// PathTweener::Begin build and store more points.
constexpr int kCurveSamples = 16;
constexpr uint64_t kShakeSeed = 0x5eed5eedULL;

template <class T>
T Mix(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

glm::quat Heading(const glm::vec3& direction, const glm::quat& fallback) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    // A direction straight up or down has no heading, and normalizing its near-zero flat part
    // would give NaN. The fallback keeps the caller's present rotation instead. A direction of (3,
    // 2, 4) flattens to length 5 and faces (0.6, 0, 0.8).
    if (glm::length(flat) < 1e-6f) {
        return fallback;
    }
    return glm::quatLookAtLH(glm::normalize(flat), kUp);
}

glm::quat Facing(const glm::vec3& direction, const glm::quat& fallback) {
    if (glm::length(direction) < 1e-6f) {
        return fallback;
    }
    const glm::vec3 forward = glm::normalize(direction);
    // A look rotation needs an up vector that is not parallel to forward. Within about 0.8 degrees
    // of vertical, Z takes the place of Y.
    const glm::vec3 up = std::abs(glm::dot(forward, kUp)) > 0.9999f ? glm::vec3(0, 0, 1) : kUp;
    return glm::quatLookAtLH(forward, up);
}

glm::quat FromDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Quaternion products apply from right to left: the turn about Z comes first, then X, then Y.
    // Changing the order changes the result whenever more than one angle is set.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Out, back and out again, `vibrato` times, each swing smaller; 0 at both ends.
float PunchWave(float progress, int vibrato, float elasticity) {
    // Besides giving an exact 0 at both ends, this covers eased values that run outside 0 to 1.
    if (progress <= 0.0f || progress >= 1.0f) {
        return 0.0f;
    }
    // Each vibrato is two half sine waves, one out and one back. With vibrato 2 there are 4:
    // progress 0.375 gives x = 1.5, index 1 and amplitude 0.75, and the sine is at its peak, so
    // elasticity 0.5 returns -0.375.
    const int halfWaves = 2 * std::max(vibrato, 1);
    const float x = progress * static_cast<float>(halfWaves);
    // Rounding could bring x up to halfWaves just before the end; the cap keeps the index on the
    // last half wave.
    const int index = std::min(static_cast<int>(x), halfWaves - 1);
    const float amplitude = 1.0f - static_cast<float>(index) / static_cast<float>(halfWaves);
    // Odd half waves go to the far side of the start value, scaled by elasticity. At 0 they are
    // flat, and the punch never crosses the start.
    const float sign = index % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return sign * amplitude * std::sin(std::numbers::pi_v<float> * (x - static_cast<float>(index)));
}

// Offsets of a shake: from zero through the shake points back to zero.
std::vector<glm::vec3> ShakePoints(uint64_t seed, float duration, const glm::vec3& strength,
                                   int vibrato, float randomness, bool snapping, bool fadeOut) {
    // vibrato counts shake points per second: 10 over 0.5 s gives 5 points, or 7 with the zeros at
    // both ends. Very short shakes still get 2.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    Random random(seed);
    auto randomUnit = [&random] {
        glm::vec3 v = random.InsideUnitSphere();
        // A vector this close to zero has no usable direction, so a fixed unit vector stands in
        // for it.
        return glm::length(v) < 1e-4f ? glm::vec3(1, 0, 0) : glm::normalize(v);
    };
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(count) + 2);
    points.emplace_back(0.0f);
    glm::vec3 direction = randomUnit();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Each point lies roughly opposite the one before, swung by up to randomness degrees
            // about a random axis at right angles to it. With randomness 0 the shake goes back and
            // forth along one line.
            const glm::vec3 opposite = -direction;
            glm::vec3 axis = glm::cross(opposite, randomUnit());
            // The cross product vanishes when the random vector is parallel to the direction; any
            // unit axis will do then, as the result is still a unit vector.
            axis = glm::length(axis) < 1e-4f ? glm::vec3(0, 1, 0) : glm::normalize(axis);
            const float angle = glm::radians(random.Range(-randomness, randomness));
            direction = glm::normalize(glm::angleAxis(angle, axis) * opposite);
        }
        // With 5 points the factors are 1, 0.8, 0.6, 0.4 and 0.2, so the first point has full
        // strength and the closing zero follows the weakest one.
        const float fade =
            fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        glm::vec3 point = direction * strength * fade;
        if (snapping) {
            // Rounding comes after the fade, so late, weak points can snap to zero.
            point = glm::round(point);
        }
        points.push_back(point);
    }
    points.emplace_back(0.0f);
    return points;
}

glm::vec3 AlongPoints(const std::vector<glm::vec3>& points, float progress) {
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // The cap keeps index + 1 valid at progress 1. It needs at least two points, and ShakePoints
    // gives four or more. With 7 points, progress 0.25 gives x = 1.5, halfway between points 1 and
    // 2.
    const size_t index = std::min(static_cast<size_t>(x), points.size() - 2);
    return Mix(points[index], points[index + 1], x - static_cast<float>(index));
}

// ---- transforms --------------------------------------------------------------------------

class MoveTweener final : public Tweener {
public:
    enum class Space { World, Local, WorldY };
    MoveTweener(Transform& target, const glm::vec3& end, Space space)
        : target_(&target), end_(end), space_(space) {}
    void Begin() override {
        start_ = space_ == Space::Local ? target_->localPosition() : target_->position();
    }
    void Apply(float eased, float /*progress*/) override {
        switch (space_) {
            case Space::World:
                target_->SetPosition(Mix(start_, end_, eased));
                break;
            case Space::Local:
                target_->SetLocalPosition(Mix(start_, end_, eased));
                break;
            case Space::WorldY: {
                // The position is read anew on every step and only y is replaced, so something
                // else can move x and z at the same time.
                glm::vec3 position = target_->position();
                position.y = Mix(start_.y, end_.y, eased);
                target_->SetPosition(position);
                break;
            }
        }
    }

private:
    Transform* target_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    Space space_;
};

class JumpTweener final : public Tweener {
public:
    JumpTweener(Transform& target, const glm::vec3& end, float power, int jumps)
        : target_(&target), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}
    void Begin() override { start_ = target_->position(); }
    void Apply(float eased, float progress) override {
        // The hops follow plain time; the travel follows the ease.
        const float hops = progress * static_cast<float>(jumps_);
        // Phase runs from 0 to 1 within each hop, and 4 * phase * (1 - phase) peaks at 1 halfway,
        // so power is the height of a hop above the line of travel. With 2 jumps, progress 0.25
        // gives phase 0.5 and the full height. From progress 1 on, no height is added.
        const float phase = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
        glm::vec3 position = Mix(start_, end_, eased);
        position.y += 4.0f * power_ * phase * (1.0f - phase);
        target_->SetPosition(position);
    }

private:
    Transform* target_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

class RotateTweener final : public Tweener {
public:
    // Either a fixed end rotation or a point to face, taken when the tween starts.
    RotateTweener(Transform& target, const glm::quat& end, AxisConstraint axis)
        : target_(&target), end_(end), axis_(axis) {}
    RotateTweener(Transform& target, const glm::vec3& point, AxisConstraint axis)
        : target_(&target), point_(point), lookAt_(true), axis_(axis) {}
    void Begin() override {
        start_ = target_->rotation();
        if (lookAt_) {
            // The direction is taken from where the object stands when the tween begins, not when
            // it was created. The point itself is fixed and does not follow anything that moves.
            const glm::vec3 direction = point_ - target_->position();
            end_ =
                axis_ == AxisConstraint::Y ? Heading(direction, start_) : Facing(direction, start_);
        } else if (axis_ == AxisConstraint::Y) {
            // Turns the forward axis, +Z, by the wanted rotation and keeps only its heading, so
            // pitch and roll in the given end are dropped.
            end_ = Heading(end_ * glm::vec3(0, 0, 1), start_);
        }
    }
    void Apply(float eased, float /*progress*/) override {
        // slerp takes the shorter way round, so a turn of 350 degrees becomes 10 degrees the other
        // way. Normalizing removes rounding error from the result.
        target_->SetRotation(glm::normalize(glm::slerp(start_, end_, eased)));
    }

private:
    Transform* target_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 point_{0.0f};
    bool lookAt_ = false;
    AxisConstraint axis_;
};

class ScaleTweener final : public Tweener {
public:
    ScaleTweener(Transform& target, const glm::vec3& end) : target_(&target), end_(end) {}
    void Begin() override { start_ = target_->localScale(); }
    void Apply(float eased, float /*progress*/) override {
        target_->SetLocalScale(Mix(start_, end_, eased));
    }

private:
    Transform* target_;
    glm::vec3 start_{1.0f};
    glm::vec3 end_;
};

enum class Channel { Position, Scale, Rotation };

// Offsets about the start value: punches and shakes.
class OffsetTweener final : public Tweener {
public:
    using Offset = std::function<glm::vec3(float eased)>;
    OffsetTweener(Transform& target, Channel channel, Offset offset)
        : target_(&target), channel_(channel), offset_(std::move(offset)) {}
    // The start values are stored once, and Apply adds each offset to them rather than to the
    // current value. Offsets therefore do not pile up, and a zero offset gives the start value
    // back.
    void Begin() override {
        startVector_ =
            channel_ == Channel::Scale ? target_->localScale() : target_->localPosition();
        startRotation_ = target_->localRotation();
    }
    void Apply(float eased, float /*progress*/) override {
        const glm::vec3 offset = offset_(eased);
        switch (channel_) {
            case Channel::Position:
                target_->SetLocalPosition(startVector_ + offset);
                break;
            case Channel::Scale:
                target_->SetLocalScale(startVector_ + offset);
                break;
            case Channel::Rotation:
                // The offset is multiplied on the right, so it turns the object about its own axes
                // as they stood at the start.
                target_->SetLocalRotation(startRotation_ * FromDegrees(offset));
                break;
        }
    }

private:
    Transform* target_;
    Channel channel_;
    Offset offset_;
    glm::vec3 startVector_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class PathTweener final : public Tweener {
public:
    PathTweener(Transform& target, std::vector<glm::vec3> waypoints, PathType type)
        : target_(&target), waypoints_(std::move(waypoints)), type_(type) {}
    void Begin() override {
        // The path begins where the object is now, ahead of the given waypoints. waypoints_ stays
        // unchanged and the sampled lists are reset, so another Begin rebuilds the path from the
        // new position.
        std::vector<glm::vec3> nodes{target_->position()};
        nodes.insert(nodes.end(), waypoints_.begin(), waypoints_.end());
        points_.clear();
        points_.push_back(nodes.front());
        if (type_ == PathType::Linear) {
            points_.insert(points_.end(), nodes.begin() + 1, nodes.end());
        } else if (type_ == PathType::CatmullRom) {
            for (size_t i = 0; i + 1 < nodes.size(); ++i) {
                // A segment from p1 to p2 is shaped by the nodes on either side; at the ends of
                // the path the end node is used twice. The curve passes through every waypoint,
                // since t = 1 yields p2.
                const glm::vec3 p0 = nodes[i == 0 ? 0 : i - 1];
                const glm::vec3 p1 = nodes[i];
                const glm::vec3 p2 = nodes[i + 1];
                const glm::vec3 p3 = nodes[std::min(i + 2, nodes.size() - 1)];
                // Sampling starts at 1 because t = 0 is the point already at the back of the list.
                // Three waypoints make 3 segments and 49 points with the start.
                for (int s = 1; s <= kCurveSamples; ++s) {
                    const float t = static_cast<float>(s) / kCurveSamples;
                    const float t2 = t * t;
                    points_.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t +
                                              (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                              (3.0f * p1 - p0 - 3.0f * p2 + p3) * t2 * t));
                }
            }
        } else {
            // Nodes after the first come in threes: two control points and an end point. Each
            // segment starts at the last sampled point, which is the previous end. Six waypoints
            // give i = 1 and 4, so two segments.
            for (size_t i = 1; i + 2 < nodes.size(); i += 3) {
                const glm::vec3 p0 = points_.back();
                const glm::vec3 c1 = nodes[i];
                const glm::vec3 c2 = nodes[i + 1];
                const glm::vec3 p1 = nodes[i + 2];
                for (int s = 1; s <= kCurveSamples; ++s) {
                    const float t = static_cast<float>(s) / kCurveSamples;
                    const float u = 1.0f - t;
                    points_.push_back(u * u * u * p0 + 3.0f * u * u * t * c1 +
                                      3.0f * u * t * t * c2 + t * t * t * p1);
                }
            }
        }
        // Running length up to each point, with one entry per point: points on a line at 0, 3 and
        // 7 give 0, 3, 7. Apply searches this list, so it must stay sorted and match points_.
        distances_.assign(1, 0.0f);
        for (size_t i = 1; i < points_.size(); ++i) {
            distances_.push_back(distances_.back() + glm::length(points_[i] - points_[i - 1]));
        }
    }
    void Apply(float eased, float /*progress*/) override {
        const float length = distances_.back();
        // With no waypoints or no length there is no segment to search. Leaving here also
        // guarantees at least two distances below.
        if (points_.size() < 2 || length <= 0.0f) {
            target_->SetPosition(points_.back());
            return;
        }
        const float at = std::clamp(eased, 0.0f, 1.0f) * length;
        // Looking up by distance gives even speed whatever the spacing of the points. The first
        // distance is 0 and at is not negative, so the result is past the first entry and index -
        // 1 is valid. With distances 0, 3, 7 and eased 0.5, at is 3.5, index is 2 and t is 0.125.
        const auto upper = std::upper_bound(distances_.begin(), distances_.end(), at);
        const size_t index =
            std::min(static_cast<size_t>(upper - distances_.begin()), distances_.size() - 1);
        const float span = distances_[index] - distances_[index - 1];
        // The span is zero when the path ends in repeated points and at has reached the full
        // length; t = 1 avoids dividing by zero.
        const float t = span > 0.0f ? (at - distances_[index - 1]) / span : 1.0f;
        target_->SetPosition(Mix(points_[index - 1], points_[index], t));
    }

private:
    Transform* target_;
    std::vector<glm::vec3> waypoints_;
    PathType type_;
    std::vector<glm::vec3> points_;
    std::vector<float> distances_;
};

class CurveTweener final : public Tweener {
public:
    CurveTweener(Transform& target, std::function<glm::vec3(float)> point, float length)
        : target_(&target), point_(std::move(point)), length_(std::max(length, 0.0f)) {}
    // Nothing to record: the function supplies every position, so the object goes to the point at
    // distance 0 whatever its position was before.
    void Begin() override {}
    void Apply(float eased, float /*progress*/) override {
        target_->SetPosition(point_(std::clamp(eased, 0.0f, 1.0f) * length_));
    }

private:
    Transform* target_;
    std::function<glm::vec3(float)> point_;
    float length_;
};

// ---- values ------------------------------------------------------------------------------

template <class T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, const T& from,
                 const T& to)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(from), end_(to) {}
    void Begin() override {
        // With a getter, the constructor's from value is only a filler that is replaced here, so
        // the tween starts from the value at that moment. Without one, from stands.
        if (getter_) {
            start_ = getter_();
        }
    }
    // The setter is called unchecked, so the factories must turn away empty ones.
    void Apply(float eased, float /*progress*/) override { setter_(Mix(start_, end_, eased)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};

class AnchorPunchTweener final : public Tweener {
public:
    AnchorPunchTweener(AnchoredPositionTarget& target, const glm::vec2& punch, int vibrato,
                       float elasticity)
        : target_(&target), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}
    void Begin() override { start_ = target_->anchoredPosition(); }
    void Apply(float eased, float /*progress*/) override {
        // Works from the stored start as OffsetTweener does, but in two dimensions and on an
        // anchored position instead of a Transform.
        target_->SetAnchoredPosition(start_ + punch_ * PunchWave(eased, vibrato_, elasticity_));
    }

private:
    AnchoredPositionTarget* target_;
    glm::vec2 punch_;
    int vibrato_;
    float elasticity_;
    glm::vec2 start_{0.0f};
};

}  // namespace

// ---- factories ---------------------------------------------------------------------------

Tween TweenSystem::Move(Transform& target, const glm::vec3& end, float duration) {
    // The tweener keeps a plain pointer to the Transform, so the GameObject is handed over as
    // well: it is the object whose life that pointer depends on.
    return Create(std::make_unique<MoveTweener>(target, end, MoveTweener::Space::World), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::MoveY(Transform& target, float endY, float duration) {
    // Only y of the end point is used in WorldY space; the zeros for x and z have no effect.
    return Create(std::make_unique<MoveTweener>(target, glm::vec3(0.0f, endY, 0.0f),
                                                MoveTweener::Space::WorldY),
                  duration, &target, &target.gameObject());
}

Tween TweenSystem::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    return Create(std::make_unique<MoveTweener>(target, end, MoveTweener::Space::Local), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::Jump(Transform& target, const glm::vec3& end, float jumpPower, int jumps,
                        float duration) {
    return Create(std::make_unique<JumpTweener>(target, end, jumpPower, jumps), duration, &target,
                  &target.gameObject());
}

Tween TweenSystem::Rotate(Transform& target, const glm::quat& end, float duration,
                          AxisConstraint axis) {
    return Create(std::make_unique<RotateTweener>(target, end, axis), duration, &target,
                  &target.gameObject());
}

Tween TweenSystem::LookAt(Transform& target, const glm::vec3& point, float duration,
                          AxisConstraint axis) {
    // The vec3 argument picks the constructor that faces a point; the quaternion in Rotate picks
    // the one with a fixed end.
    return Create(std::make_unique<RotateTweener>(target, point, axis), duration, &target,
                  &target.gameObject());
}

Tween TweenSystem::Scale(Transform& target, const glm::vec3& end, float duration) {
    return Create(std::make_unique<ScaleTweener>(target, end), duration, &target,
                  &target.gameObject());
}

// Read when a punch or shake is created and built into its offsets, so a later change of the
// setting does not touch tweens that already exist.
float TweenSystem::MotionAmplitude() const {
    // Punches and shakes keep their length and callbacks; under reduced motion they stay put.
    return engine_->reducedMotion() ? 0.0f : 1.0f;
}

Tween TweenSystem::PunchPosition(Transform& target, const glm::vec3& punch, float duration,
                                 int vibrato, float elasticity) {
    // Everything is captured by value because the function runs on later frames, after the
    // parameters are gone.
    auto offset = [=, punch = punch * MotionAmplitude()](float t) {
        return punch * PunchWave(t, vibrato, elasticity);
    };
    return Create(std::make_unique<OffsetTweener>(target, Channel::Position, offset), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::PunchScale(Transform& target, const glm::vec3& punch, float duration,
                              int vibrato, float elasticity) {
    auto offset = [=, punch = punch * MotionAmplitude()](float t) {
        return punch * PunchWave(t, vibrato, elasticity);
    };
    return Create(std::make_unique<OffsetTweener>(target, Channel::Scale, offset), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::PunchRotation(Transform& target, const glm::vec3& punchDegrees, float duration,
                                 int vibrato, float elasticity) {
    auto offset = [=, punch = punchDegrees * MotionAmplitude()](float t) {
        return punch * PunchWave(t, vibrato, elasticity);
    };
    return Create(std::make_unique<OffsetTweener>(target, Channel::Rotation, offset), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::ShakePosition(Transform& target, float duration, const glm::vec3& strength,
                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
    // The counter goes up with each shake and is shared with ShakeRotation, so successive shakes
    // get different seeds. The points are worked out once, here, and the tween replays the same
    // ones in every loop.
    auto points = ShakePoints(kShakeSeed + ++shakeSeed_, duration, strength * MotionAmplitude(),
                              vibrato, randomness, snapping, fadeOut);
    auto offset = [points = std::move(points)](float t) { return AlongPoints(points, t); };
    return Create(std::make_unique<OffsetTweener>(target, Channel::Position, std::move(offset)),
                  duration, &target, &target.gameObject());
}

Tween TweenSystem::ShakeRotation(Transform& target, float duration,
                                 const glm::vec3& strengthDegrees, int vibrato, float randomness,
                                 bool fadeOut) {
    auto points =
        ShakePoints(kShakeSeed + ++shakeSeed_, duration, strengthDegrees * MotionAmplitude(),
                    vibrato, randomness, false, fadeOut);
    auto offset = [points = std::move(points)](float t) { return AlongPoints(points, t); };
    return Create(std::make_unique<OffsetTweener>(target, Channel::Rotation, std::move(offset)),
                  duration, &target, &target.gameObject());
}

Tween TweenSystem::Path(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                        PathType type) {
    if (type == PathType::CubicBezier && waypoints.size() % 3 != 0) {
        log::Warning("A curved path takes its points in threes; the last {} are left out",
                     waypoints.size() % 3);
        // Of 7 waypoints, 7 % 3 = 1 is dropped and 6 stay. The warning comes first because after
        // the resize the remainder would be 0.
        waypoints.resize(waypoints.size() - waypoints.size() % 3);
    }
    return Create(std::make_unique<PathTweener>(target, std::move(waypoints), type), duration,
                  &target, &target.gameObject());
}

Tween TweenSystem::Path(Transform& target, std::function<glm::vec3(float)> pointAtDistance,
                        float length, float duration) {
    if (!pointAtDistance) {
        // A default handle has no system, so State() finds nothing, the tween reads as inactive
        // and calls on it do nothing.
        return {};
    }
    return Create(std::make_unique<CurveTweener>(target, std::move(pointAtDistance), length),
                  duration, &target, &target.gameObject());
}

Tween TweenSystem::Fade(AlphaTarget& target, float end, float duration) {
    // Both functions hold a reference to the target, which must therefore outlive the tween. The 0
    // is replaced by the current alpha in Begin.
    auto tweener = std::make_unique<ValueTweener<float>>(
        [&target] { return target.alpha(); }, [&target](float value) { target.SetAlpha(value); },
        0.0f, end);
    // AlphaTarget is not itself known to be a Component, so the cast looks for one in the actual
    // object and gives null if there is none.
    return CreateBoundTo(std::move(tweener), duration, &target,
                         dynamic_cast<const Component*>(&target));
}

Tween TweenSystem::AnchorPos(AnchoredPositionTarget& target, const glm::vec2& end, float duration) {
    auto tweener = std::make_unique<ValueTweener<glm::vec2>>(
        [&target] { return target.anchoredPosition(); },
        [&target](glm::vec2 value) { target.SetAnchoredPosition(value); }, glm::vec2(0.0f), end);
    return CreateBoundTo(std::move(tweener), duration, &target,
                         dynamic_cast<const Component*>(&target));
}

Tween TweenSystem::PunchAnchorPos(AnchoredPositionTarget& target, const glm::vec2& punch,
                                  float duration, int vibrato, float elasticity) {
    // The punch is scaled by MotionAmplitude here, before the tweener stores it, so under reduced
    // motion the anchor is set to its start value throughout.
    return CreateBoundTo(std::make_unique<AnchorPunchTweener>(target, punch * MotionAmplitude(),
                                                              vibrato, elasticity),
                         duration, &target, dynamic_cast<const Component*>(&target));
}

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
    if (!getter || !setter) {
        return {};
    }
    // No target and no component are given, so whatever the two functions refer to must stay alive
    // as long as the tween. SetLink can tie it to an owner.
    return CreateBoundTo(
        std::make_unique<ValueTweener<float>>(std::move(getter), std::move(setter), 0.0f, end),
        duration, nullptr, nullptr);
}

Tween TweenSystem::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                      const glm::vec2& end, float duration) {
    if (!getter || !setter) {
        return {};
    }
    return CreateBoundTo(std::make_unique<ValueTweener<glm::vec2>>(
                             std::move(getter), std::move(setter), glm::vec2(0.0f), end),
                         duration, nullptr, nullptr);
}

Tween TweenSystem::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                      const glm::vec3& end, float duration) {
    if (!getter || !setter) {
        return {};
    }
    return CreateBoundTo(std::make_unique<ValueTweener<glm::vec3>>(
                             std::move(getter), std::move(setter), glm::vec3(0.0f), end),
                         duration, nullptr, nullptr);
}

Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        return {};
    }
    return CreateBoundTo(
        std::make_unique<ValueTweener<float>>(nullptr, std::move(setter), from, to), duration,
        nullptr, nullptr);
}

Tween TweenSystem::Value(const glm::vec3& from, const glm::vec3& to, float duration,
                         std::function<void(glm::vec3)> setter) {
    if (!setter) {
        return {};
    }
    // A null getter makes the tweener keep from as its start, so each Begin plays from the same
    // value.
    return CreateBoundTo(
        std::make_unique<ValueTweener<glm::vec3>>(nullptr, std::move(setter), from, to), duration,
        nullptr, nullptr);
}

}  // namespace platform
