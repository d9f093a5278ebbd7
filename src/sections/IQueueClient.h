#pragma once
// What the sections registry asks of a client standing in a queue when it rebalances the queues
// of a section after a stands upgrade.

namespace Modules::Tessel {

class IProgressableObjective;

class IQueueClient {
public:
    virtual ~IQueueClient() = default;

    // Leaves the queue of its target, if it has one.
    virtual void ResetProgressableTarget() = 0;
    // Makes the spot its target; with the force flag the spot's before-queue action is skipped.
    virtual void SetProgressableObjective(IProgressableObjective* objective,
                                          bool forceLockActionBeforeGoToQueue) = 0;
    // Its service at its target is in progress.
    virtual bool IsBeingServed() const = 0;
};

}  // namespace Modules::Tessel
