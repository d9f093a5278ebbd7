#pragma once
// A yes-or-no question configured in a scene, asked by spots before a client may start.

#include "platform/scene/Component.h"

class Condition : public platform::Component {
public:
    virtual bool IsTrue() const = 0;
};
