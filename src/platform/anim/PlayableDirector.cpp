/*
 * Plays a timeline: a playhead moves over a list of signals sorted by time and calls the receivers
 * on their objects, while named tracks hold the objects bound to them. Configure checks the
 * authored lists and keeps indices; Settle turns these once into live receivers and bindings,
 * before anything reads or changes them. Advance then moves the playhead in windows and hands each
 * to Fire. Receivers may steer the director from inside a signal, so Play, Stop, Pause and SetTime
 * count their changes in moves_, and Fire and Advance give way when that count changes.
 */
#include "platform/anim/PlayableDirector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/LifeLink.h"

namespace platform {
namespace {

// Bounds the work of one step when the duration is tiny beside the time that passed.
constexpr int kMaximumWrapsPerStep = 1000;

// Reads the ids as written. Configure reads the same field again as references and relies on both
// lists having the same order, so an id's index here finds its component there.
std::vector<std::string> ReadIds(FieldReader& fields, std::string_view field) {
    std::vector<std::string> ids;
    fields.Field(field, ids);
    return ids;
}

int IndexOf(const std::vector<std::string>& ids, const std::string& id) {
    auto found = std::find(ids.begin(), ids.end(), id);
    return found != ids.end() ? static_cast<int>(found - ids.begin()) : -1;
}

}  // namespace

PlayableDirector::PlayableDirector() : AnimatedComponent(Group::Timelines) {}

void PlayableDirector::Configure(FieldReader& fields) {
    fields.Field("duration", duration_);
    if (!std::isfinite(duration_) || duration_ < 0.0) {
        fields.Fail("duration", "must be a number of 0 or more");
    }
    fields.Field("playOnAwake", playOnAwake_);
    fields.Enum("wrapMode", wrapMode_,
                {{"Hold", DirectorWrapMode::Hold},
                 {"Loop", DirectorWrapMode::Loop},
                 {"None", DirectorWrapMode::None}});

    const std::vector<std::string> receiverIds = ReadIds(fields, "signalReceivers");
    fields.References<ISignalReceiver>("signalReceivers", signalReceivers_);
    if (const nlohmann::json* list = fields.Raw("signals")) {
        if (!list->is_array()) {
            fields.Fail("signals", "expected an array");
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = "signals[" + std::to_string(i) + "]: ";
            // Exactly three keys are accepted, so a misspelt or extra key is reported instead of
            // ignored. The lines below rely on Fail not returning, since they read the keys
            // without checking again.
            if (!entry.is_object() || entry.size() != 3 || !entry.contains("time") ||
                !entry["time"].is_number() || !entry.contains("receiver") ||
                !entry["receiver"].is_string() || !entry.contains("signal") ||
                !entry["signal"].is_string()) {
                fields.Fail("signals", where + "expected {\"time\", \"receiver\", \"signal\"}");
            }
            const double time = entry["time"].get<double>();
            if (!std::isfinite(time) || time < 0.0) {
                fields.Fail("signals", where + "the time must be 0 or more");
            }
            const int receiver = IndexOf(receiverIds, entry["receiver"].get<std::string>());
            if (receiver < 0) {
                fields.Fail("signals", where + "receiver '" + entry["receiver"].get<std::string>() +
                                           "' is not listed in signalReceivers");
            }
            // Only the time, name and receiver index are kept for now; Settle resolves the index
            // and sorts. The two lists grow together and must stay the same length.
            authoredSignals_.emplace_back(time, entry["signal"].get<std::string>());
            authoredSignalReceivers_.push_back(receiver);
        }
    }

    const std::vector<std::string> targetIds = ReadIds(fields, "bindingTargets");
    fields.References<Component>("bindingTargets", bindingTargets_);
    if (const nlohmann::json* list = fields.Raw("bindings")) {
        if (!list->is_array()) {
            fields.Fail("bindings", "expected an array");
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = "bindings[" + std::to_string(i) + "]: ";
            // The target may be left out: the track then exists unbound, until SetBinding gives it
            // an object.
            const bool hasTarget = entry.is_object() && entry.contains("target");
            if (!entry.is_object() || entry.size() != (hasTarget ? 2u : 1u) ||
                !entry.contains("track") || !entry["track"].is_string() ||
                (hasTarget && !entry["target"].is_string())) {
                fields.Fail("bindings", where + "expected {\"track\", \"target\"}");
            }
            Track track;
            track.name = entry["track"].get<std::string>();
            // Names must be unique because FindTrack returns the first match, so a second track of
            // the same name could never be reached.
            if (FindTrack(track.name) != nullptr) {
                fields.Fail("bindings", where + "track '" + track.name + "' is listed twice");
            }
            if (hasTarget) {
                track.authored = IndexOf(targetIds, entry["target"].get<std::string>());
                if (track.authored < 0) {
                    fields.Fail("bindings", where + "target '" +
                                                entry["target"].get<std::string>() +
                                                "' is not listed in bindingTargets");
                }
            }
            tracks_.push_back(std::move(track));
        }
    }
}

// Runs once, from whichever comes first of Awake, Advance, AddSignal, SetBinding or GetBinding.
// Settling before a change made in code matters: an authored binding applied later would overwrite
// the one set by SetBinding.
void PlayableDirector::Settle() {
    if (settled_) {
        return;
    }
    settled_ = true;
    // Maps each authored receiver to its entry in receivers_. Those that resolve to no component
    // stay at -1, and their signals are dropped below. Two receivers on one object share an entry,
    // because Fire addresses the whole object.
    std::vector<int> receiverOf(signalReceivers_.size(), -1);
    for (size_t i = 0; i < signalReceivers_.size(); ++i) {
        if (auto* component = dynamic_cast<Component*>(signalReceivers_[i])) {
            receiverOf[i] = AddReceiver(component->gameObject());
        }
    }
    for (size_t i = 0; i < authoredSignals_.size(); ++i) {
        const int receiver = receiverOf[static_cast<size_t>(authoredSignalReceivers_[i])];
        if (receiver >= 0) {
            signals_.push_back({authoredSignals_[i].first, receiver, authoredSignals_[i].second});
        }
    }
    // Fire stops at the first signal beyond its window, so the list must be in time order. The
    // stable sort keeps signals of equal time in the order they were authored.
    std::stable_sort(signals_.begin(), signals_.end(),
                     [](const Signal& a, const Signal& b) { return a.time < b.time; });
    authoredSignals_.clear();
    authoredSignalReceivers_.clear();
    for (Track& track : tracks_) {
        if (track.authored >= 0) {
            Component* target = bindingTargets_[static_cast<size_t>(track.authored)];
            track.authored = -1;
            if (target != nullptr) {
                GameObject& object = target->gameObject();
                track.target = {&object, Ref<const Component>(LifeLink::On(object))};
            }
        }
    }
}

// An entry is reused only while its object lives, since a new object could have the address of a
// destroyed one. Dead entries stay in place because signals refer to receivers by index.
int PlayableDirector::AddReceiver(GameObject& object) {
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i].object == &object && receivers_[i].life) {
            return static_cast<int>(i);
        }
    }
    receivers_.push_back({&object, Ref<const Component>(LifeLink::On(object))});
    return static_cast<int>(receivers_.size()) - 1;
}

