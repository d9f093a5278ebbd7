/*
 * Turns the state an animator is in, or failing that an agent's speed, into procedural offsets for
 * a figure built from separate part transforms. Awake must record each part's rest transform
 * before Advance runs, because every later write is that rest plus an offset. Each Advance moves
 * the clocks on, picks a pose, evaluates its target offsets, calms them under reduced motion, and
 * eases the running offsets towards them before writing the transforms. Disabling puts the parts
 * back at rest and clears the running offsets, so the next blend starts from there.
 */
#include "platform/anim/FigureMotion.h"

#include <nlohmann/json.hpp>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

constexpr float kTau = glm::two_pi<float>();
// Parts ease towards a new pose rather than jump: a blend of about a tenth of a second.
constexpr float kBlendRate = 12.0f;

// Pose names accepted in the "poses" content, matched exactly and with case. A pose without a row
// here cannot be reached from content.
constexpr std::pair<const char*, FigurePose> kPoseNames[] = {
    {"Idle", FigurePose::Idle},     {"Walk", FigurePose::Walk},   {"Run", FigurePose::Run},
    {"Crawl", FigurePose::Crawl},   {"Work", FigurePose::Work},   {"Sit", FigurePose::Sit},
    {"Lie", FigurePose::Lie},       {"Cheer", FigurePose::Cheer}, {"Push", FigurePose::Push},
    {"Pushup", FigurePose::Pushup}, {"Ride", FigurePose::Ride},   {"Dodge", FigurePose::Dodge},
    {"Recoil", FigurePose::Recoil}, {"Laugh", FigurePose::Laugh}, {"Whip", FigurePose::Whip},
};

// The order must follow the part indices: the same index selects the field name here and the slot
// in parts_, rest_, current_ and the evaluated offsets.
constexpr const char* kPartFields[FigureMotion::PartCount] = {
    "figure", "body", "head", "leftArm", "rightArm", "leftLeg", "rightLeg", "tail"};

// The shift is in radians, not seconds. The result runs from -1 to 1, so callers scale it to
// degrees or units.
float Wave(float time, float hertz, float shift = 0.0f) {
    return std::sin(kTau * hertz * time + shift);
}

}  // namespace

FigureMotion::FigureMotion() : AnimatedComponent(Group::Poses) {}

void FigureMotion::Configure(FieldReader& fields) {
    fields.Reference("animator", animator_);
    fields.Reference("agent", agent_);
    for (int part = 0; part < PartCount; ++part) {
        fields.Reference(kPartFields[part], parts_[static_cast<size_t>(part)]);
    }
    fields.Field("walkSpeed", walkSpeed_);
    // Advance divides the agent's speed by this value, so zero, negative and non-finite speeds are
    // rejected.
    if (!std::isfinite(walkSpeed_) || walkSpeed_ <= 0.0f) {
        fields.Fail("walkSpeed", "must be above 0");
    }
    if (const nlohmann::json* list = fields.Raw("poses")) {
        if (!list->is_array()) {
            fields.Fail("poses", "expected a list of {\"state\", \"pose\"}");
        }
        for (const auto& entry : *list) {
            // A missing key reads as an empty string, which the check below rejects just like an
            // unknown pose name.
            const std::string state = entry.value("state", std::string());
            const std::string pose = entry.value("pose", std::string());
            const auto found = std::find_if(std::begin(kPoseNames), std::end(kPoseNames),
                                            [&](const auto& named) { return pose == named.first; });
            if (state.empty() || found == std::end(kPoseNames)) {
                fields.Fail("poses", "'" + pose + "' for state '" + state + "' is not a pose");
            }
            poses_.push_back({state, found->second});
        }
    }
}

// Captures the authored transforms while no offset has been applied yet; captured later, a pose
// would be baked into the rest. A part that is not assigned keeps a null entry, which ApplyRest
// and Advance skip.
void FigureMotion::Awake() {
    for (int part = 0; part < PartCount; ++part) {
        if (Transform* transform = parts_[static_cast<size_t>(part)]) {
            rest_[static_cast<size_t>(part)] = {transform, transform->localPosition(),
                                                transform->localRotation(),
                                                transform->localScale()};
        }
    }
}

