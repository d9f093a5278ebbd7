#pragma once
// Local reminders: notifications sent now to be shown at a time of their own, on a channel the
// game registers, and cancelled all at once. ScheduledNotifications is the one that works here.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // None 0, Low 2, Default 3, High 4
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    double fireTime = 0;  // Unix seconds
    std::string channel;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    bool delivered = false;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Initialize() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Its id; it is shown at its fire time.
    virtual int Send(const LocalNotification& notification) = 0;
    // Every scheduled notification goes, and those already shown are taken down.
    virtual void CancelAll() = 0;
    // Scheduled and shown, in the order they were sent.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace platform
