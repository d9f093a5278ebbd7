#pragma once
// An X server of our own (Xvfb) for window tests, on a display number it picks itself, gone
// again when the object is. `ok()` is false, with the reason, where none can be started.

#include <sys/types.h>
#include <string>

namespace testsupport {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

private:
    pid_t server_ = -1;
    std::string name_;
    std::string reason_;
};

}  // namespace testsupport
