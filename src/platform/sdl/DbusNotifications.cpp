/*
 * Connects to the session bus on the first Show and keeps the connection for later calls. Each
 * call builds one Notify message, queues it and flushes it, returning the reason as text if a step
 * fails.
 */
#include "platform/sdl/DbusNotifications.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

namespace qt {

DbusNotifications::~DbusNotifications() {
  // The connection from dbus_bus_get is shared within the process, so it is released, not closed.
  if (bus_) dbus_connection_unref(bus_);
}

std::string DbusNotifications::Show(const std::string& title, const std::string& text) {
  // A failed connection is remembered: later calls return the same reason without trying again.
  if (!bus_ && unavailable_.empty()) {
    // Without an address libdbus would launch a bus of its own; a game has no business doing that.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
      unavailable_ = "there is no session bus";
    } else {
      DBusError error;
      dbus_error_init(&error);
      bus_ = dbus_bus_get(DBUS_BUS_SESSION, &error);
      if (!bus_) unavailable_ = error.message ? error.message : "the session bus cannot be reached";
      dbus_error_free(&error);
    }
    // By default libdbus ends the process when a bus obtained this way disconnects.
    if (bus_) dbus_connection_set_exit_on_disconnect(bus_, false);
  }
  if (!bus_) return unavailable_;
  DBusMessage* m = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                "org.freedesktop.Notifications", "Notify");
  if (!m) return "out of memory";
  const char* app = "Quarrytail";
  const char* icon = "";
  const char* summary = title.c_str();
  const char* body = text.c_str();
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t timeout = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(m, &args);
  // The order of the appends forms the signature susssasa{sv}i that Notify expects, so the empty
  // actions and hints arrays must still be opened and closed. The chain stops at the first
  // failure.
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
            dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions) &&
            dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  // Sent without waiting for the reply: the frame never waits on the desktop.
  ok = ok && dbus_connection_send(bus_, m, nullptr);
  // Sending takes its own reference, so this one is dropped whether or not it succeeded.
  dbus_message_unref(m);
  if (!ok) return "the notification could not be sent";
  // Sending only queues the message; the flush writes it out.
  dbus_connection_flush(bus_);
  return {};
}

}  // namespace qt
