#pragma once
#include <map>
#include <string>

#include "persistence/SaveRecord.h"
#include "platform/clock/Clock.h"

namespace qt {

// The save record as one line of text a player can carry to another computer and paste back:
// "quarrytail-save-1:z:<base64>:<checksum>". The body lists every key of the record that the store holds, one
// "key<TAB>type<TAB>value" line each, deflated when that is shorter ("z", else "p"); the checksum is the CRC-32 of the
// body's lines in eight hexadecimal digits. Moments travel as "YYYY-MM-DD HH:MM:SS", whatever the device's locale.
class SaveText {
 public:
  static constexpr int kVersion = 1;
  // What a text brings: the record's values, or why it is refused (`error`, in the player's words).
  struct Read {
    std::map<std::string, PrefValue> values;
    std::string error;
  };
  // The text of the record's keys as `store` holds them, moments read in `locale`.
  static std::string Write(const SaveRecord& record, const Prefs& store, const Locale& locale);
  // The values a text brings, every one checked against the record's type and limits, moments written in `locale`.
  // Keys the record does not know are left out.
  static Read Parse(const std::string& text, const SaveRecord& record, const Locale& locale);
};

}  // namespace qt
