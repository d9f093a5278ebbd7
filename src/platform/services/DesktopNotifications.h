#pragma once
// Shows notifications on the desktop through its notification service (the freedesktop
// notification interface over the session's D-Bus). DesktopNotifications.cpp is the only file
// of the game that includes the D-Bus headers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct LocalNotification;

class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // The id the desktop gave it; nullopt (logged once) when it could not be shown.
    virtual std::optional<uint32_t> Show(const LocalNotification& notification, int importance) = 0;
    virtual void Close(uint32_t id) = 0;
};

// The session bus of $DBUS_SESSION_BUS_ADDRESS, or $XDG_RUNTIME_DIR/bus; nothing is started to
// find one. Null, with one line in the log, when there is no session bus.
std::unique_ptr<NotificationSink> ConnectDesktopNotifications(std::string applicationName);

}  // namespace platform
