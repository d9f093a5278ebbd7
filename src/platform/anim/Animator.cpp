/*
 * Runs a state machine per layer, over parameters that the layers share. Callers set parameters or
 * ask for a state by name; both are merely stored until the next Advance. For each layer that step
 * enters the default state if none is current, applies the pending request, moves the clocks,
 * sends the events passed on the way, finishes a fade and then looks for a transition. Receivers
 * of events run in the middle of this and may disable the animator, which ends the step. Configure
 * checks names up front, so that the step can work with indices.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

constexpr const char* kBaseLayer = "Base Layer";
// Stands in for shorter lengths when a time is divided by a length, so that a state of length 0
// gives a large normalised time and no division by 0.
constexpr float kMinimumLength = 1e-4f;

// Reads the objects nested in one field, naming the field and entry in every error.
class Nested {
public:
    Nested(FieldReader& fields, std::string_view field) : fields_(fields), field_(field) {}

    const nlohmann::json& Array(const nlohmann::json* raw) const {
        if (raw == nullptr || !raw->is_array()) {
            fields_.Fail(field_, "expected an array");
        }
        return *raw;
    }
    // Has to come before Text, Number and Flag on the same value: those look keys up and would
    // take a value that is no object for one whose keys are missing. Unknown keys fail too, so
    // that a typing error does not pass as a default.
    void Object(const nlohmann::json& value, const std::string& where,
                std::initializer_list<std::string_view> keys) const {
        if (!value.is_object()) {
            fields_.Fail(field_, where + ": expected an object");
        }
        for (const auto& [key, unused] : value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                fields_.Fail(field_, where + ": unknown field '" + key + "'");
            }
        }
    }
    // A missing optional text reads as empty. \"Required\" asks for the key alone, so a caller
    // that can't use an empty text has to test for it.
    std::string Text(const nlohmann::json& value, const std::string& where, const char* key,
                     bool required) const {
        auto found = value.find(key);
        if (found == value.end()) {
            if (required) {
                fields_.Fail(field_, where + ": '" + key + "' is missing");
            }
            return {};
        }
        if (!found->is_string()) {
            fields_.Fail(field_, where + ": '" + key + "' must be a text");
        }
        return found->get<std::string>();
    }
    float Number(const nlohmann::json& value, const std::string& where, const char* key,
                 float fallback) const {
        auto found = value.find(key);
        if (found == value.end()) {
            return fallback;
        }
        if (!found->is_number() || !std::isfinite(found->get<double>())) {
            fields_.Fail(field_, where + ": '" + key + "' must be a number");
        }
        return found->get<float>();
    }
    bool Flag(const nlohmann::json& value, const std::string& where, const char* key,
              bool fallback) const {
        auto found = value.find(key);
        if (found == value.end()) {
            return fallback;
        }
        if (!found->is_boolean()) {
            fields_.Fail(field_, where + ": '" + key + "' must be a boolean");
        }
        return found->get<bool>();
    }
    // Since this does not return, code after a failed check may rely on what was checked.
    [[noreturn]] void Fail(const std::string& problem) const { fields_.Fail(field_, problem); }

private:
    FieldReader& fields_;
    std::string field_;
};

// The first key found of \"bool\", \"trigger\" and \"float\" decides the kind. A \"bool\" with
// \"is\": false becomes IfNot, and without \"is\" it becomes If.
AnimatorCondition ReadCondition(const Nested& in, const nlohmann::json& value,
                                const std::string& where) {
    in.Object(value, where, {"bool", "is", "trigger", "float", "greater", "less"});
    AnimatorCondition condition;
    if (value.contains("bool")) {
        condition.parameter = in.Text(value, where, "bool", true);
        condition.mode = in.Flag(value, where, "is", true) ? AnimatorCondition::Mode::If
                                                           : AnimatorCondition::Mode::IfNot;
    } else if (value.contains("trigger")) {
        condition.parameter = in.Text(value, where, "trigger", true);
        condition.mode = AnimatorCondition::Mode::Trigger;
    } else if (value.contains("float")) {
        condition.parameter = in.Text(value, where, "float", true);
        // Equal answers mean that both limits are given or neither, and a condition can hold just
        // one threshold.
        if (value.contains("greater") == value.contains("less")) {
            in.Fail(where + ": a float condition needs either 'greater' or 'less'");
        }
        const bool greater = value.contains("greater");
        condition.mode = greater ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
        condition.threshold = in.Number(value, where, greater ? "greater" : "less", 0.0f);
    } else {
        in.Fail(where + ": a condition names a 'bool', a 'trigger' or a 'float'");
    }
    return condition;
}

std::vector<AnimatorStateDefinition> ReadStates(const Nested& in, const nlohmann::json& list,
                                                const std::string& prefix) {
    std::vector<AnimatorStateDefinition> states;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = prefix + "[" + std::to_string(i) + "]";
        const nlohmann::json& value = list[i];
        in.Object(value, where,
                  {"name", "length", "loop", "speed", "speedParameter", "events", "transitions"});
        AnimatorStateDefinition state;
        state.name = in.Text(value, where, "name", true);
        state.length = in.Number(value, where, "length", 1.0f);
        if (state.name.empty() || state.length < 0.0f) {
            in.Fail(where + ": a state needs a name and a length of 0 or more");
        }
        // Lookups by name stop at the first match, so a second state of the same name could not be
        // reached.
        for (const auto& other : states) {
            if (other.name == state.name) {
                in.Fail(where + ": state '" + state.name + "' is listed twice");
            }
        }
        state.loop = in.Flag(value, where, "loop", false);
        state.speed = in.Number(value, where, "speed", 1.0f);
        state.speedParameter = in.Text(value, where, "speedParameter", false);
        if (auto events = value.find("events"); events != value.end()) {
            if (!events->is_array()) {
                in.Fail(where + ": 'events' must be an array");
            }
            for (size_t e = 0; e < events->size(); ++e) {
                const std::string at = where + ".events[" + std::to_string(e) + "]";
                in.Object((*events)[e], at, {"time", "name"});
                AnimatorEvent event{in.Number((*events)[e], at, "time", 0.0f),
                                    in.Text((*events)[e], at, "name", true)};
                // Event times are fractions of the state's length: 0.5 in a 2 second state is due
                // after 1 second, whatever the length is later changed to.
                if (event.time < 0.0f || event.time > 1.0f) {
                    in.Fail(at + ": the time is a normalised time from 0 to 1");
                }
                state.events.push_back(std::move(event));
            }
        }
        if (auto transitions = value.find("transitions"); transitions != value.end()) {
            if (!transitions->is_array()) {
                in.Fail(where + ": 'transitions' must be an array");
            }
            for (size_t t = 0; t < transitions->size(); ++t) {
                const std::string at = where + ".transitions[" + std::to_string(t) + "]";
                const nlohmann::json& entry = (*transitions)[t];
                in.Object(entry, at, {"to", "duration", "exitTime", "conditions"});
                AnimatorTransition transition;
                transition.to = in.Text(entry, at, "to", true);
                // A negative duration becomes 0, which StartFade treats as an immediate switch.
                transition.duration = std::max(in.Number(entry, at, "duration", 0.0f), 0.0f);
                // The default of -1 means no exit time; EvaluateTransitions tests for 0 or more.
                transition.exitTime = in.Number(entry, at, "exitTime", -1.0f);
                if (auto conditions = entry.find("conditions"); conditions != entry.end()) {
                    if (!conditions->is_array()) {
                        in.Fail(at + ": 'conditions' must be an array");
                    }
                    for (size_t c = 0; c < conditions->size(); ++c) {
                        transition.conditions.push_back(ReadCondition(
                            in, (*conditions)[c], at + ".conditions[" + std::to_string(c) + "]"));
                    }
                }
                state.transitions.push_back(std::move(transition));
            }
        }
        states.push_back(std::move(state));
    }
    // Targets are checked in a second pass, because a transition may lead to a state listed
    // further down. This also ensures that the lookup in EvaluateTransitions finds a target for
    // the states read here.
    for (const auto& state : states) {
        for (const auto& transition : state.transitions) {
            const bool known = std::any_of(states.begin(), states.end(), [&](const auto& other) {
                return other.name == transition.to;
            });
            if (!known) {
                in.Fail(prefix + ": state '" + state.name + "' goes to the unknown state '" +
                        transition.to + "'");
            }
        }
    }
    return states;
}

}  // namespace

// Layer 0 exists from the start, so Configure can fill it by index and the base states need no
// layer entry of their own.
Animator::Animator() : AnimatedComponent(Group::Animators) {
    AddLayer(kBaseLayer, 1.0f);
}

void Animator::Configure(FieldReader& fields) {
    const Nested states(fields, "states");
    if (fields.Has("states")) {
        // The list replaces the states that the base layer had before.
        layers_[0].states = ReadStates(states, states.Array(fields.Raw("states")), "states");
    }
    fields.Field("defaultState", layers_[0].defaultState);
    fields.Field("speedParameter", speedParameter_);
    fields.Field("speed", speed_);
    fields.Field("keepStateOnDisable", keepStateOnDisable_);
    if (fields.Has("layers")) {
        const Nested in(fields, "layers");
        const nlohmann::json& list = in.Array(fields.Raw("layers"));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "layers[" + std::to_string(i) + "]";
            in.Object(list[i], where, {"name", "weight", "defaultState", "states"});
            // Added layers have weight 0 unless one is given. The layer is reached through its
            // index from here on.
            const int layer = AddLayer(in.Text(list[i], where, "name", true),
                                       in.Number(list[i], where, "weight", 0.0f));
            layers_[static_cast<size_t>(layer)].defaultState =
                in.Text(list[i], where, "defaultState", false);
            if (auto found = list[i].find("states"); found != list[i].end()) {
                layers_[static_cast<size_t>(layer)].states =
                    ReadStates(in, in.Array(&*found), where + ".states");
            }
        }
    }
    if (fields.Has("parameters")) {
        const Nested in(fields, "parameters");
        const nlohmann::json& list = in.Array(fields.Raw("parameters"));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            in.Object(list[i], where, {"name", "type", "default"});
            const std::string type = in.Text(list[i], where, "type", true);
            AnimatorParameterType kind = AnimatorParameterType::Float;
            float value = 0.0f;
            // Parameters of any type are stored as one float, so a flag's default turns into 1 or
            // 0.
            if (type == "Bool" || type == "Trigger") {
                kind =
                    type == "Bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
                value = in.Flag(list[i], where, "default", false) ? 1.0f : 0.0f;
            } else if (type == "Float") {
                value = in.Number(list[i], where, "default", 0.0f);
            } else {
                in.Fail(where + ": '" + type + "' is not a parameter type");
            }
            AddParameter(in.Text(list[i], where, "name", true), kind, value);
        }
    }
    // Runs after all layers are filled, so that default names can be looked up. An empty name is
    // fine: Advance then starts with the first state.
    for (const Layer& layer : layers_) {
        if (!layer.defaultState.empty() && FindState(layer, layer.defaultState) < 0) {
            fields.Fail(layer.name == kBaseLayer ? "defaultState" : "layers",
                        "no state '" + layer.defaultState + "' in layer '" + layer.name + "'");
        }
    }
}

// The authored weight is kept apart, because SetLayerWeight changes the live one and Rebind has to
// restore it.
int Animator::AddLayer(std::string name, float weight) {
    Layer layer;
    layer.name = std::move(name);
    layer.weight = layer.authoredWeight = weight;
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

void Animator::AddState(AnimatorStateDefinition state, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        log::Warning("An animator has no layer {} for state '{}'", layer, state.name);
        return;
    }
    state.length = std::max(state.length, 0.0f);
    layers_[static_cast<size_t>(layer)].states.push_back(std::move(state));
}

// The name is not checked here, so it may be set before its state is added. If it is still unknown
// when the layer starts, the first state is taken.
void Animator::SetDefaultState(std::string_view state, int layer) {
    if (layer >= 0 && layer < layerCount()) {
        layers_[static_cast<size_t>(layer)].defaultState = std::string(state);
    }
}

// If a setter has already created the parameter, it is taken over: its type and value are
// replaced, and being declared it now survives Rebind.
void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    Parameter& parameter = ParameterFor(name, type);
    parameter.type = type;
    parameter.value = parameter.defaultValue = defaultValue;
    parameter.declared = true;
}

// Null for an index out of range lets the queries below answer with false, 0 or empty info.
const Animator::Layer* Animator::LayerAt(int layer) const {
    return layer >= 0 && layer < layerCount() ? &layers_[static_cast<size_t>(layer)] : nullptr;
}

int Animator::FindState(const Layer& layer, std::string_view name) const {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A negative layer means the first layer that has the state, and its index is written back to the
// caller. With a given layer no other one is searched. On success both layer and index are valid
// for indexing.
bool Animator::Resolve(std::string_view state, int& layer, int& index) {
    if (layer < 0) {
        for (int i = 0; i < layerCount(); ++i) {
            if ((index = FindState(layers_[static_cast<size_t>(i)], state)) >= 0) {
                layer = i;
                return true;
            }
        }
    } else if (const Layer* found = LayerAt(layer)) {
        index = FindState(*found, state);
        if (index >= 0) {
            return true;
        }
    }
    // Asked for every frame by some callers: say it once per state.
    if (std::find(warnedStates_.begin(), warnedStates_.end(), state) == warnedStates_.end()) {
        warnedStates_.emplace_back(state);
        log::Warning("Animator on '{}' has no state '{}'", gameObject().name(), state);
    }
    return false;
}

// Nothing changes before the next Advance; until then the queries still report the old state. A
// layer holds one request, so a later Play or CrossFade in the same frame replaces this one.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    if (Resolve(state, layer, index)) {
        layers_[static_cast<size_t>(layer)].request = {Request::Kind::Play, index, normalizedTime};
    }
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    int index = -1;
    if (Resolve(state, layer, index)) {
        layers_[static_cast<size_t>(layer)].request = {Request::Kind::CrossFade, index,
                                                       std::max(duration, 0.0f)};
    }
}

bool Animator::HasState(std::string_view state, int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr && FindState(*found, state) >= 0;
}

// During a fade this means the state being left. The target counts once the fade is over.
bool Animator::IsStatePlaying(std::string_view state, int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr && found->current >= 0 &&
           found->states[static_cast<size_t>(found->current)].name == state;
}

// The whole part counts finished rounds: 5 seconds in a 2 second state gives 2.5.
float Animator::Normalized(const AnimatorStateDefinition& state, double time) {
    return static_cast<float>(time / std::max(state.length, kMinimumLength));
}

// A negative index gives empty info: no state has been entered yet, or no fade is running.
AnimatorStateInfo Animator::Info(const Layer& layer, int state, double time) const {
    if (state < 0) {
        return {};
    }
    const AnimatorStateDefinition& definition = layer.states[static_cast<size_t>(state)];
    return {definition.name, definition.length, Normalized(definition, time), definition.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr ? Info(*found, found->current, found->time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr ? Info(*found, found->next, found->nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr && found->next >= 0;
}

Animator::Parameter* Animator::FindParameter(std::string_view name) {
    for (Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    return const_cast<Animator*>(this)->FindParameter(name);
}

// Setting an unknown name creates an undeclared parameter, so callers may set values that no state
// uses; Rebind drops it again. The reference is good until parameters_ grows.
Animator::Parameter& Animator::ParameterFor(std::string_view name, AnimatorParameterType type) {
    if (Parameter* found = FindParameter(name)) {
        return *found;
    }
    parameters_.push_back({std::string(name), type, 0.0f, 0.0f, false});
    return parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    ParameterFor(name, AnimatorParameterType::Bool).value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* found = FindParameter(name);
    return found != nullptr && found->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    ParameterFor(name, AnimatorParameterType::Float).value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* found = FindParameter(name);
    return found != nullptr ? found->value : 0.0f;
}

// The trigger stays set over frames until a transition uses it, ResetTrigger clears it or Rebind
// restores the default.
void Animator::SetTrigger(std::string_view name) {
    ParameterFor(name, AnimatorParameterType::Trigger).value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* found = FindParameter(name)) {
        found->value = 0.0f;
    }
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (layers_[static_cast<size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const Layer* found = LayerAt(layer);
    return found != nullptr ? found->weight : 0.0f;
}

// The weight is stored within 0 to 1 and does not affect Advance: a layer of weight 0 still
// changes states and sends events.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) {
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

// With no current state, the next Advance enters the default state afresh. Requests still waiting
// are dropped, so a Play made before the reset has no effect.
void Animator::Rebind() {
    for (Layer& layer : layers_) {
        layer.current = layer.next = -1;
        layer.time = layer.nextTime = layer.fade = layer.fadeDuration = 0.0;
        layer.request = {};
        layer.weight = layer.authoredWeight;
    }
    std::erase_if(parameters_, [](const Parameter& parameter) { return !parameter.declared; });
    for (Parameter& parameter : parameters_) {
        parameter.value = parameter.defaultValue;
    }
}

// Unless the state is kept, re-enabling starts from the default state and parameters. With it
// kept, clocks, fades and parameters go on where they stopped.
void Animator::OnDisable() {
    AnimatedComponent::OnDisable();
    if (!keepStateOnDisable_) {
        Rebind();
    }
}

// A state's own parameter takes the place of the animator's, and they are not multiplied together.
// A state speed of 2 with a parameter of 0.5 gives 1, and a parameter of 0 holds the state still.
// A name without a parameter counts as 1.
float Animator::StateSpeed(const AnimatorStateDefinition& state) const {
    const std::string& name = state.speedParameter.empty() ? speedParameter_ : state.speedParameter;
    float multiplier = 1.0f;
    if (!name.empty()) {
        if (const Parameter* parameter = FindParameter(name)) {
            multiplier = parameter->value;
        }
    }
    return state.speed * multiplier;
}

// With a duration, the old state stays current and the new one runs beside it as next until
// Advance ends the fade. The fresh flag marks a state just entered at time 0, so that events at 0
// are sent.
void Animator::StartFade(Layer& layer, int state, double duration) {
    if (duration <= 0.0) {
        layer.current = state;
        layer.time = 0.0;
        layer.currentFresh = true;
        layer.next = -1;
        return;
    }
    layer.next = state;
    layer.nextTime = 0.0;
    layer.nextFresh = true;
    layer.fade = 0.0;
    layer.fadeDuration = duration;
}

void Animator::ApplyRequest(Layer& layer) {
    const Request request = layer.request;
    // Cleared when taken, so that a request is applied once and not again in the next frame.
    layer.request = {};
    if (request.kind == Request::Kind::Play) {
        layer.current = request.state;
        // The request holds a normalised time: 0.5 in a state of 2 seconds starts at 1 second.
        layer.time = static_cast<double>(request.value) *
                     layer.states[static_cast<size_t>(request.state)].length;
        // Starting part of the way in does not count as entering, so an event exactly at that
        // point is left out.
        layer.currentFresh = layer.time <= 0.0;
        layer.next = -1;
    } else if (request.kind == Request::Kind::CrossFade) {
        // The running fade keeps its progress and duration, so asking for the same state each
        // frame does not hold it at the start.
        if (request.state == layer.next) {
            return;  // already on its way there
        }
        if (request.state == layer.current) {
            layer.time = 0.0;  // fading to the state that plays restarts it
            layer.currentFresh = true;
            layer.next = -1;
            return;
        }
        // If idle is fading to walk when run is asked for, walk becomes current at the time it has
        // reached, and run fades in from there. Idle is dropped, since a layer holds two states at
        // most.
        if (layer.next >= 0) {
            layer.current = layer.next;  // a new fade starts from where the last one went
            layer.time = layer.nextTime;
            layer.currentFresh = layer.nextFresh;
        }
        StartFade(layer, request.state, request.value);
    }
}

// An unknown parameter reads as 0, so IfNot holds for it. Greater and Less are strict: a value
// equal to the threshold meets neither.
bool Animator::Holds(const AnimatorCondition& condition) const {
    const Parameter* parameter = FindParameter(condition.parameter);
    const float value = parameter != nullptr ? parameter->value : 0.0f;
    switch (condition.mode) {
        case AnimatorCondition::Mode::If:
        case AnimatorCondition::Mode::Trigger:
            return value != 0.0f;
        case AnimatorCondition::Mode::IfNot:
            return value == 0.0f;
        case AnimatorCondition::Mode::Greater:
            return value > condition.threshold;
        case AnimatorCondition::Mode::Less:
            return value < condition.threshold;
    }
    return false;
}

// The order of the list is the priority: the first transition that is ready wins, and a layer
// starts at most one per call. One with neither exit time nor conditions is ready at once.
void Animator::EvaluateTransitions(Layer& layer) {
    const AnimatorStateDefinition& state = layer.states[static_cast<size_t>(layer.current)];
    for (const AnimatorTransition& transition : state.transitions) {
        // The time is not wrapped, so an exit time of 0.75 holds back the first three quarters of
        // the first round; at 1.2, in the second round of a loop, it is already met.
        if (transition.exitTime >= 0.0f && Normalized(state, layer.time) < transition.exitTime) {
            continue;
        }
        if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                         [this](const AnimatorCondition& c) { return Holds(c); })) {
            continue;
        }
        // Triggers are cleared once the whole transition is accepted; one that is held back leaves
        // them set for later. As layers share parameters, a layer evaluated afterwards no longer
        // sees the trigger.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.mode == AnimatorCondition::Mode::Trigger) {
                ResetTrigger(condition.parameter);  // a trigger is used up by the transition
            }
        }
        StartFade(layer, FindState(layer, transition.to), transition.duration);
        return;
    }
}

// Sends the events passed between two times, the start excluded and the end included. A looping 2
// second state going from 1.8 to 2.2 covers 0.9 to 1.1, so an event at 0.95 is sent, then one at
// 0, which is due at 1.0 in the second round. False means that a receiver disabled this animator.
bool Animator::SendEvents(const AnimatorStateDefinition& state, double from, double to,
                          bool fresh) {
    // When time runs backwards, as with a negative speed, no events are sent.
    if (state.events.empty() || to < from) {
        return true;
    }
    const double length = std::max(state.length, kMinimumLength);
    const double start = from / length;
    const double end = to / length;
    for (double cycle = std::floor(start); cycle <= end; cycle += 1.0) {
        // The time of a state that does not loop grows past its length too, but its events belong
        // to the first round.
        if (cycle > 0.0 && !state.loop) {
            break;
        }
        for (const AnimatorEvent& event : state.events) {
            const double at = cycle + event.time;
            // An event exactly at the start went out with the previous step, except when the state
            // has just been entered.
            const bool due = at <= end && (at > start || (fresh && at == start));
            if (!due) {
                continue;
            }
            const std::string name = event.name;
            for (auto* receiver : gameObject().GetComponents<IAnimationEventReceiver>()) {
                auto* component = dynamic_cast<Component*>(receiver);
                // Tested just before the call, so a receiver that an earlier one has disabled is
                // passed over.
                if (component != nullptr && component->isActiveAndEnabled()) {
                    receiver->OnAnimationEvent(name);
                    // Disabling may have reset the layers through Rebind, so the caller must stop
                    // working with its current state.
                    if (!isActiveAndEnabled()) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    // The animator's speed scales states and fades alike, while a state's own speed affects just
    // its clock. At speed 2 a fade of 0.25 seconds is over in 0.125.
    const double step = static_cast<double>(deltaTime) * speed_;
    for (Layer& layer : layers_) {
        if (layer.states.empty()) {
            continue;
        }
        // Comes before the request, because a CrossFade asked for before the first frame needs a
        // state to fade from.
        if (layer.current < 0) {
            const int initial =
                layer.defaultState.empty() ? 0 : FindState(layer, layer.defaultState);
            // An unknown default gives -1, which becomes the first state.
            layer.current = std::max(initial, 0);
            layer.time = 0.0;
            layer.currentFresh = true;
        }
        ApplyRequest(layer);
        const int current = layer.current;
        const double from = layer.time;
        layer.time += step * StateSpeed(layer.states[static_cast<size_t>(current)]);
        // The flag is read and cleared in one go, so events at the very start are sent in the
        // first step alone.
        if (!SendEvents(layer.states[static_cast<size_t>(current)], from, layer.time,
                        std::exchange(layer.currentFresh, false))) {
            return;
        }
        // The target runs during the fade with its own speed and sends its own events, so both
        // states can send some in one frame.
        if (layer.next >= 0) {
            const int next = layer.next;
            const double nextFrom = layer.nextTime;
            layer.nextTime += step * StateSpeed(layer.states[static_cast<size_t>(next)]);
            if (!SendEvents(layer.states[static_cast<size_t>(next)], nextFrom, layer.nextTime,
                            std::exchange(layer.nextFresh, false))) {
                return;
            }
            layer.fade += step;
            // With a duration of 0.25 and steps of 0.1 the fade ends in the third frame, at 0.3.
            // The new state keeps the time it has gathered and does not restart.
            if (layer.next >= 0 && layer.fade >= layer.fadeDuration) {
                layer.current = layer.next;
                layer.time = layer.nextTime;
                layer.next = -1;
            }
        }
        // Transitions wait while a fade runs, and triggers set meanwhile stay set. When a fade has
        // just ended, the new state's transitions are tried in the same frame.
        if (layer.next < 0) {
            EvaluateTransitions(layer);
        }
    }
}

}  // namespace platform