void FigureMotion::OnDisable() {
    AnimatedComponent::OnDisable();
    // A pooled figure comes back standing straight.
    if (posed_) {
        ApplyRest();
        current_ = PoseOffsets{};
        posed_ = false;
    }
}

void FigureMotion::ApplyRest() {
    for (const Rest& rest : rest_) {
        if (rest.part != nullptr) {
            rest.part->SetLocalPosition(rest.position);
            rest.part->SetLocalRotation(rest.rotation);
            rest.part->SetLocalScale(rest.scale);
        }
    }
}

// The animator's base layer decides first, and the earliest entry in poses_ wins if a state is
// listed twice. A state with no entry, or a layer with no state, falls through to the agent's
// speed.
FigurePose FigureMotion::CurrentPose() const {
    if (animator_ != nullptr) {
        const AnimatorStateInfo state = animator_->GetCurrentStateInfo();
        for (const StatePose& mapped : poses_) {
            if (state.IsName(mapped.state)) {
                return mapped.pose;
            }
        }
    }
    const float speed =
        agent_ != nullptr && agent_->isActiveAndEnabled() ? glm::length(agent_->velocity()) : 0.0f;
    // Without a mapped state a moving figure always walks, however fast; Run comes only from a
    // mapping. A missing or disabled agent counts as speed 0 and gives Idle.
    return speed > 0.2f ? FigurePose::Walk : FigurePose::Idle;
}

