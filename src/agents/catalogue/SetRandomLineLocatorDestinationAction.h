#pragma once
// Walks the client to a uniformly random point of a segment (the line before the lifts, a
// landing strip) and ends when it is at rest there; at once when the segment's object is
// inactive.
//
// Content ("SetRandomLineLocatorDestinationAction"): "locator" (id of an object with a
// LineLocator).

#include "agents/BehaviourAction.h"

class LineLocator;

class SetRandomLineLocatorDestinationAction : public Modules::Tessel::BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    LineLocator* locator_ = nullptr;
};
