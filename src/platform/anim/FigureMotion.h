#pragma once
// The procedural motion of a composed character (a sinner, a demon, the guard): a walk whose bob,
// sway and limb swing follow the navigation agent's speed, an idle breath, and a pose for each
// state its animator plays (working, sitting, lying, cheering, push-ups...). It moves only the
// figure's visual parts, from the rest pose they were authored in, and only where the scene is
// drawn: headless runs keep the parts at rest and pay nothing. Under the engine's reduced motion
// the decoration goes (see Calm).
//
// Content ("FigureMotion"): "animator" and "agent" (ids of the objects with the Animator and the
// NavMeshAgent; both may be missing), the parts "figure" (the object holding every visual part),
// "body", "head", "leftArm", "rightArm", "leftLeg", "rightLeg", "tail" (ids; each may be
// missing), "poses": [{"state": animator state, "pose": Idle|Walk|Run|Crawl|Work|Sit|Lie|Cheer|
// Push|Pushup|Ride|Dodge|Recoil|Laugh|Whip}], "walkSpeed" (3.5: the speed of a full stride).
// A state without a pose walks while the agent moves and idles while it stands.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

class Animator;
class NavMeshAgent;
class Transform;

enum class FigurePose {
    Idle,
    Walk,
    Run,
    Crawl,
    Work,
    Sit,
    Lie,
    Cheer,
    Push,
    Pushup,
    Ride,
    Dodge,
    Recoil,
    Laugh,
    Whip,
};

class FigureMotion final : public AnimatedComponent {
public:
    enum Part { Figure, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg, Tail, PartCount };

    // How far one part is from its rest pose.
    struct Offset {
        glm::vec3 position{0.0f};
        glm::vec3 degrees{0.0f};
        float stretch = 1.0f;  // height scale
    };
    using PoseOffsets = std::array<Offset, PartCount>;

    FigureMotion();

    void Configure(FieldReader& fields) override;
    void Advance(float deltaTime) override;

    // The pose the figure takes now: its animator's state, else walking or standing.
    FigurePose CurrentPose() const;
    // The offsets of `pose` at `time` seconds into it, with `stride` of a full walk (0..1.5)
    // and the walk cycle at `walkPhase` radians. Pure, for tests and tools.
    static PoseOffsets Evaluate(FigurePose pose, float time, float stride, float walkPhase);
    // The pose without its decoration, for reduced motion: an idle figure stands still and a
    // walking one swings its limbs without the bob, sway and tail.
    static PoseOffsets Calm(FigurePose pose, PoseOffsets offsets);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct Rest {
        Transform* part = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct StatePose {
        std::string state;
        FigurePose pose = FigurePose::Idle;
    };
    void ApplyRest();

    Animator* animator_ = nullptr;
    NavMeshAgent* agent_ = nullptr;
    std::array<Transform*, PartCount> parts_{};
    std::array<Rest, PartCount> rest_{};
    std::vector<StatePose> poses_;
    float walkSpeed_ = 3.5f;
    PoseOffsets current_{};
    float time_ = 0.0f;
    float walkPhase_ = 0.0f;
    bool posed_ = false;
};

}  // namespace platform
