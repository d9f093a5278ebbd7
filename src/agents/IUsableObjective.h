#pragma once
// A spot used without a queue (the park exit): a client uses it, and onCompleted is called when
// its use has ended.

#include <functional>

class ClientAgent;

namespace platform {
class GameObject;
}

namespace Modules::Tessel {

class IUsableObjective {
public:
    virtual ~IUsableObjective() = default;
    virtual platform::GameObject& ObjectiveObject() const = 0;
    virtual void Use(ClientAgent& agent, std::function<void()> onCompleted) = 0;
};

}  // namespace Modules::Tessel
