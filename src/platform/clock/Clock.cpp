/*
 * Converts between calendar fields and a count of seconds, and reads and writes dates as text.
 * Parsing scans six numbers, checks their ranges and then counts days; formatting splits the count
 * back into fields with the reverse arithmetic. Every day has 86400 seconds and no time zone
 * enters the sums, because the count stands for local wall time.
 */
#include "platform/clock/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qt {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end and does not shift the months
  // before it.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years too.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
  // 1970-01-01 itself, era 4 gives 584388 and the day within the era is 135080, which sum to
  // 719468 and so yield 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t y;
  unsigned m, d, hh, mm, ss;
};

Civil CivilFromSeconds(int64_t s) {
  // Rounds down, so the remainder is never negative: -1 second becomes day -1 with 86399 seconds
  // left, 23:59:59 on the day before.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 cannot run over into the next
  // year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March here, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  return {y,
          m,
          d,
          static_cast<unsigned>(rem / 3600),
          static_cast<unsigned>(rem % 3600 / 60),
          static_cast<unsigned>(rem % 60)};
}

bool ValidCivil(int y, int m, int d, int hh, int mm, int ss) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
    return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

std::optional<DateTime> FromFields(int y, int m, int d, int hh, int mm, int ss) {
  if (!ValidCivil(y, m, d, hh, mm, ss)) return std::nullopt;
  return DateTime{DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400 + hh * 3600 + mm * 60 +
                  ss};
}

// Reads exactly the pattern, with nothing left over.
std::optional<DateTime> Scan(const std::string& text, const char* pattern, bool dayFirst) {
  int a = 0, b = 0, c = 0, hh = 0, mm = 0, ss = 0, used = 0;
  if (std::sscanf(text.c_str(), pattern, &a, &b, &c, &hh, &mm, &ss, &used) != 6) return std::nullopt;
  // %n is not counted among the six conversions; it stores how many characters were read, which
  // exposes trailing text.
  if (static_cast<size_t>(used) != text.size()) return std::nullopt;
  return dayFirst ? FromFields(c, b, a, hh, mm, ss) : FromFields(a, b, c, hh, mm, ss);
}

}  // namespace

DateTime SystemClock::Now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // A leap second reported as 60 is held at 59, because FromFields would reject it and leave no
  // value to read below.
  const auto dt = FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec > 59 ? 59 : local.tm_sec);
  return {dt->seconds + offset_};
}

Locale Locale::FromEnvironment() {
  Locale l;
  const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // An empty variable counts as unset; the first one with text decides alone, even when its
    // language matches none below.
    if (!v || !*v) continue;
    const std::string lang(v);
    // Languages that write 1.234,5 and day-first dates.
    for (const char* comma : {"de", "fr", "es", "it", "nl", "pt", "ru", "pl", "tr", "da", "sv", "nb", "fi", "cs"}) {
      if (lang.rfind(comma, 0) == 0) {
        l.decimalSeparator = ',';
        l.groupSeparator = '.';
        l.dayFirst = true;
      }
    }
    break;
  }
  return l;
}

std::string Locale::FormatDateTime(DateTime t) const {
  const Civil c = CivilFromSeconds(t.seconds);
  char buf[40];
  if (dayFirst)
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02u:%02u:%02u", c.d, c.m, static_cast<long long>(c.y), c.hh, c.mm,
                  c.ss);
  else
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02u:%02u:%02u", static_cast<long long>(c.y), c.m, c.d, c.hh, c.mm,
                  c.ss);
  return buf;
}

std::optional<DateTime> Locale::ParseDateTime(const std::string& text) const {
  return dayFirst ? Scan(text, "%2d/%2d/%4d %2d:%2d:%2d%n", true) : ParseIsoDateTime(text);
}

std::optional<DateTime> ParseIsoDateTime(const std::string& text) {
  // The widths are upper limits, so a shorter field such as the month in "2024-1-05 07:00:00" is
  // read too.
  return Scan(text, "%4d-%2d-%2d %2d:%2d:%2d%n", false);
}

}  // namespace qt
