#pragma once
// What a quest's info button does: a short scripted look at where the player should act. The
// record holds the script; the screen it plays on (gestures, the quests view, the camera) is
// handed in by the view that offers the button.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

#include "data/DataRecord.h"
#include "data/TutorialObjectType.h"
#include "platform/routine/Routine.h"

namespace Brimvale::Data {

class RecordReader;

// The presentation an info action plays on.
class QuestInfoStage {
public:
    virtual ~QuestInfoStage() = default;
    // Locks or unlocks the camera's and the tap input's gestures.
    virtual void SetGesturesLocked(bool locked) = 0;
    virtual void HideQuestsView() = 0;
    // Frames the tutorial marker of that type; None hands the camera back to the player.
    virtual void SetCameraTarget(Controllers::ObjectType marker) = 0;
};

class QuestButtonInfoAction : public DataRecord {
public:
    // The store every kind is kept in.
    static constexpr std::string_view kKind = "QuestButtonInfoAction";

    QuestButtonInfoAction() = default;
    virtual ~QuestButtonInfoAction() = default;
    QuestButtonInfoAction(const QuestButtonInfoAction&) = delete;
    QuestButtonInfoAction& operator=(const QuestButtonInfoAction&) = delete;

    virtual std::string_view Kind() const = 0;
    // The routine owns the stage it plays on; the record outlives it (records live for the run).
    virtual platform::Routine Play(std::unique_ptr<QuestInfoStage> stage) const = 0;

    virtual void Read(RecordReader& fields);
    virtual nlohmann::json ToJson() const;
};

// Shows the lifts: gestures locked, quests view hidden, camera on the LiftsCameraTarget marker
// for 1.5 s, then everything handed back.
class LiftsButtonInfoAction final : public QuestButtonInfoAction {
public:
    static constexpr std::string_view kKind = "LiftsButtonInfoAction";
    static constexpr double lookSeconds = 1.5;

    std::string_view Kind() const override { return kKind; }
    platform::Routine Play(std::unique_ptr<QuestInfoStage> stage) const override;
};

}  // namespace Brimvale::Data