// Computes the full target from its arguments alone: t drives the timed waves, w is the walk phase
// in radians and stride scales the gait. Channels a pose leaves alone keep their defaults, so
// angles left over from the previous pose fade out in the blend.
FigureMotion::PoseOffsets FigureMotion::Evaluate(FigurePose pose, float t, float stride, float w) {
    PoseOffsets o{};
    // Opposite limbs counter-swing. With legs 30 and arms 26 at a quarter cycle, the left leg is
    // at 30 degrees, the right leg at -30, the left arm at -26 and the right arm at 26.
    auto swingLimbs = [&](float legs, float arms) {
        o[LeftLeg].degrees.x = legs * std::sin(w);
        o[RightLeg].degrees.x = -legs * std::sin(w);
        o[LeftArm].degrees.x = -arms * std::sin(w);
        o[RightArm].degrees.x = arms * std::sin(w);
    };
    switch (pose) {
        case FigurePose::Idle:
            // A slow breath and a small look around.
            o[Body].stretch = 1.0f + 0.03f * Wave(t, 0.45f);
            // The shift makes the head's bob lead the breath by 0.6 radians, about 0.2 s at this
            // rate.
            o[Head].position.y = 0.015f * Wave(t, 0.45f, 0.6f);
            o[Head].degrees.y = 8.0f * Wave(t, 0.13f);
            o[LeftArm].degrees.z = -3.0f * Wave(t, 0.45f);
            o[RightArm].degrees.z = 3.0f * Wave(t, 0.45f);
            o[Tail].degrees.y = 18.0f * Wave(t, 0.7f);
            break;
        case FigurePose::Walk:
        case FigurePose::Run: {
            const float k = pose == FigurePose::Run ? 1.4f : 1.0f;
            // The absolute sine lifts the figure twice per cycle, once for each leg's swing. For a
            // run at stride 1.5 the peak is 0.08 * 1.4 * 1.5, about 0.17.
            o[Figure].position.y = 0.08f * k * stride * std::abs(std::sin(w));
            o[Figure].degrees.z = 4.0f * stride * std::sin(w);
            o[Figure].degrees.x = (pose == FigurePose::Run ? 12.0f : 3.0f) * stride;
            o[Head].degrees.z = -2.5f * stride * std::sin(w);
            swingLimbs(30.0f * k * stride, 26.0f * k * stride);
            // Half the phase makes one wag last two steps cycles, so the phase may only wrap at a
            // multiple of two full turns.
            o[Tail].degrees.y = 28.0f * std::sin(w * 0.5f);
            break;
        }
        case FigurePose::Crawl:
            o[Figure].degrees.x = 62.0f;
            o[Figure].position.y = -0.3f;
            swingLimbs(20.0f * stride, 35.0f * stride);
            break;
        case FigurePose::Work: {
            // Both arms lift and strike, the body nods into each blow.
            const float blow = 0.5f + 0.5f * Wave(t, 1.4f);
            o[LeftArm].degrees.x = -30.0f - 70.0f * blow;
            o[RightArm].degrees.x = -30.0f - 70.0f * blow;
            o[Figure].degrees.x = 8.0f + 6.0f * blow;
            o[Head].degrees.x = 6.0f * blow;
            break;
        }
        case FigurePose::Sit:
        case FigurePose::Ride:
            o[Figure].position.y = -0.32f;
            o[LeftLeg].degrees.x = -80.0f;
            o[RightLeg].degrees.x = -80.0f;
            o[LeftArm].degrees.x = -25.0f;
            o[RightArm].degrees.x = -25.0f;
            // Riding is the sitting pose plus a sway, with the head rolling against the figure: -4
            // degrees when the figure is at 5.
            if (pose == FigurePose::Ride) {
                o[Figure].degrees.z = 5.0f * Wave(t, 0.8f);
                o[Head].degrees.z = -4.0f * Wave(t, 0.8f);
            }
            break;
        case FigurePose::Lie:
            o[Figure].degrees.x = -82.0f;
            o[Figure].position.y = 0.25f;
            o[Figure].position.z = -0.2f;
            o[LeftArm].degrees.z = -40.0f;
            o[RightArm].degrees.z = 40.0f;
            break;
        case FigurePose::Cheer:
            o[LeftArm].degrees.z = -150.0f + 18.0f * Wave(t, 2.2f);
            o[RightArm].degrees.z = 150.0f - 18.0f * Wave(t, 2.2f);
            o[Figure].position.y = 0.16f * std::abs(Wave(t, 1.6f));
            o[Tail].degrees.y = 35.0f * Wave(t, 2.0f);
            break;
        case FigurePose::Push:
            o[Figure].degrees.x = 18.0f;
            o[LeftArm].degrees.x = -80.0f + 8.0f * Wave(t, 1.0f);
            o[RightArm].degrees.x = -80.0f + 8.0f * Wave(t, 1.0f);
            swingLimbs(12.0f, 0.0f);
            break;
        case FigurePose::Pushup: {
            // Goes from 0 to 1 and back once a second, moving the height between -0.55 and -0.39
            // and the arms between -90 and -70 degrees together.
            const float up = 0.5f + 0.5f * Wave(t, 1.0f);
            o[Figure].degrees.x = 78.0f;
            o[Figure].position.y = -0.55f + 0.16f * up;
            o[LeftArm].degrees.x = -90.0f + 20.0f * up;
            o[RightArm].degrees.x = -90.0f + 20.0f * up;
            break;
        }
        case FigurePose::Dodge:
            o[Figure].position.x = 0.25f * Wave(t, 1.1f);
            o[Figure].degrees.z = -10.0f * Wave(t, 1.1f);
            o[LeftArm].degrees.z = -35.0f;
            o[RightArm].degrees.z = 35.0f;
            break;
        case FigurePose::Recoil:
            o[Figure].degrees.x = -12.0f + 6.0f * Wave(t, 3.0f);
            o[Head].degrees.y = 14.0f * Wave(t, 4.0f);
            o[LeftArm].degrees.x = -60.0f;
            o[RightArm].degrees.x = -60.0f;
            break;
        case FigurePose::Laugh:
            o[Body].stretch = 1.0f + 0.05f * Wave(t, 4.0f);
            o[Head].degrees.x = -18.0f;
            o[Figure].position.y = 0.03f * std::abs(Wave(t, 4.0f));
            o[LeftArm].degrees.z = -25.0f;
            o[RightArm].degrees.z = 25.0f;
            o[Tail].degrees.y = 30.0f * Wave(t, 3.0f);
            break;
        case FigurePose::Whip:
            o[RightArm].degrees.x = -100.0f + 80.0f * Wave(t, 1.5f);
            o[Figure].degrees.x = 6.0f;
            o[Tail].degrees.y = 25.0f * Wave(t, 1.5f);
            break;
    }
    return o;
}

