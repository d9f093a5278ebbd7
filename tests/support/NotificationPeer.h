#pragma once
// A desktop of the tests' own: a private session bus (dbus-daemon) and, on it, a small
// notification service that keeps what it is asked to show and to close. While it lives,
// DBUS_SESSION_BUS_ADDRESS points at its bus.

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

class NotificationPeer {
public:
    struct Shown {
        std::string application;
        std::string icon;
        std::string summary;
        std::string body;
        int urgency = -1;
    };

    // With `serve` false the bus has no notification service on it.
    explicit NotificationPeer(bool serve = true);
    ~NotificationPeer();
    NotificationPeer(const NotificationPeer&) = delete;
    NotificationPeer& operator=(const NotificationPeer&) = delete;

    // Whether the bus (and the service, when asked for) came up; the reason otherwise.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::vector<Shown> shown() const;
    std::vector<uint32_t> closed() const;
    // Waits up to `seconds` for that many notifications (or closes).
    bool WaitForShown(size_t count, double seconds) const;
    bool WaitForClosed(size_t count, double seconds) const;

private:
    void Serve(void* connection);

    TempDir directory_;
    pid_t daemon_ = -1;
    std::string address_;
    std::string previousAddress_;
    bool hadAddress_ = false;
    std::string error_;
    std::thread service_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> serving_{false};
    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
    std::vector<uint32_t> closed_;
};

}  // namespace testsupport
