/*
 * Packs the stored values of the save record into one line of text and unpacks such a line again.
 * Writing takes values from the store, not from the game's fields, so the fields must be saved
 * first. Parsing checks the tag, version, layout and checksum in that order, then tests each line
 * against the key it names. It changes neither store nor fields: the caller gets the values, or an
 * error with no values.
 */
#include "persistence/SaveText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/codec/Codec.h"

namespace qt {

namespace {

// Ends just before the version number, so that splitting the rest at ':' gives the version as the
// first part.
constexpr const char* kTag = "quarrytail-save-";
// Far beyond any record; a text that inflates past it is not one.
constexpr size_t kMaxBody = 4 << 20;

// Tabs, line breaks and '%' inside a key or a text are written as %09, %0A and %25.
std::string Escape(const std::string& s) {
  std::string out;
  for (const char c : s) {
    // These characters have a meaning in the body: a tab parts the fields, a line break ends the
    // entry and '%' starts an escape.
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    unsigned v = 0;
    // Both digits must exist and be read: "%09" gives a tab, while "%0" at the end and "%0G" are
    // refused.
    if (i + 2 >= s.size() || std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16).ptr != s.data() + i + 3)
      return std::nullopt;
    out += static_cast<char>(v);
    i += 2;
  }
  return out;
}

std::vector<std::string> Split(const std::string& s, char by) {
  // Starts with one empty part, so the result has a first element even for empty input. A body
  // ending in a line break yields a last empty part, which Parse skips.
  std::vector<std::string> parts(1);
  for (const char c : s)
    if (c == by)
      parts.emplace_back();
    else
      parts.back() += c;
  return parts;
}

std::string Hex8(uint32_t v) {
  char hex[9];
  // Padded with zeros, since Parse wants exactly eight digits: 0x1a becomes "0000001a".
  std::snprintf(hex, sizeof hex, "%08x", v);
  return hex;
}

std::string FloatText(float f) {
  char buf[32];
  // Gives the shortest text that reads back as the same float, with a decimal point in any locale:
  // 0.1f becomes "0.1".
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

template <class T>
std::optional<T> Number(const std::string& s) {
  T v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used and the value must fit: for an int, "12x" and "3000000000" are
  // both refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The element of the record a stored key belongs to.
struct Slot {
  const SaveKey* key;
  size_t index;
};

// The slots point into the record's keys, so the record must stay alive and unchanged while the
// map is in use.
std::map<std::string, Slot> Slots(const SaveRecord& record) {
  std::map<std::string, Slot> slots;
  for (const SaveKey& k : record.Keys())
    for (size_t i = 0, n = k.count(); i < n; ++i) slots.emplace(k.name(i), Slot{&k, i});
  return slots;
}

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Why a value does not fit its key, or empty.
std::string Misfit(const std::string& key, const Slot& slot, const std::string& type, const std::string& value,
                   const Locale& locale, PrefValue& out) {
  const SaveType t = slot.key->type;
  // Flags and switches are stored as integers, so they share the letter "i" with Int.
  const std::string wanted = t == SaveType::Float ? "f" : t == SaveType::Text ? "s" : "i";
  const std::string quoted = "\"" + key + "\"";
  if (type != wanted) return quoted + " holds a value of the wrong kind";
  if (t == SaveType::Text) {
    // Moments travel in ISO form but are kept in the device's own format, so they are converted
    // here before they reach the store.
    const auto moment = ParseIsoDateTime(value);
    if (!moment) return quoted + " is not a moment (\"" + value + "\")";
    out = locale.FormatDateTime(*moment);
    return {};
  }
  double v = 0;
  if (t == SaveType::Float) {
    const auto f = Number<float>(value);
    // from_chars accepts "inf" and "nan", so a successful parse does not yet mean a finite number.
    if (!f || !std::isfinite(*f)) return quoted + " is not a number (\"" + value + "\")";
    out = *f;
    v = *f;
  } else {
    const auto i = Number<int>(value);
    if (!i) return quoted + " is not a whole number (\"" + value + "\")";
    out = *i;
    v = *i;
  }
  // A flag must be 0 or 1 here, though a load takes any non-zero value as true. Numbers outside
  // their limits are refused, not moved to the nearest limit as in a load.
  const SaveRange r = (t == SaveType::Flag || t == SaveType::Switch) ? SaveRange{0, 1} : slot.key->range(slot.index);
  if (v < r.min) return quoted + " is " + Shown(v) + ", below its limit " + Shown(r.min);
  if (v > r.max) return quoted + " is " + Shown(v) + ", above its limit " + Shown(r.max);
  return {};
}

}  // namespace

std::string SaveText::Write(const SaveRecord& record, const Prefs& store, const Locale& locale) {
  std::string body;
  for (const SaveKey& k : record.Keys())
    for (size_t i = 0, n = k.count(); i < n; ++i) {
      const std::string key = k.name(i);
      const auto v = store.Get(key);
      if (!v) continue;
      std::string line = Escape(key);
      if (const int* n32 = std::get_if<int>(&*v)) {
        line += "\ti\t" + std::to_string(*n32);
      } else if (const float* f = std::get_if<float>(&*v)) {
        line += "\tf\t" + FloatText(*f);
      } else {
        const std::string& text = std::get<std::string>(*v);
        const auto moment = locale.ParseDateTime(text);
        line += "\ts\t" + Escape(moment ? Locale{}.FormatDateTime(*moment) : text);
      }
      body += line + "\n";
    }
  const std::string packed = codec::Deflate(body);
  // The plain body is used when deflating gives nothing or saves nothing.
  const bool deflate = !packed.empty() && packed.size() < body.size();
  // The checksum covers the body before packing, so it also proves that inflating gave back the
  // same lines.
  return kTag + std::to_string(kVersion) + (deflate ? ":z:" : ":p:") + codec::Base64(deflate ? packed : body) + ":" +
         Hex8(codec::Crc32(body));
}

SaveText::Read SaveText::Parse(const std::string& pasted, const SaveRecord& record, const Locale& locale) {
  Read r;
  std::string text;
  for (const char c : pasted)
    if (!std::isspace(static_cast<unsigned char>(c))) text += c;
  const std::string tag = kTag;
  const std::string cut = "the save text is cut short (copy all of it, from \"quarrytail-save\" to the end)";
  if (text.empty()) {
    r.error = "there is no save text to import";
    return r;
  }
  if (text.rfind(tag, 0) != 0) {
    // A beginning of the tag, such as "quarryt", counts as a cut copy; "hello" is no save text at
    // all.
    r.error = tag.rfind(text, 0) == 0 ? cut : "this is not a Quarrytail save text";
    return r;
  }
  const std::vector<std::string> parts = Split(text.substr(tag.size()), ':');
  const auto version = Number<int>(parts[0]);
  if (!version || *version < 1) {
    r.error = parts.size() == 1 ? cut : "this is not a Quarrytail save text";
    return r;
  }
  // Tested before the number of parts, so a newer format with another layout still gets the advice
  // to update.
  if (*version > kVersion) {
    r.error = "this save comes from a newer version of the game (save format " + std::to_string(*version) +
              "); update the game to import it";
    return r;
  }
  // Missing parts or a checksum under eight digits mean the end was lost; extra parts or digits
  // are reported as altered below.
  if (parts.size() < 4 || parts[3].size() < 8) {
    r.error = cut;
    return r;
  }
  const std::string altered = "the save text was altered (its checksum does not match)";
  const std::string& crc = parts[3];
  uint32_t checksum = 0;
  if (parts.size() != 4 || crc.size() != 8 || (parts[1] != "z" && parts[1] != "p") ||
      std::from_chars(crc.data(), crc.data() + 8, checksum, 16).ptr != crc.data() + 8) {
    r.error = altered;
    return r;
  }
  const auto raw = codec::FromBase64(parts[2]);
  const auto body = !raw ? std::nullopt : parts[1] == "z" ? codec::Inflate(*raw, kMaxBody) : raw;
  if (!body || codec::Crc32(*body) != checksum) {
    r.error = altered;
    return r;
  }
  const auto slots = Slots(record);
  for (const std::string& line : Split(*body, '\n')) {
    if (line.empty()) continue;
    const std::vector<std::string> f = Split(line, '\t');
    // Tabs inside keys and values are escaped, so a sound line splits into exactly three fields.
    const auto key = f.size() == 3 ? Unescape(f[0]) : std::nullopt;
    const auto value = f.size() == 3 ? Unescape(f[2]) : std::nullopt;
    if (!key || !value) {
      r.error = "the save text holds a line the game cannot read";
      r.values.clear();
      return r;
    }
    const auto slot = slots.find(*key);
    if (slot == slots.end()) {
      engine().log.Write("SAVE: the imported save's \"" + *key + "\" is not a key of this game; left out");
      continue;
    }
    PrefValue v;
    if (const std::string why = Misfit(*key, slot->second, f[1], *value, locale, v); !why.empty()) {
      r.error = "the save holds a value out of range: " + why;
      r.values.clear();
      return r;
    }
    // If a key appears twice, the later line wins.
    r.values[*key] = v;
  }
  return r;
}

}  // namespace qt
