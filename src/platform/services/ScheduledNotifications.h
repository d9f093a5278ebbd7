#pragma once
// Local notifications kept in a file of the data directory, so the schedule is there to see and
// survives the game: what is sent waits there for its time, and is shown on the desktop (a
// NotificationSink) by the engine's frames of a paused application, the game sitting minimised.
// The desktop is reached at the first notification that needs it.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/NotificationService.h"
#include "platform/time/Engine.h"

namespace platform {

class Clocks;
class NotificationSink;

class ScheduledNotifications final : public NotificationService, public FrameSystem {
public:
    using SinkFactory = std::function<std::unique_ptr<NotificationSink>()>;

    ScheduledNotifications(std::filesystem::path file, const Clocks& clocks, SinkFactory connect);
    ~ScheduledNotifications() override;

    // Reads the schedule the file holds.
    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // Shows every notification whose time has come by the clocks' wall time.
    void DeliverDue();
    void Tick(const FrameTime& time) override;

private:
    void Write() const;
    NotificationSink* Sink();
    int ImportanceOf(const std::string& channel) const;

    std::filesystem::path file_;
    const Clocks* clocks_;
    SinkFactory connect_;
    std::unique_ptr<NotificationSink> sink_;
    bool connected_ = false;
    bool kept_ = false;  // the file could not be read and is still in place: never written over
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<uint32_t> desktopIds_;  // per scheduled notification; 0 until shown
    int nextId_ = 1;
};

}  // namespace platform
