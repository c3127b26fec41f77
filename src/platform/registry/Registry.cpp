/*
 * Finds live components by name, reads and sets their fields, runs their operations and writes
 * them out as JSON. Such work goes through the component's Reflect: a short-lived visitor is
 * handed to it, and the answer is read from the visitor afterwards. A qualified name is split into
 * a target, looked up among the listed components, and a member, matched during the visit. Bad
 * text ends in std::invalid_argument, and Call and Set put the full name in front of messages
 * raised while they work. The lists hold raw pointers, so a component has to leave through Remove
 * or Clear before it is destroyed.
 */
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

using json = nlohmann::ordered_json;

int ParseInt(const std::string& s) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(s, &used);
  } catch (...) {
    throw std::invalid_argument("'" + s + "' is not an integer");
  }
  // stol stops at the first character it cannot use, so "12x" gives 12 with used = 2 of 3 and is
  // refused here. The range test matters where long is wider than 32 bits: 3000000000 would
  // otherwise be cut down by the cast.
  if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("'" + s + "' is not an integer");
  return static_cast<int>(v);
}

// Overflowing text such as "1e99" makes stof throw and ends in the same message as text that is no
// number at all.
float ParseFloat(const std::string& s) {
  size_t used = 0;
  float v = 0;
  try {
    v = std::stof(s, &used);
  } catch (...) {
    throw std::invalid_argument("'" + s + "' is not a number");
  }
  // "inf" and "nan" parse, but no field or argument holds them.
  if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument("'" + s + "' is not a number");
  return v;
}

// Matches exactly, so "True" or "yes" is an error and not silently false.
bool ParseBool(const std::string& s) {
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  throw std::invalid_argument("'" + s + "' is not a flag (true or false)");
}

