#pragma once
// Implemented by components whose operations a timeline calls at authored moments.

#include <string_view>

namespace platform {

class ISignalReceiver {
public:
    virtual ~ISignalReceiver() = default;
    virtual void OnSignal(std::string_view signal) = 0;
};

}  // namespace platform
