#pragma once
#include <string>

struct DBusConnection;

namespace qt {

// Desktop notifications through the session bus's notification service (org.freedesktop.Notifications). Without a
// session bus it stays quiet and says so once; it never starts a bus of its own.
class DbusNotifications {
 public:
  ~DbusNotifications();
  // Shows `title` and `text` as one notification; an empty text on success, else why nothing was shown.
  std::string Show(const std::string& title, const std::string& text);

 private:
  DBusConnection* bus_ = nullptr;
  std::string unavailable_;
};

}  // namespace qt