Color ParseColorText(const std::string& s) {
  const bool sized = s.size() == 7 || s.size() == 9;
  if (!sized || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    throw std::invalid_argument("'" + s + "' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
  // The check above leaves only hex digits, so stoi cannot throw. In "#FF8000", byte(3) reads
  // "80", which is 128 / 255, about 0.502.
  auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
  return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
}

std::string ColorText(const Color& c) {
  // Clamping keeps each channel to two hex digits, so the text always fits the buffer: '#', eight
  // digits and the terminating zero. A channel of 0.5 gives 127.5, rounded to 128 and written as
  // 80.
  auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void Reflector::Field(const char* name, Color& v) {
  std::string text = ColorText(v);
  Field(name, text);
  // Parses only when the visitor changed the text. A visitor that merely reads would otherwise
  // round every channel to a multiple of 1/255.
  if (text != ColorText(v)) v = ParseColorText(text);
}

// Never returns null: a missing object and an object without the needed component each throw their
// own message.
void* ResolvePath(const Scene& scene, const std::string& path, const RefKind& kind, const GameObject* under) {
  GameObject* o = under ? under->Find(path) : scene.FindPath(path);
  if (!o) throw std::invalid_argument("no object at \"" + path + "\"");
  void* target = kind.onObject(*o);
  if (!target) throw std::invalid_argument("\"" + path + "\" has no component of the needed kind");
  return target;
}

void* ParsePath(const std::string& path, const RefKind& kind) {
  if (!engine().scene) throw std::invalid_argument("no scene is running");
  return ResolvePath(*engine().scene, path, kind);
}

namespace {

json Number(float v) {
  // JSON has no infinity or NaN, so these are written as null.
  if (!std::isfinite(v)) return json(nullptr);
  return json(static_cast<double>(v));
}

// Collects fields into an ordered JSON object, so they appear in the order Reflect visits them. It
// needs the registry to write references, because the descriptions per type are kept there.
class DumpVisitor : public Reflector {
 public:
  explicit DumpVisitor(const Registry& registry) : registry_(registry) {}
  json out = json::object();
  void Field(const char* n, int& v) override { out[n] = v; }
  void Field(const char* n, float& v) override { out[n] = Number(v); }
  void Field(const char* n, bool& v) override { out[n] = v; }
  void Field(const char* n, std::string& v) override { out[n] = v; }
  void Field(const char* n, std::vector<int>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<float>& v) override {
    json a = json::array();
    for (float f : v) a.push_back(Number(f));
    out[n] = a;
  }
  void Field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
  void Reference(const char* n, void** slot, const RefKind& kind) override {
    out[n] = registry_.DumpReference(*slot, kind);
  }
  void ReferenceList(const char* n, std::vector<void*>& list, const RefKind& kind) override {
    json a = json::array();
    for (void* p : list) a.push_back(registry_.DumpReference(p, kind));
    out[n] = a;
  }
  void Operation(const char*, int, OpFn) override {}

 private:
  const Registry& registry_;
};

// Finds one field by name and sets it from text.
class SetVisitor : public Reflector {
 public:
  SetVisitor(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
  bool found = false;
  void Field(const char* n, int& v) override {
    Hit(n, [&] { v = ParseInt(value_); });
  }
  void Field(const char* n, float& v) override {
    Hit(n, [&] { v = ParseFloat(value_); });
  }
  void Field(const char* n, bool& v) override {
    Hit(n, [&] { v = ParseBool(value_); });
  }
  void Field(const char* n, std::string& v) override {
    Hit(n, [&] { v = value_; });
  }
  void Field(const char* n, std::vector<int>& v) override {
    // The whole list is parsed before the assignment, so one bad item throws and leaves the field
    // as it was.
    Hit(n, [&] { v = List<int>(ParseInt); });
  }
  void Field(const char* n, std::vector<float>& v) override {
    Hit(n, [&] { v = List<float>(ParseFloat); });
  }
  void Field(const char* n, std::vector<std::string>& v) override {
    Hit(n, [&] { v = List<std::string>([](const std::string& s) { return s; }); });
  }
  void Reference(const char* n, void**, const RefKind&) override { Refuse(n); }
  void ReferenceList(const char* n, std::vector<void*>&, const RefKind&) override { Refuse(n); }
  void Operation(const char*, int, OpFn) override {}

 private:
  template <class F>
  void Hit(const char* n, F f) {
    // The first field of that name wins. If parsing throws, found stays false, but the exception
    // ends the visit anyway.
    if (found || name_ != n) return;
    f();
    found = true;
  }
  // Throws rather than ignoring the match, so that Set reports a reference instead of claiming
  // there is no such field.
  void Refuse(const char* n) {
    if (name_ == n) throw std::invalid_argument(std::string("field '") + n + "' is a reference and cannot be set");
  }
  // "1,2,3" or "[1,2,3]".
  template <class T, class P>
  std::vector<T> List(P parse) {
    std::string s = value_;
    if (!s.empty() && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    std::vector<T> r;
    size_t start = 0;
    // Empty text or "[]" gives an empty list. For "[1,2]" the text is now "1,2": the comma at 1
    // yields "1", start becomes 2, and "2" is the last item. A trailing comma leaves start equal
    // to the size, which yields one more, empty item: an error for numbers, an empty string for
    // text.
    while (!s.empty() && start <= s.size()) {
      const size_t comma = s.find(',', start);
      r.push_back(parse(s.substr(start, comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return r;
  }
  std::string name_, value_;
};

// Picks out one operation by name and notes the names of all of them on the way. Nothing runs
// during the visit; fn is kept for the caller, and arity stays -1 when there is no match.
class OpVisitor : public Reflector {
 public:
  explicit OpVisitor(std::string name) : name_(std::move(name)) {}
  OpFn fn;
  int arity = -1;
  std::vector<std::string> names;
  void Field(const char*, int&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, bool&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, std::vector<int>&) override {}
  void Field(const char*, std::vector<float>&) override {}
  void Field(const char*, std::vector<std::string>&) override {}
  void Reference(const char*, void**, const RefKind&) override {}
  void ReferenceList(const char*, std::vector<void*>&, const RefKind&) override {}
  void Operation(const char* n, int a, OpFn f) override {
    names.push_back(n);
    if (fn || name_ != n) return;
    fn = std::move(f);
    arity = a;
  }

 private:
  std::string name_;
};

// Splits at the last dot, so "Shop[2].Buy" gives "Shop[2]" and "Buy". Both sides must be
// non-empty.
std::pair<std::string, std::string> SplitQualified(const std::string& q) {
  const size_t dot = q.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == q.size())
    throw std::invalid_argument("'" + q + "' is not of the form Class.member");
  return {q.substr(0, dot), q.substr(dot + 1)};
}

}  // namespace

// Registers how references to the UI controls are written. Each description starts from the
// object's name and active flag and adds what matters for that control; "waiting" appears only
// when true.
Registry::Registry() {
  DescribeReferences<Text>([](const Text& t) {
    json j = Named(*t.gameObject);
    j["text"] = t.text;
    return j;
  });
  DescribeReferences<Panel>([](const Panel& p) {
    json j = Named(*p.gameObject);
    j["open"] = p.IsOpen();
    j["alpha"] = p.alpha;
    if (p.IsWaiting()) j["waiting"] = true;
    return j;
  });
  DescribeReferences<Button>([](const Button& b) {
    json j = Named(*b.gameObject);
    j["interactable"] = b.interactable;
    return j;
  });
  DescribeReferences<Image>([](const Image& i) {
    json j = Named(*i.gameObject);
    j["fill"] = i.fillAmount;
    j["sprite"] = i.sprite;
    return j;
  });
}

json Registry::Named(const GameObject& o) { return {{"name", o.name}, {"active", o.ActiveInHierarchy()}}; }

json Registry::DumpReference(void* target, const RefKind& kind) const {
  if (!target) return json(nullptr);
  // The lookup is by the type the reference was declared with, not by the class of the component
  // it points at.
  if (auto it = describers_.find(kind.type); it != describers_.end()) return it->second(target);
  return Named(*kind.objectOf(target));
}

json Registry::DumpFields(Component& c) const {
  DumpVisitor v(*this);
  c.Reflect(v);
  // A member of a local is not moved on return by itself; without std::move the whole JSON tree
  // would be copied.
  return std::move(v.out);
}

// The row flag is taken from the first component of a class and ignored for later ones. Adding to
// entries_ may move its elements, so an Entry pointer must not be kept across calls.
void Registry::Add(Component* c, bool row) {
  const std::string cls = c->ClassName();
  Entry* e = Find(cls);
  if (!e) {
    entries_.push_back({cls, row, {}});
    e = &entries_.back();
  }
  e->items.push_back(c);
}

// The entry stays even when its list becomes empty, so the class keeps its place in the dump.
// Later rows move down, so "Class[2]" may name another component afterwards.
void Registry::Remove(Component* c) {
  for (auto& e : entries_) e.items.erase(std::remove(e.items.begin(), e.items.end(), c), e.items.end());
}

Registry::Entry* Registry::Find(const std::string& cls) {
  for (auto& e : entries_)
    if (e.cls == cls) return &e;
  return nullptr;
}

const Registry::Entry* Registry::Find(const std::string& cls) const {
  for (auto& e : entries_)
    if (e.cls == cls) return &e;
  return nullptr;
}

Component* Registry::Resolve(const std::string& target) const {
  std::string cls = target;
  size_t index = 0;
  // For "Shop[1]" the bracket is at 4 and the size is 7, so one character from 5 is read as the
  // index and cls becomes "Shop". A plain "Shop" means index 0. Malformed, negative or too large
  // indexes give nullptr, not an exception.
  if (const size_t b = target.find('['); b != std::string::npos) {
    if (target.back() != ']') return nullptr;
    cls = target.substr(0, b);
    try {
      const int i = ParseInt(target.substr(b + 1, target.size() - b - 2));
      if (i < 0) return nullptr;
      index = static_cast<size_t>(i);
    } catch (...) {
      return nullptr;
    }
  }
  const Entry* e = Find(cls);
  if (!e || index >= e->items.size()) return nullptr;
  return e->items[index];
}

void Registry::Invoke(Component& c, const std::string& op, const OpArgs& args) {
  OpVisitor v(op);
  c.Reflect(v);
  if (!v.fn) throw std::invalid_argument(std::string("'") + c.ClassName() + "' has no operation '" + op + "'");
  // Runs after the visit has finished. The wrapper made by Reflector::Op checks the argument count
  // and parses the texts before it calls the method.
  v.fn(args);
}

int Registry::Arity(Component& c, const std::string& op) {
  OpVisitor v(op);
  c.Reflect(v);
  return v.arity;
}

void Registry::Call(const std::string& q, const OpArgs& args) const {
  auto [target, op] = SplitQualified(q);
  Component* c = Resolve(target);
  if (!c) throw std::invalid_argument("no object '" + target + "'");
  // Checked ahead of the try block, so this message names the target as the caller wrote it and
  // gets no second prefix.
  if (Arity(*c, op) < 0) throw std::invalid_argument("'" + target + "' has no operation '" + op + "'");
  try {
    Invoke(*c, op, args);
  } catch (const std::invalid_argument& e) {
    // Also catches an std::invalid_argument thrown by the operation itself; other exception types
    // pass through unchanged.
    throw std::invalid_argument(q + ": " + e.what());
  }
}

bool Registry::HasOperation(const std::string& q) const {
  try {
    auto [target, op] = SplitQualified(q);
    Component* c = Resolve(target);
    if (!c) return false;
    OpVisitor v(op);
    c->Reflect(v);
    return static_cast<bool>(v.fn);
  } catch (...) {
    // A malformed name makes SplitQualified throw, and this counts as having no such operation.
    return false;
  }
}

std::vector<std::string> Registry::OperationNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.items.empty()) continue;
    // The names come from the first listed instance, so a class with none contributes nothing.
    // Rows are named without an index, which Resolve takes as the first row.
    OpVisitor v("");
    e.items.front()->Reflect(v);
    for (auto& n : v.names) out.push_back(e.cls + "." + n);
  }
  return out;
}

void Registry::Set(const std::string& q, const std::string& value) const {
  auto [target, field] = SplitQualified(q);
  Component* c = Resolve(target);
  if (!c) throw std::invalid_argument("no object '" + target + "'");
  SetVisitor v(field, value);
  try {
    c->Reflect(v);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(q + ": " + e.what());
  }
  // Reached only when no field matched, since bad values and references have already thrown during
  // the visit.
  if (!v.found) throw std::invalid_argument("'" + target + "' has no field '" + field + "'");
}

// A row class is written as an array even when empty, while a manager with no instance is left
// out. For a manager only the first instance is written, the same one that Resolve gives for the
// bare class name.
void Registry::Dump(json& out) const {
  for (const auto& e : entries_) {
    if (e.row) {
      json a = json::array();
      for (Component* c : e.items) {
        json row = DumpFields(*c);
        // Whether the row itself is shown, whatever its screen: the shops show and hide single rows.
        if (!row.contains("active")) row["active"] = c->gameObject->ActiveSelf();
        a.push_back(std::move(row));
      }
      out[e.cls] = a;
    } else if (!e.items.empty()) {
      out[e.cls] = DumpFields(*e.items.front());
    }
  }
}

}  // namespace qt
