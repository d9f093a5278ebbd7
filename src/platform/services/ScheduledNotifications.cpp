/*
 * Keeps reminders in three lists in memory and mirrors them in a JSON file. Initialize fills the
 * lists from the file, and each change made afterwards is followed by a Write of the whole
 * document. A tick compares fire times with the wall clock and hands due entries to the sink,
 * whose ids are remembered so that CancelAll can close them, even after a restart. scheduled_ and
 * desktopIds_ run in parallel by index, so whatever adds to or clears one must do the same to the
 * other.
 */
#include "platform/services/ScheduledNotifications.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/store/JsonFile.h"
#include "platform/time/Clocks.h"

namespace platform {

ScheduledNotifications::ScheduledNotifications(std::filesystem::path file, const Clocks& clocks,
                                               SinkFactory connect)
    : file_(std::move(file)), clocks_(&clocks), connect_(std::move(connect)) {}

ScheduledNotifications::~ScheduledNotifications() = default;

void ScheduledNotifications::Initialize() {
    const std::optional<nlohmann::json> document = JsonFile::Read(file_);
    std::error_code ignored;
    // Read gives nullopt both for a file it moved aside and for one it had to leave. Only the
    // second is still there, and then kept_ stops Write from replacing it.
    kept_ = !document && std::filesystem::exists(file_, ignored);
    channels_.clear();
    scheduled_.clear();
    desktopIds_.clear();
    if (!document) {
        return;
    }
    // value() throws when an entry is no object or a member has the wrong type, so a single bad
    // entry gives up the whole file.
    try {
        for (const auto& c : JsonFile::ArrayAt(*document, "channels")) {
            channels_.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                 c.value("importance", 3)});
        }
        for (const auto& n : JsonFile::ArrayAt(*document, "notifications")) {
            scheduled_.push_back(
                {n.value("id", 0),
                 {n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                  n.value("largeIcon", ""), n.value("fireTime", 0.0), n.value("channel", "")},
                 n.value("delivered", false)});
            // A desktop id from an earlier run is kept, so CancelAll can still close what that run
            // showed.
            desktopIds_.push_back(n.value("desktopId", 0u));
        }
        nextId_ = std::max(1, document->value("nextId", 1));
    } catch (const nlohmann::json::exception& error) {
        // Entries read before the bad one are dropped too, which leaves the parallel lists the
        // same length.
        channels_.clear();
        scheduled_.clear();
        desktopIds_.clear();
        kept_ = !JsonFile::SetAside(file_, error.what());
    }
}

void ScheduledNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the old channel and puts it last, so an id occurs once.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Write();
}

int ScheduledNotifications::Send(const LocalNotification& notification) {
    const int id = nextId_++;
    scheduled_.push_back({id, notification, false});
    // 0 holds the place at the same index until DeliverDue has something to show.
    desktopIds_.push_back(0);
    Write();
    return id;
}

void ScheduledNotifications::CancelAll() {
    for (uint32_t desktopId : desktopIds_) {
        // Entries without a desktop id are passed over, so the desktop is not connected just to
        // cancel reminders that were not shown.
        if (desktopId != 0) {
            if (NotificationSink* sink = Sink()) {
                sink->Close(desktopId);
            }
        }
    }
    scheduled_.clear();
    desktopIds_.clear();
    Write();
}

void ScheduledNotifications::Tick(const FrameTime&) {
    DeliverDue();
}

void ScheduledNotifications::DeliverDue() {
    const double now = clocks_->WallUnixSeconds();
    bool changed = false;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        ScheduledNotification& entry = scheduled_[i];
        // A fire time equal to now is due: with now at 100, an entry for 100 is shown and one for
        // 100.5 waits.
        if (entry.delivered || entry.notification.fireTime > now) {
            continue;
        }
        // Marked before the sink is tried, so a reminder that cannot be shown counts as delivered
        // and is not tried again each tick.
        entry.delivered = true;
        changed = true;
        if (NotificationSink* sink = Sink()) {
            desktopIds_[i] =
                sink->Show(entry.notification, ImportanceOf(entry.notification.channel))
                    .value_or(0);
        }
    }
    if (changed) {
        // One write covers all entries delivered in this pass; a pass with nothing due leaves the
        // disk alone.
        Write();
    }
}

NotificationSink* ScheduledNotifications::Sink() {
    if (!connected_) {
        // Set before connecting, so a factory that gives no sink is asked once and not at each
        // reminder.
        connected_ = true;
        sink_ = connect_ ? connect_() : nullptr;
    }
    return sink_.get();
}

int ScheduledNotifications::ImportanceOf(const std::string& channel) const {
    for (const NotificationChannel& c : channels_) {
        if (c.id == channel) {
            return c.importance;
        }
    }
    // An unregistered channel gets the same importance that NotificationChannel has by default.
    return 3;
}

void ScheduledNotifications::Write() const {
    if (kept_) {
        return;
    }
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannel& c : channels_) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance}});
    }
    nlohmann::json notifications = nlohmann::json::array();
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        const ScheduledNotification& s = scheduled_[i];
        const LocalNotification& n = s.notification;
        notifications.push_back({{"id", s.id},
                                 {"title", n.title},
                                 {"text", n.text},
                                 {"smallIcon", n.smallIcon},
                                 {"largeIcon", n.largeIcon},
                                 {"fireTime", n.fireTime},
                                 {"channel", n.channel},
                                 {"delivered", s.delivered},
                                 {"desktopId", desktopIds_[i]}});
    }
    // nextId is saved with the entries so that ids go on counting after a restart, even when
    // CancelAll has emptied the list.
    JsonFile::Write(file_, {{"channels", std::move(channels)},
                            {"notifications", std::move(notifications)},
                            {"nextId", nextId_}});
}

}  // namespace platform
