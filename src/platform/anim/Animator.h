#pragma once
// A character's animation state machine, kept as state: layers of named states with lengths,
// cross-fades, parameters and layer weights. The window draws the poses; every rule that asks
// which state plays, or how far it is, reads the same values with or without a window.
//
// Content ("Animator" component):
//   "states": [{"name", "length" (s), "loop", "speed" (1), "speedParameter",
//               "events": [{"time" (normalised, 0..1), "name"}],
//               "transitions": [{"to", "duration" (s, 0), "exitTime" (normalised),
//                                "conditions": [{"bool", "is"} | {"trigger"} |
//                                               {"float", "greater" | "less"}]}]}],
//   "defaultState", "speedParameter" (float parameter multiplying every state's speed),
//   "layers": [{"name", "weight" (0), "defaultState", "states"}] (layers after the base one),
//   "parameters": [{"name", "type": "Bool" | "Float" | "Trigger", "default"}], "speed" (1),
//   "keepStateOnDisable" (false).
// Requests (Play, CrossFade) take effect at the next animation step, and the default state is
// entered at the first one. During a cross-fade the state faded from is the current state.
// A state's events reach the enabled IAnimationEventReceiver components of the animator's
// object each time its playback passes them (every cycle of a looping state).

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string to;
    float duration = 0.0f;   // seconds
    float exitTime = -1.0f;  // normalised time from which it may fire; < 0: any time
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorEvent {
    float time = 0.0f;  // normalised within one cycle
    std::string name;
};

struct AnimatorStateDefinition {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // empty: the animator's
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;
};

struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer has no state
    float length = 0.0f;
    // Whole loops plus the fraction of the current one; goes past 1 for states that do not
    // loop, too.
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view other) const { return !name.empty() && name == other; }
};

class Animator : public AnimatedComponent {
public:
    Animator();

    void Configure(FieldReader& fields) override;

    // Building in code.
    int AddLayer(std::string name, float weight = 0.0f);
    void AddState(AnimatorStateDefinition state, int layer = 0);
    void SetDefaultState(std::string_view state, int layer = 0);
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    void SetSpeedParameter(std::string name) { speedParameter_ = std::move(name); }

    // layer -1: the first layer that has the state. An unknown state is logged and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float duration, int layer = -1);

    bool HasState(std::string_view state, int layer = 0) const;
    bool IsStatePlaying(std::string_view state, int layer = 0) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }

    // Back to the default states, authored parameters and weights (also on disable, unless
    // keepStateOnDisable), so a pooled character comes back fresh.
    void Rebind();

    void Advance(float deltaTime) override;

protected:
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.0f;
        float defaultValue = 0.0f;
        bool declared = false;
    };
    struct Request {
        enum class Kind { None, Play, CrossFade } kind = Kind::None;
        int state = -1;
        float value = 0.0f;  // normalised start time, or fade seconds
    };
    struct Layer {
        std::string name;
        float weight = 0.0f;
        float authoredWeight = 0.0f;
        std::vector<AnimatorStateDefinition> states;
        std::string defaultState;
        int current = -1;
        double time = 0.0;
        int next = -1;
        double nextTime = 0.0;
        double fade = 0.0;
        double fadeDuration = 0.0;
        bool currentFresh = false;  // entered at time 0: events at 0 are still due
        bool nextFresh = false;
        Request request;
    };

    const Layer* LayerAt(int layer) const;
    int FindState(const Layer& layer, std::string_view name) const;
    bool Resolve(std::string_view state, int& layer, int& index);
    float StateSpeed(const AnimatorStateDefinition& state) const;
    static float Normalized(const AnimatorStateDefinition& state, double time);
    AnimatorStateInfo Info(const Layer& layer, int state, double time) const;
    void ApplyRequest(Layer& layer);
    void StartFade(Layer& layer, int state, double duration);
    void EvaluateTransitions(Layer& layer);
    // Sends the events of `state` passed between the two times; false when a receiver has
    // switched this animator off.
    bool SendEvents(const AnimatorStateDefinition& state, double from, double to, bool fresh);
    bool Holds(const AnimatorCondition& condition) const;
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    Parameter& ParameterFor(std::string_view name, AnimatorParameterType type);

    std::vector<Layer> layers_;
    std::vector<Parameter> parameters_;
    std::vector<std::string> warnedStates_;
    std::string speedParameter_;
    float speed_ = 1.0f;
    bool keepStateOnDisable_ = false;
};

}  // namespace platform
