#pragma once
// One service spot of a section as the sections see it: its stand index, its marks, whether it
// serves, its queue. The spots themselves (and the clients in their queues) are agents; the
// sections reach them only through this and IQueueClient, so nothing here includes agents.
// Find them on a model with GetComponentsInChildren<IProgressableObjective>(true).

namespace platform {
class GameObject;
}

namespace Brimvale::Components {
class SectionBase;
}

namespace Modules::Tessel {

class IQueueClient;

class IProgressableObjective {
public:
    virtual ~IProgressableObjective() = default;

    // The nearest section on the spot's object or above it; null outside any section.
    virtual Brimvale::Components::SectionBase* ParentSection() const = 0;
    virtual int StandIndex() const = 0;
    virtual void SetStandIndex(int index) = 0;
    virtual platform::GameObject& ObjectiveObject() const = 0;

    // A client is being served or is about to be.
    virtual bool IsBusy() const = 0;
    virtual bool IsProgressing() const = 0;
    // Adopts the section's current processing time, also for a service in progress.
    virtual void UpdateProcessingTime() = 0;

    // The queue in order of joining; the client being served stays in it until it leaves.
    virtual int ClientsCount() const = 0;
    virtual IQueueClient* QueueClientAt(int index) const = 0;
    virtual IQueueClient* CurrentAgent() const = 0;

    // Set when the model holding the spot is replaced: it takes no new clients.
    virtual bool IsMarkedUnused() const = 0;
    virtual void SetIsMarkedUnused(bool value) = 0;
    // Set once the section has registered the spot; lookups consider only these.
    virtual bool IsInitialized() const = 0;
    virtual void SetIsInitialized(bool value) = 0;
};

}  // namespace Modules::Tessel
