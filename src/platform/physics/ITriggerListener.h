#pragma once
// Implemented by components that want to hear when a trigger collider on their object and another
// collider start or stop overlapping. Both objects' listeners hear it.

namespace platform {

class Collider;

class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerListener() = default;
};

}  // namespace platform
