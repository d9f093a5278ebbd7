/*
 * Starts a private dbus-daemon, points DBUS_SESSION_BUS_ADDRESS at it and, when asked, answers
 * desktop notification calls there from a thread. The constructor goes step by step and leaves the
 * reason in error_ at the first failure. Serve owns the connection and records the calls in lists
 * guarded by mutex_, which the waiting methods poll from the test's thread. The destructor stops
 * that thread before the daemon and handles the address last.
 */
#include "support/NotificationPeer.h"

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace testsupport {
namespace {

// Serves both as the bus name to own and as the interface name that incoming calls are matched
// against.
constexpr const char* kName = "org.freedesktop.Notifications";

// Tests the condition before the clock, so one that already holds succeeds even with zero seconds.
// It then tries again every 10 ms.
template <class Predicate>
bool WaitUntil(Predicate done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The hints' urgency byte, -1 without one.
int UrgencyIn(DBusMessageIter& hints) {
    int urgency = -1;
    DBusMessageIter entry;
    dbus_message_iter_recurse(&hints, &entry);
    // An empty dictionary has no entry to visit, and the result stays -1.
    while (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY) {
        // Each entry holds a string key and a variant, so one more recursion is needed to reach
        // the value itself.
        DBusMessageIter pair;
        dbus_message_iter_recurse(&entry, &pair);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&pair, &key);
        dbus_message_iter_next(&pair);
        DBusMessageIter variant;
        dbus_message_iter_recurse(&pair, &variant);
        // The type is checked because the value is copied into a single byte, and a wider type
        // would write past it.
        if (std::string(key) == "urgency" &&
            dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BYTE) {
            unsigned char value = 0;
            dbus_message_iter_get_basic(&variant, &value);
            urgency = value;
        }
        dbus_message_iter_next(&entry);
    }
    return urgency;
}

}  // namespace

NotificationPeer::NotificationPeer(bool serve) {
    // A socket inside the temporary directory gives each peer a bus of its own.
    const std::filesystem::path socket = directory_.Path() / "bus";
    address_ = "unix:path=" + socket.string();
    const std::string listen = "--address=" + address_;
    // With --nofork the daemon stays the direct child, so daemon_ is the process to signal and to
    // reap.
    char* const arguments[] = {const_cast<char*>("dbus-daemon"),  const_cast<char*>("--session"),
                               const_cast<char*>("--nofork"),     const_cast<char*>("--nopidfile"),
                               const_cast<char*>(listen.c_str()), nullptr};
    if (posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, arguments, environ) != 0) {
        // The pid is not meaningful after a failed start; -1 makes the destructor leave it alone.
        daemon_ = -1;
        error_ = "dbus-daemon could not be started (scripts/install-deps installs it)";
        return;
    }
    // The spawn returns before the daemon is listening, so the socket's appearance serves as the
    // sign that it is.
    if (!WaitUntil([&] { return std::filesystem::exists(socket); }, 5.0)) {
        error_ = "dbus-daemon did not open its socket";
        return;
    }
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        hadAddress_ = true;
        // Copied, since the pointer from getenv may not survive the setenv below.
        previousAddress_ = previous;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    if (!serve) {
        return;
    }
    DBusError failure;
    dbus_error_init(&failure);
    // A private connection is not shared with other D-Bus users in this process, so this class may
    // close it, and must do so before the last unref.
    DBusConnection* connection = dbus_connection_open_private(address_.c_str(), &failure);
    if (connection == nullptr || !dbus_bus_register(connection, &failure) ||
        dbus_bus_request_name(connection, kName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &failure) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        // Getting the name can fail without an error being set, for instance when it already has
        // an owner, and then there is no message.
        error_ = std::string("the notification service could not join the bus: ") +
                 (failure.message != nullptr ? failure.message : "unknown");
        dbus_error_free(&failure);
        if (connection != nullptr) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        return;
    }
    serving_ = true;
    // From here the connection belongs to the thread, which closes it when Serve ends.
    service_ = std::thread([this, connection] { Serve(connection); });
}

NotificationPeer::~NotificationPeer() {
    // Serve notices the flag after at most one 20 ms wait for traffic, so the join below is short.
    stop_ = true;
    if (service_.joinable()) {
        service_.join();
    }
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        int status = 0;
        waitpid(daemon_, &status, 0);
    }
    if (hadAddress_) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

void NotificationPeer::Serve(void* handle) {
    auto* connection = static_cast<DBusConnection*>(handle);
    // Ids start at 1, as zero is not a valid notification id.
    uint32_t nextId = 1;
    // Also ends when the connection is lost, as the call then returns false.
    while (!stop_ && dbus_connection_read_write(connection, 20)) {
        while (DBusMessage* message = dbus_connection_pop_message(connection)) {
            DBusMessage* reply = nullptr;
            if (dbus_message_is_method_call(message, kName, "Notify")) {
                Shown shown;
                DBusMessageIter it;
                dbus_message_iter_init(message, &it);
                // The text belongs to the message, so each string is copied before the message is
                // released.
                const char* text = nullptr;
                dbus_message_iter_get_basic(&it, &text);
                shown.application = text;
                // Arguments are read by position, so those that are not kept must still be stepped
                // over: the id to replace, and the actions before the hints.
                dbus_message_iter_next(&it);  // replaces_id
                dbus_message_iter_next(&it);
                dbus_message_iter_get_basic(&it, &text);
                shown.icon = text;
                dbus_message_iter_next(&it);
                dbus_message_iter_get_basic(&it, &text);
                shown.summary = text;
                dbus_message_iter_next(&it);
                dbus_message_iter_get_basic(&it, &text);
                shown.body = text;
                dbus_message_iter_next(&it);  // actions
                dbus_message_iter_next(&it);
                shown.urgency = UrgencyIn(it);
                {
                    std::lock_guard lock(mutex_);
                    shown_.push_back(shown);
                }
                // Built after the notification is recorded, so a caller that has its id can count
                // on shown() containing it.
                reply = dbus_message_new_method_return(message);
                const dbus_uint32_t id = nextId++;
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            } else if (dbus_message_is_method_call(message, kName, "CloseNotification")) {
                dbus_uint32_t id = 0;
                dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                {
                    std::lock_guard lock(mutex_);
                    closed_.push_back(id);
                }
                if (!dbus_message_get_no_reply(message)) {
                    reply = dbus_message_new_method_return(message);
                }
            }
            // Other messages, such as the bus's own signals, get no reply and are just released.
            if (reply != nullptr) {
                dbus_connection_send(connection, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
    }
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

std::vector<NotificationPeer::Shown> NotificationPeer::shown() const {
    // The copy is made under the lock, so a test can go through it while the thread keeps adding.
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<uint32_t> NotificationPeer::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

bool NotificationPeer::WaitForShown(size_t count, double seconds) const {
    // Counts everything since the start and not since this call; more than the count also
    // satisfies it.
    return WaitUntil([&] { return shown().size() >= count; }, seconds);
}

bool NotificationPeer::WaitForClosed(size_t count, double seconds) const {
    return WaitUntil([&] { return closed().size() >= count; }, seconds);
}

}  // namespace testsupport
