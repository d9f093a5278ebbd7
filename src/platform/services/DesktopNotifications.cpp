// The desktop's notification service over D-Bus: the only file that includes the D-Bus headers.

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/NotificationService.h"

namespace platform {
namespace {

// Both method calls go to this bus name and object path. kInterface has the same text as kService
// but names the interface on that object.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A reminder is shown while the game sits minimised: a slow service must not hold it long.
constexpr int kReplyTimeoutMs = 2000;

// Owns a DBusError and frees it.
class Error {
public:
    // libdbus needs an initialised error to write into, and freeing one that was never set does
    // nothing. Copies are ruled out because two owners would free the same message.
    Error() { dbus_error_init(&error_); }
    ~Error() { dbus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    DBusError* get() { return &error_; }
    bool set() const { return dbus_error_is_set(&error_) != 0; }
    std::string text() const { return error_.message != nullptr ? error_.message : "unknown"; }

private:
    DBusError error_;
};

std::string SessionBusAddress() {
    // An address given outright wins over the socket in the runtime directory, and a variable that
    // is set but empty counts as missing. With XDG_RUNTIME_DIR at /run/user/1000 and a bus socket
    // there, the result is unix:path=/run/user/1000/bus; with neither it is empty.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && *address != '\0') {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        std::error_code ignored;
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::exists(socket, ignored)) {
            return "unix:path=" + socket.string();
        }
    }
    return {};
}

// The freedesktop urgency: low, normal, critical.
unsigned char UrgencyOf(int importance) {
    // 2 and below give 0, 3 gives 1, 4 and above give 2.
    return importance <= 2 ? 0 : importance >= 4 ? 2 : 1;
}

// Turns reminders into calls on the notification service, over a connection it owns from
// construction on. Show waits for the reply because that carries the id which Close takes later;
// Close sends its call and moves on.
class DbusNotificationSink final : public NotificationSink {
public:
    DbusNotificationSink(DBusConnection* connection, std::string applicationName)
        : connection_(connection), applicationName_(std::move(applicationName)) {}

    ~DbusNotificationSink() override {
        // A private connection has to be closed before its last reference is dropped.
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }

    std::optional<uint32_t> Show(const LocalNotification& notification, int importance) override {
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
        if (call == nullptr) {
            return std::nullopt;
        }
        // libdbus takes the address of a value, and for a string the address of its pointer, hence
        // the named locals. They must be appended in the order the method expects, which gives the
        // signature susssasa{sv}i.
        const char* application = applicationName_.c_str();
        // 0 asks for a new notification instead of replacing an earlier one.
        const dbus_uint32_t replaces = 0;
        const char* icon = notification.largeIcon.c_str();
        const char* summary = notification.title.c_str();
        const char* body = notification.text.c_str();
        // -1 leaves it to the desktop how long the notification stays.
        const dbus_int32_t timeout = -1;
        DBusMessageIter arguments;
        dbus_message_iter_init_append(call, &arguments);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &application);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replaces);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &icon);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &summary);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &body);
        // Empty, yet it has to be sent, as the arguments are told apart by position.
        DBusMessageIter actions;
        dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &actions);
        dbus_message_iter_close_container(&arguments, &actions);
        DBusMessageIter hints;
        dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints);
        AppendByteHint(hints, "urgency", UrgencyOf(importance));
        // The outer iterator cannot be used while a container opened on it is still open, so this
        // comes before the timeout is appended.
        dbus_message_iter_close_container(&arguments, &hints);
        dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &timeout);

        Error error;
        // Blocks the caller for up to kReplyTimeoutMs. Sending does not take over our reference to
        // the call, so it is released below whether or not a reply came.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(
            connection_, call, kReplyTimeoutMs, error.get());
        dbus_message_unref(call);
        if (reply == nullptr) {
            // Logged once per sink, so a desktop without the service does not add a warning for
            // every reminder.
            if (!failureLogged_) {
                log::Warning(
                    "The desktop's notification service did not show a reminder ({}); "
                    "the game carries on without",
                    error.text());
                failureLogged_ = true;
            }
            return std::nullopt;
        }
        dbus_uint32_t id = 0;
        // A reply arrived, so error is still unset and can be passed again. A reply that does not
        // begin with an unsigned 32-bit id gives no value.
        const bool read = dbus_message_get_args(reply, error.get(), DBUS_TYPE_UINT32, &id,
                                                DBUS_TYPE_INVALID) != 0;
        dbus_message_unref(reply);
        return read ? std::optional<uint32_t>(id) : std::nullopt;
    }

    void Close(uint32_t id) override {
        DBusMessage* call =
            dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
        if (call == nullptr) {
            return;
        }
        const dbus_uint32_t which = id;
        dbus_message_append_args(call, DBUS_TYPE_UINT32, &which, DBUS_TYPE_INVALID);
        // No answer is awaited: a notification the desktop has already dropped is no error.
        dbus_message_set_no_reply(call, TRUE);
        dbus_connection_send(connection_, call, nullptr);
        // Sending merely queues the message; the flush writes it out now.
        dbus_connection_flush(connection_);
        dbus_message_unref(call);
    }

private:
    // Appends one {sv} entry: the key first, then the byte wrapped in a variant of type y. The
    // variant is closed before the entry that contains it.
    static void AppendByteHint(DBusMessageIter& hints, const char* name, unsigned char value) {
        DBusMessageIter entry;
        DBusMessageIter variant;
        dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "y", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &value);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&hints, &entry);
    }

    DBusConnection* connection_;
    std::string applicationName_;
    bool failureLogged_ = false;
};

}  // namespace

std::unique_ptr<NotificationSink> ConnectDesktopNotifications(std::string applicationName) {
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        log::Info("No session bus: reminders are not shown on the desktop");
        return nullptr;
    }
    Error error;
    // A private connection is shared with no other user of libdbus in the process, so the sink may
    // close it.
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), error.get());
    // An opened connection must register with the bus before it can make calls. When opening has
    // failed, the || skips registration and error still describes the opening.
    if (connection == nullptr || dbus_bus_register(connection, error.get()) == 0) {
        log::Info("The session bus cannot be reached ({}): reminders are not shown on the desktop",
                  error.text());
        // Registration failed after a successful opening, and no sink exists yet that would
        // release the connection.
        if (connection != nullptr) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        return nullptr;
    }
    // A bus that goes away must not take the game with it.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return std::make_unique<DbusNotificationSink>(connection, std::move(applicationName));
}

}  // namespace platform