void PlayableDirector::SetDuration(double seconds) {
    duration_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    time_ = std::min(time_, duration_);
}

// A jump, not playback: signals between the old and the new time do not fire. Counting the move
// makes a Fire in progress stop, so that Advance does not overwrite the time set here.
void PlayableDirector::SetTime(double seconds) {
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, duration_) : 0.0;
    ++moves_;
}

void PlayableDirector::SetSpeed(double value) {
    speed_ = std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

// Starts from the current time, so SetTime may come first. Resuming from a pause leaves
// freshStart_ alone, so a signal at the time of the pause that has already fired does not fire
// again.
void PlayableDirector::Play() {
    if (playing_) {
        if (paused_) {
            paused_ = false;
            ++moves_;
        }
        return;
    }
    playing_ = true;
    paused_ = false;
    freshStart_ = true;
    ++moves_;
}

void PlayableDirector::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    ++moves_;
}

void PlayableDirector::Pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        ++moves_;
    }
}

void PlayableDirector::AddSignal(double time, GameObject& receiver, std::string signal) {
    Settle();
    const Signal added{std::max(time, 0.0), AddReceiver(receiver), std::move(signal)};
    // upper_bound places the new signal after those of equal time, the same order the stable sort
    // gives authored ones.
    signals_.insert(
        std::upper_bound(signals_.begin(), signals_.end(), added,
                         [](const Signal& a, const Signal& b) { return a.time < b.time; }),
        added);
}

PlayableDirector::Track* PlayableDirector::FindTrack(std::string_view name) {
    auto found = std::find_if(tracks_.begin(), tracks_.end(),
                              [&](const Track& track) { return track.name == name; });
    return found != tracks_.end() ? &*found : nullptr;
}

// For a name that already exists this only changes the binding.
void PlayableDirector::AddTrack(std::string name, GameObject* target) {
    if (FindTrack(name) == nullptr) {
        tracks_.push_back({name, {}, -1});
    }
    SetBinding(name, target);
}

std::vector<std::string> PlayableDirector::TrackNames() const {
    std::vector<std::string> names;
    names.reserve(tracks_.size());
    for (const Track& track : tracks_) {
        names.push_back(track.name);
    }
    return names;
}

