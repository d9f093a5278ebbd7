#pragma once
// What the advert controller needs from outside its layer: the button of the offer that asked
// for the advert, and whether the player owns the no-adverts upgrade (answered by the epic
// upgrades, found with ServiceLocator).

namespace Brimvale::Controllers::Project {

// An offer's advert button as the advert controller sees it.
class IAdsButton {
public:
    virtual ~IAdsButton() = default;
    virtual void SetInteractable(bool interactable) = 0;
};

// The simplest button: a flag a view reads each frame.
class AdsButtonState : public IAdsButton {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) override { interactable_ = interactable; }

private:
    bool interactable_ = true;
};

class IAdsEntitlement {
public:
    virtual ~IAdsEntitlement() = default;
    virtual bool IsNoAdsBought() const = 0;
};

}  // namespace Brimvale::Controllers::Project