// Reduced motion holds idle figures still and strips bounce, sway, head roll and tail from the
// gait, keeping limb swing and forward lean so walking still reads. Other poses pass through
// unchanged.
FigureMotion::PoseOffsets FigureMotion::Calm(FigurePose pose, PoseOffsets offsets) {
    switch (pose) {
        case FigurePose::Idle:
            return PoseOffsets{};
        case FigurePose::Walk:
        case FigurePose::Run:
            offsets[Figure].position.y = 0.0f;
            offsets[Figure].degrees.z = 0.0f;
            offsets[Head].degrees.z = 0.0f;
            offsets[Tail] = Offset{};
            return offsets;
        default:
            return offsets;
    }
}

void FigureMotion::Advance(float deltaTime) {
    const RenderWorld* world = engine().FindFacility<RenderWorld>();
    if (world == nullptr || world->backend() == nullptr) {
        return;  // nothing is drawn: the parts stay at rest
    }
    time_ += deltaTime;
    const float speed =
        agent_ != nullptr && agent_->isActiveAndEnabled() ? glm::length(agent_->velocity()) : 0.0f;
    // Stride is 1 at walkSpeed_ and is capped at 1.5, so the phase below runs from 0.6 cycles a
    // second at a standstill to 2 at walking speed and 2.7 at the cap. Wrapping after 64 turns
    // keeps the float small without a jump, since both w and w * 0.5 complete whole turns there.
    const float stride = std::clamp(speed / walkSpeed_, 0.0f, 1.5f);
    // The cycle runs faster with the speed, never quite stopping mid-step.
    walkPhase_ = std::fmod(walkPhase_ + deltaTime * kTau * (0.6f + 1.4f * stride), kTau * 64.0f);
    const FigurePose pose = CurrentPose();
    // The floor on stride keeps a walking state visibly moving when the agent is slow or absent:
    // the legs still swing 30 * 0.35 = 10.5 degrees.
    PoseOffsets target = Evaluate(pose, time_, std::max(stride, 0.35f), walkPhase_);
    if (engine().reducedMotion()) {
        target = Calm(pose, target);
    }
    // The exponential makes easing independent of the step length: two half steps close the same
    // share of the gap as one full step. At 1/60 s the share is about 0.18, and after 0.1 s about
    // 0.7.
    const float blend = 1.0f - std::exp(-kBlendRate * deltaTime);
    for (int part = 0; part < PartCount; ++part) {
        const Rest& rest = rest_[static_cast<size_t>(part)];
        Offset& now = current_[static_cast<size_t>(part)];
        const Offset& goal = target[static_cast<size_t>(part)];
        now.position = glm::mix(now.position, goal.position, blend);
        now.degrees = glm::mix(now.degrees, goal.degrees, blend);
        now.stretch = glm::mix(now.stretch, goal.stretch, blend);
        if (rest.part == nullptr) {
            continue;
        }
        // Written from the stored rest instead of added to the live transform, so offsets never
        // accumulate. Anything else that sets these local transforms is overwritten at the next
        // step.
        rest.part->SetLocalPosition(rest.position + now.position);
        // The offset is multiplied on the right, so it turns the part about its own rest axes; the
        // angles are held in degrees and converted here.
        rest.part->SetLocalRotation(rest.rotation * glm::quat(glm::radians(now.degrees)));
        rest.part->SetLocalScale(rest.scale * glm::vec3(1.0f, now.stretch, 1.0f));
    }
    // Tells OnDisable that there are transforms to restore; a figure that was never posed is left
    // untouched.
    posed_ = true;
}

}  // namespace platform