// Returns false only when there is no such track. A null target clears the binding and still
// returns true.
bool PlayableDirector::SetBinding(std::string_view track, GameObject* target) {
    Settle();
    Track* found = FindTrack(track);
    if (found == nullptr) {
        return false;
    }
    found->target = {};
    if (target != nullptr) {
        found->target = {target, Ref<const Component>(LifeLink::On(*target))};
    }
    return true;
}

GameObject* PlayableDirector::GetBinding(std::string_view track) const {
    auto* self = const_cast<PlayableDirector*>(this);  // settling is a one-time lazy step
    self->Settle();
    const Track* found = self->FindTrack(track);
    // A target destroyed since it was bound reads as null, because its life link is checked before
    // the pointer is given out.
    return found != nullptr && found->target.life ? found->target.object : nullptr;
}

// The match is case-sensitive and anywhere in the name: "agent_2" is bound, "Agent" is not. A null
// target unbinds the matching tracks, which still count in the result.
int PlayableDirector::BindAgentTracks(GameObject* target) {
    int bound = 0;
    for (const std::string& name : TrackNames()) {
        if (name.find("agent") != std::string::npos && SetBinding(name, target)) {
            ++bound;
        }
    }
    return bound;
}

// Fires the signals after `from` up to and including `to`; `inclusive` adds those exactly at
// `from`. From 1 to 2, a signal at 2 fires and one at 1 fires only when inclusive. Returns false
// if a receiver moved, paused or stopped the director, and the caller must then leave time_ as it
// is.
bool PlayableDirector::Fire(double from, double to, bool inclusive) {
    const uint64_t moves = moves_;
    // Indexed: a receiver may add signals.
    for (size_t i = 0; i < signals_.size(); ++i) {
        if (signals_[i].time > to) {
            break;
        }
        if (signals_[i].time < from || (!inclusive && signals_[i].time <= from)) {
            continue;
        }
        // A copy, because OnSignal may call AddSignal, and inserting into signals_ can move its
        // elements.
        const Signal signal = signals_[i];
        const Receiver& receiver = receivers_[static_cast<size_t>(signal.receiver)];
        if (!receiver.life) {
            continue;
        }
        // Lets a receiver that reads the time see the signal's own moment, not the start of the
        // step.
        time_ = signal.time;
        for (ISignalReceiver* target : receiver.object->GetComponents<ISignalReceiver>()) {
            auto* component = dynamic_cast<Component*>(target);
            if (component != nullptr && component->isActiveAndEnabled()) {
                target->OnSignal(signal.name);
                if (moves_ != moves) {
                    return false;
                }
            }
        }
    }
    return true;
}

void PlayableDirector::Advance(float deltaTime) {
    Settle();
    if (!IsPlaying()) {
        return;
    }
    // Only the first step after Play includes its starting point, so a signal at 0 fires then.
    // Later steps leave it out, since the step before already fired its end.
    bool inclusive = std::exchange(freshStart_, false);
    double to = time_ + static_cast<double>(deltaTime) * speed_;
    // A looping director with a duration of 0 cannot wrap; it takes the branch below and stops
    // after one step.
    if (wrapMode_ == DirectorWrapMode::Loop && duration_ > 0.0) {
        // Plays each cycle crossed by the step in full. With a duration of 2, a time of 1.5 and a
        // step of 5, `to` goes 6.5, 4.5, 2.5, 0.5: it fires the rest of the first cycle, two whole
        // cycles, then 0 to 0.5.
        for (int wraps = 0; to >= duration_; ++wraps) {
            if (!Fire(time_, duration_, inclusive)) {
                return;
            }
            // After 1000 wraps fmod takes the remainder at once, which ends the loop; signals of
            // the cycles skipped this way do not fire.
            to = wraps < kMaximumWrapsPerStep ? to - duration_ : std::fmod(to, duration_);
            time_ = 0.0;
            inclusive = true;
        }
        if (Fire(time_, to, inclusive)) {
            time_ = to;
        }
        return;
    }
    if (to >= duration_) {
        if (!Fire(time_, duration_, inclusive)) {
            return;
        }
        // Hold stays in the playing state at the end. Later steps have an empty window there, so
        // the signals at the end do not repeat.
        if (wrapMode_ == DirectorWrapMode::Hold) {
            time_ = duration_;
        } else {
            playing_ = false;
            time_ = 0.0;
        }
        return;
    }
    if (Fire(time_, to, inclusive)) {
        time_ = to;
    }
}

void PlayableDirector::Awake() {
    Settle();
}

void PlayableDirector::OnEnable() {
    AnimatedComponent::OnEnable();
    // Applies at each enabling, not just the first; as OnDisable stops the director, it starts
    // again from 0.
    if (playOnAwake_) {
        Play();
    }
}

void PlayableDirector::OnDisable() {
    AnimatedComponent::OnDisable();
    // Stop also counts as a move, so a receiver that disables the director from inside a signal
    // ends that step.
    Stop();
}

}  // namespace platform
