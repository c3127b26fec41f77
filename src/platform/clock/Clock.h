#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qt {

// A local date-time with whole-second precision, counted in seconds since 1970-01-01 00:00:00 local time.
struct DateTime {
  int64_t seconds = 0;
  DateTime AddSeconds(double s) const { return {seconds + static_cast<int64_t>(s)}; }
  // Seconds from `earlier` to this moment (negative when `earlier` is later).
  double SecondsSince(DateTime earlier) const { return static_cast<double>(seconds - earlier.seconds); }
  bool operator==(const DateTime&) const = default;
};

// The local wall clock. Tests and the console move it; the game only reads it.
class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date-time.
  virtual DateTime Now() const = 0;
  // Moves the clock by `seconds` (may be negative).
  void Advance(double seconds) { offset_ += static_cast<int64_t>(seconds); }
  // Makes Now() return `at` from this moment on.
  void SetNow(DateTime at) { offset_ += at.seconds - Now().seconds; }

 protected:
  int64_t offset_ = 0;
};

// The machine's own local time, plus whatever the console moved it by.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that stands still until moved: headless runs stay deterministic.
class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime start) : start_(start) {}
  DateTime Now() const override { return {start_.seconds + offset_}; }

 private:
  DateTime start_;
};

// Device conventions for dates and numbers.
struct Locale {
  char decimalSeparator = '.';
  char groupSeparator = ',';
  // Date-time text as "YYYY-MM-DD HH:MM:SS"; dayFirst selects "DD/MM/YYYY HH:MM:SS".
  bool dayFirst = false;

  // Conventions of the user's environment (LC_ALL, LC_NUMERIC, LANG).
  static Locale FromEnvironment();
  // The local date-time text of `t`.
  std::string FormatDateTime(DateTime t) const;
  // Parses text written by FormatDateTime; nothing when it is not a valid date-time.
  std::optional<DateTime> ParseDateTime(const std::string& text) const;
};

// Parses the console's "YYYY-MM-DD HH:MM:SS", whatever the locale.
std::optional<DateTime> ParseIsoDateTime(const std::string& text);

}  // namespace qt
