/*
 * Exercises desktop notifications sent over the D-Bus session bus, with a test peer that records
 * what arrives. The three tests remove one layer after another: a full service, a bus without a
 * notification service, and no bus at all. A missing service still yields a sink whose calls fail
 * softly, while a missing bus yields a null pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/NotificationService.h"
#include "support/NotificationPeer.h"

namespace {

using testsupport::NotificationPeer;

TEST(DesktopNotifications, AreShownAndClosedThroughTheSessionBus) {
    NotificationPeer desktop;
    ASSERT_TRUE(desktop.ready()) << desktop.error();
    auto sink = platform::ConnectDesktopNotifications("Brimvale");
    ASSERT_NE(sink, nullptr);
    const auto id = sink->Show(
        {"Your resort misses you", "Come back!", "icon_0", "icon_1", 0, "main_channel"}, 3);
    ASSERT_TRUE(id.has_value());
    ASSERT_EQ(desktop.shown().size(), 1u);
    const NotificationPeer::Shown shown = desktop.shown()[0];
    EXPECT_EQ(shown.application, "Brimvale");
    EXPECT_EQ(shown.summary, "Your resort misses you");
    EXPECT_EQ(shown.body, "Come back!");
    EXPECT_EQ(shown.icon, "icon_1");
    EXPECT_EQ(shown.urgency, 1) << "importance Default is normal urgency";
    sink->Close(*id);
    // The close travels over the bus, so it is awaited, and a timeout ends the test before the
    // empty list is indexed.
    ASSERT_TRUE(desktop.WaitForClosed(1, 5.0));
    EXPECT_EQ(desktop.closed()[0], *id);
}

TEST(DesktopNotifications, WithoutANotificationServiceTheGameLogsOnceAndCarriesOn) {
    NotificationPeer bus(/*serve=*/false);
    ASSERT_TRUE(bus.ready()) << bus.error();
    auto sink = platform::ConnectDesktopNotifications("Brimvale");
    ASSERT_NE(sink, nullptr) << "the bus is there";
    platform::LogCapture log;
    EXPECT_FALSE(sink->Show({"a", "b", "", "", 0, ""}, 3).has_value());
    EXPECT_FALSE(sink->Show({"a", "b", "", "", 0, ""}, 3).has_value());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST(DesktopNotifications, WithoutASessionBusThereIsNoSink) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, because changing the environment may invalidate the pointer from getenv.
    const std::string previous = saved != nullptr ? saved : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string previousRuntime = runtime != nullptr ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Bus libraries fall back to a socket in the runtime directory when the address is unset, so
    // that route is closed too.
    setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir", 1);
    EXPECT_EQ(platform::ConnectDesktopNotifications("Brimvale"), nullptr);
    // No else is needed: the variable is already unset.
    if (saved != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    }
    if (runtime != nullptr) {
        setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
