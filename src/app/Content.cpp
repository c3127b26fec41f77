/*
 * Loads the game's JSON content from one directory, checks it and turns most of it into typed
 * records in a Content. LoadContent is the way in: ReadFile fetches a file's text,
 * ParseContentText parses it under a depth limit, and a Parse function converts the tree. Those
 * functions read objects through Fields, which carries the file and entry so that a refusal says
 * where it arose. Refusals end in Fail, which throws, so the first bad value stops the load and no
 * half-filled Content is returned. The layout and the tuning stay JSON; the layout is merged from
 * several files, with the source of its parts noted.
 */
#include "app/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "app/NumberRange.h"
#include "platform/registry/Reflect.h"
#include "shops/ShopEggButton.h"

namespace qt {

using json = nlohmann::json;

namespace {

// What a balance holds: a 32-bit float.
constexpr double kMostBalance = std::numeric_limits<float>::max();
// The egg shop raises a price with every purchase; after this many purchases it must still fit a balance.
constexpr int kPricedPurchases = 10000;
// The price after these purchases from a base of 1 serves as the growth factor, so dividing the
// largest balance by it gives the highest base price. This relies on PriceAfter being proportional
// to the base; if that formula changes, check this limit too.
const double kMostBasePrice = kMostBalance / ShopEggButton::PriceAfter(kPricedPurchases, 1);
// A sound plays at most four times faster.
constexpr NumberRange kPitch{0, 4, true};
// The local advertising service waits and shows for at most an hour.
constexpr NumberRange kAdvertWait{0, 3600};
constexpr NumberRange kAdvertLength{0, 3600, true};
// A shiny earns at most this many times its row's income (incomes are 32-bit).
constexpr int kMostShinyMultiplier = 1000;
// An environment takes at most this many creatures (the pool makes dinoMaxNumber + 4 of each of 37 dinos).
constexpr int kMostPerEnvironment = 100;

// Builds "file: where: what" and throws it. An empty `where` drops its separator as well:
// ("a.json", "row 3", "x") gives "a.json: row 3: x", while ("a.json", "", "x") gives "a.json: x".
// Being noreturn, it lets callers go on to use a value they have just checked without an else
// branch.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ContentError(file + ": " + where + (where.empty() ? "" : ": ") + what);
}

// Hand-written content never nests this deep; deeper text is refused while it is parsed, before any of it is built
// (copying, printing and walking a tree all recurse).
constexpr int kMaxDepth = 64;

// Reads a whole file into memory and hands it to ParseContentText. Json is the plain type, which
// sorts its keys, or the ordered one, which keeps the file's order.
template <class Json>
Json ReadFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code this overload reports a missing file through the status instead of throwing
  // filesystem_error, so the message below is the one that goes out.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) Fail(path, "", "file is missing");
  // A directory can open as a stream on some platforms, and a pipe might never end, so anything
  // but a regular file is refused before it is opened.
  if (!fs::is_regular_file(status)) Fail(path, "", "is not a regular file");
  std::string text;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "", "file is unreadable");
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) Fail(path, "", "file is unreadable");
  } catch (const std::ios_base::failure& e) {
    // The iterator reads the stream buffer directly, so an exception from the buffer is not turned
    // into a stream state bit and has to be caught here to get the file's name into the message.
    Fail(path, "", std::string("file is unreadable: ") + e.what());
  }
  return ParseContentText<Json>(text, path);
}

// Typed field access that names the file, the entry and the field when it fails.
class Fields {
 public:
  // Requires an object up front, so that the lookups by name below work on the right kind of value
  // and a stray list or number is reported with its place.
  Fields(const json& obj, std::string file, std::string where)
      : obj_(obj), file_(std::move(file)), where_(std::move(where)) {
    if (!obj_.is_object()) Fail(file_, where_, "expected an object");
  }
  // A field set to null counts as present. An optional field written as null therefore goes on to
  // its type check and is refused there, instead of falling back to the default.
  bool Has(const char* name) const { return obj_.contains(name); }
  const json& Get(const char* name) const {
    auto it = obj_.find(name);
    if (it == obj_.end()) Fail(file_, where_, std::string("field \"") + name + "\": missing");
    return *it;
  }
  // The message names the field and what was expected, not the value found; use Overflow where the
  // value itself matters.
  [[noreturn]] void Wrong(const char* name, const char* expected) const {
    Fail(file_, where_, std::string("field \"") + name + "\": expected " + expected);
  }
  // The range is tested on the JSON value before conversion, because get<int> converts silently:
  // it would cut 2.5 to 2 and take a boolean as 0 or 1.
  int Int(const char* name, NumberRange range = kAnyInt) const {
    const json& v = Get(name);
    if (!range.Holds(v)) Wrong(name, ("an integer" + range.Text()).c_str());
    return v.get<int>();
  }
  // As in Int, the check comes first. get<float> on a text would throw the library's own type
  // error, which names neither the file nor the field.
  float Float(const char* name, NumberRange range = kAnyNumber) const {
    const json& v = Get(name);
    if (!range.Holds(v)) Wrong(name, ("a number" + range.Text()).c_str());
    return v.get<float>();
  }
  bool Bool(const char* name) const {
    const json& v = Get(name);
    if (!v.is_boolean()) Wrong(name, "true or false");
    return v.get<bool>();
  }
  std::string Str(const char* name) const {
    const json& v = Get(name);
    if (!v.is_string()) Wrong(name, "a string");
    return v.get<std::string>();
  }
  // A list of prices: numbers of 0 or more that a balance can hold, at least `min` of them.
  std::vector<float> Prices(const char* name, size_t min) const {
    const json& v = Get(name);
    if (!v.is_array() || v.size() < min) Wrong(name, ("a list of at least " + std::to_string(min) + " prices").c_str());
    std::vector<float> out;
    for (const json& e : v) {
      // The order of the tests matters: get<double> may run only once the value is known to be a
      // number.
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < 0) Wrong(name, "prices of 0 or more");
      // Compared as a double, before the narrowing: 1e39 is a finite double but lies beyond the
      // largest float, about 3.4e38, so converting it first would lose the value to be judged and
      // reported.
      if (e.get<double>() > kMostBalance) Overflow(name, e.get<double>(), kMostBalance, "a 32-bit balance");
      out.push_back(e.get<float>());
    }
    return out;
  }
  // An amount of 0 or more that the field it feeds can hold: at most `most`; `holder` names that field.
  double Amount(const char* name, double most, const char* holder,
                const char* expected = "a number of 0 or more") const {
    const json& v = Get(name);
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) Wrong(name, expected);
    const double x = v.get<double>();
    if (x > most) Overflow(name, x, most, holder);
    return x;
  }
  // Seventeen significant digits tell any two doubles apart, so a value just above the limit is
  // not printed as equal to it. snprintf cuts a long text to the buffer rather than writing past
  // it.
  [[noreturn]] void Overflow(const char* name, double value, double most, const char* holder) const {
    char text[160];
    std::snprintf(text, sizeof text, "%.17g overflows %s (at most %.17g)", value, holder, most);
    Fail(file_, where_, std::string("field \"") + name + "\": " + text);
  }
  // None is the lookup's answer for a name it does not know, so it can't be chosen from the
  // content: each entry has to name one of the five environments.
  Environment Env(const char* name) const {
    const Environment e = EnvironmentFromName(Str(name));
    if (e == Environment::None) Wrong(name, "one of ZOO, COUNTRY, PLANET, SPACE, DIVINE");
    return e;
  }
  // The inner Fields extends the place with this field's name, so a fault inside reads like: row
  // 3: field "prefab": field "size": missing.
  DinoTemplate Template(const char* name) const {
    const json& v = Get(name);
    if (!v.is_object()) Wrong(name, "an object with name, sprite, noFlip and size");
    Fields t(v, file_, where_ + ": field \"" + name + "\"");
    return {t.Str("name"), t.Str("sprite"), t.Bool("noFlip"), t.Float("size", kWorldSize)};
  }

 private:
  // Held by reference, as are the values Get returns. The JSON passed to the constructor has to
  // outlive this object, so don't build one on a temporary.
  const json& obj_;
  std::string file_, where_;
};

// A web address the game opens or shares: https, with nothing a browser or a message would read differently.
std::string Address(const Fields& f, const char* name) {
  const std::string url = f.Str(name);
  // The characters are taken as unsigned, so bytes of 128 and up are not seen as negative. The
  // range leaves out the space, control characters, DEL and everything outside ASCII.
  const bool plain = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c < 127; });
  if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain) f.Wrong(name, "an https address without spaces");
  return url;
}

// --- Animation clips and controllers ------------------------------------------------------------------------------

// A number a float holds.
bool IsFloat(const json& v) { return kAnyNumber.Holds(v); }

// A point [x, y], or with `uniform` also one number for both.
Vec2 ParsePair(const json& v, bool uniform, const Fields& f, const char* name) {
  // With `uniform` the number 2 becomes {2, 2}. Without it a single number falls through to the
  // list check and is refused, since a position needs both coordinates.
  if (uniform && IsFloat(v)) return {v.get<float>(), v.get<float>()};
  if (!v.is_array() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1]))
    f.Wrong(name, uniform ? "a number or [x, y]" : "[x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// A time of the clip: a number from 0 to its length.
float ParseClipTime(const Fields& f, float length) {
  // Both sides are compared as floats, the form in which the length is stored. In a clip of 0.7
  // seconds the stored length is slightly below the double 0.7, so a key at 0.7 compared as a
  // double would be refused although it lies exactly at the end.
  const json& v = f.Get("time");
  if (!IsFloat(v) || v.get<float>() < 0 || v.get<float>() > length)
    f.Wrong("time", ("seconds from 0 to the clip's length " + std::to_string(length)).c_str());
  return v.get<float>();
}

// Turns an event argument into plain text. Texts are returned as they are because dump would put
// them in quotes; the number 3 becomes "3" and true becomes "true". The original type is not kept.
std::string ArgText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

// Spreads the keys of a clip over one track for each property. A key may set several properties at
// once, and those it leaves out get no entry at that time, so the tracks can differ in length.
AnimClip ParseClip(const std::string& name, const json& j, const std::string& file) {
  const std::string where = "clip \"" + name + "\"";
  Fields f(j, file, where);
  AnimClip c;
  c.name = name;
  c.length = f.Float("length", kPositive);
  c.loop = f.Bool("loop");
  // A missing list counts as an empty one. This is a local copy, and the Fields made for each key
  // refer into it, so it must stay alive through the loop.
  const json keys = f.Has("keys") ? f.Get("keys") : json::array();
  if (!keys.is_array()) f.Wrong("keys", "a list of keys");
  float last = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    Fields k(keys[i], file, where + ": key " + std::to_string(i));
    // Read before the loop over the fields, because the plain JSON type visits keys in
    // alphabetical order: "alpha" and "position" come up before "time", yet need it.
    const float t = ParseClipTime(k, c.length);
    // Keys must stand in time order, because they are appended to the tracks as they come. Equal
    // times pass, so two keys may share one moment.
    if (t < last) k.Wrong("time", "a time not before the key above it");
    last = t;
    int channels = 0;
    for (const auto& [field, v] : keys[i].items()) {
      ++channels;
      if (field == "time") {
        // Takes back the count made above, so that only values are counted: {time, alpha} ends at
        // 1, while {time} alone ends at 0 and is refused below.
        --channels;
      } else if (field == "position") {
        c.position.Add(t, ParsePair(v, false, k, "position"));
      } else if (field == "scale") {
        c.scale.Add(t, ParsePair(v, true, k, "scale"));
      } else if (field == "rotation") {
        if (!IsFloat(v)) k.Wrong("rotation", "degrees");
        c.rotation.Add(t, v.get<float>());
      } else if (field == "alpha") {
        if (!IsFloat(v) || v.get<float>() < 0 || v.get<float>() > 1) k.Wrong("alpha", "a number from 0 to 1");
        c.alpha.Add(t, v.get<float>());
      } else if (field == "sprite") {
        if (!v.is_string() || v.get<std::string>().empty()) k.Wrong("sprite", "a sprite name");
        c.sprite.Add(t, v.get<std::string>());
      } else {
        // Unknown fields are refused rather than skipped, so a misspelt property can't silently
        // leave the animation without its value.
        k.Wrong(field.c_str(), "one of time, position, scale, rotation, alpha, sprite");
      }
    }
    if (channels == 0) Fail(file, where + ": key " + std::to_string(i), "a key needs a value besides its time");
  }
  const json events = f.Has("events") ? f.Get("events") : json::array();
  if (!events.is_array()) f.Wrong("events", "a list of events");
  for (size_t i = 0; i < events.size(); ++i) {
    Fields e(events[i], file, where + ": event " + std::to_string(i));
    AnimEvent ev;
    ev.time = ParseClipTime(e, c.length);
    ev.call = e.Str("call");
    // Splits at the last dot and wants text on both sides. In "Egg.Open" the dot is at 3 of 8
    // characters, which passes; ".Open" has it at 0 and "Egg." at the last place, and both are
    // refused.
    const size_t dot = ev.call.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == ev.call.size()) e.Wrong("call", "\"Class.operation\"");
    const json args = e.Has("args") ? e.Get("args") : json::array();
    if (!args.is_array()) e.Wrong("args", "a list of numbers, flags or texts");
    for (const json& a : args) {
      // The library counts null among the primitive values, so it needs a test of its own.
      if (!a.is_primitive() || a.is_null()) e.Wrong("args", "a list of numbers, flags or texts");
      ev.args.push_back(ArgText(a));
    }
    c.events.push_back(std::move(ev));
  }
  // Unlike keys, events may be listed in any order. The sort is stable so that events at the same
  // time stay in the order in which the file lists them.
  std::stable_sort(c.events.begin(), c.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return c;
}

// Returns an empty list when the field is absent. Repeats are refused because a name is later
// looked up to find its index, and a second copy could not be told from the first.
std::vector<std::string> ParseNames(const Fields& f, const char* name) {
  std::vector<std::string> out;
  if (!f.Has(name)) return out;
  const json& v = f.Get(name);
  if (!v.is_array()) f.Wrong(name, "a list of names");
  for (const json& n : v) {
    if (!n.is_string() || n.get<std::string>().empty()) f.Wrong(name, "a list of names");
    if (std::find(out.begin(), out.end(), n.get<std::string>()) != out.end())
      f.Wrong(name, ("names that appear once (\"" + n.get<std::string>() + "\" twice)").c_str());
    out.push_back(n.get<std::string>());
  }
  return out;
}

// Replaces names by indices into the controller's own lists, so the order of steps is fixed:
// triggers and flags first, then states, and only then the entry and the transitions that refer to
// them. `lib` must already hold its clips.
AnimController ParseController(const std::string& name, const json& j, const std::string& file,
                               const AnimLibrary& lib) {
  const std::string where = "controller \"" + name + "\"";
  Fields f(j, file, where);
  AnimController c;
  c.name = name;
  c.triggers = ParseNames(f, "triggers");
  const json flags = f.Has("flags") ? f.Get("flags") : json::object();
  if (!flags.is_object()) f.Wrong("flags", "an object of flag names and their starting values");
  for (const auto& [flag, v] : flags.items()) {
    if (!v.is_boolean()) f.Wrong("flags", ("true or false for \"" + flag + "\"").c_str());
    // Triggers are already loaded at this point, so this keeps the names of flags and triggers
    // apart.
    if (c.Trigger(flag) >= 0) f.Wrong("flags", ("a name no trigger has (\"" + flag + "\")").c_str());
    c.flags.push_back(flag);
    // Runs parallel to `flags`: the starting value at an index belongs to the flag at the same
    // index, so the two must grow together.
    c.flagDefaults.push_back(v.get<bool>());
  }
  const json& states = f.Get("states");
  if (!states.is_object() || states.empty()) f.Wrong("states", "an object of states by name");
  for (const auto& [state, v] : states.items()) {
    Fields s(v, file, where + ": state \"" + state + "\"");
    if (state == "any") Fail(file, where, "no state may be called \"any\" (transitions use it for every state)");
    // -1 marks a state without a clip, which is allowed. A clip that is named but not found is an
    // error, so it can't pass for such a state.
    AnimState st{state, -1};
    if (s.Has("clip")) {
      st.clip = lib.Clip(s.Str("clip"));
      if (st.clip < 0) s.Wrong("clip", ("a clip of the file (there is no \"" + s.Str("clip") + "\")").c_str());
    }
    c.states.push_back(st);
  }
  // Looked up after all states are in, so the entry may be any of them, whatever its place in the
  // object.
  c.entry = c.State(f.Str("entry"));
  if (c.entry < 0) f.Wrong("entry", "one of the controller's states");
  const json transitions = f.Has("transitions") ? f.Get("transitions") : json::array();
  if (!transitions.is_array()) f.Wrong("transitions", "a list of transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    Fields t(transitions[i], file, where + ": transition " + std::to_string(i));
    AnimTransition tr;
    const std::string from = t.Str("from");
    // -1 stands for any state, but a negative result is also how a failed lookup shows. That is
    // why the check below tests the word itself again.
    tr.from = from == "any" ? -1 : c.State(from);
    if (from != "any" && tr.from < 0) t.Wrong("from", "one of the controller's states, or \"any\"");
    tr.to = c.State(t.Str("to"));
    if (tr.to < 0) t.Wrong("to", "one of the controller's states");
    if (t.Has("trigger")) {
      tr.trigger = c.Trigger(t.Str("trigger"));
      if (tr.trigger < 0) t.Wrong("trigger", "one of the controller's triggers");
    }
    const json want = t.Has("flags") ? t.Get("flags") : json::object();
    if (!want.is_object()) t.Wrong("flags", "an object of flag names and the values wanted");
    for (const auto& [flag, v] : want.items()) {
      const int k = c.Flag(flag);
      if (k < 0 || !v.is_boolean())
        t.Wrong("flags", ("true or false for one of the controller's flags (not \"" + flag + "\")").c_str());
      // Stores the flag's index with the value the transition wants, so a transition can ask for a
      // flag to be false as well as true.
      tr.flags.emplace_back(k, v.get<bool>());
    }
    // A missing atEnd means false. The check below applies only to a named source state; from
    // "any" it is let through, although some states may have no clip.
    tr.atEnd = t.Has("atEnd") && t.Bool("atEnd");
    if (tr.atEnd && tr.from >= 0 && c.states[static_cast<size_t>(tr.from)].clip < 0)
      t.Wrong("atEnd", "a state with a clip (a state without one never ends)");
    // A transition with none of the three would have no condition to wait for.
    if (tr.trigger < 0 && tr.flags.empty() && !tr.atEnd)
      Fail(file, where + ": transition " + std::to_string(i), "needs a trigger, a flag or atEnd");
    c.transitions.push_back(std::move(tr));
  }
  return c;
}

// Adds one layout file's nodes, bindings and row templates to the merged layout, noting the file of each.
void MergeLayout(Content& c, nlohmann::ordered_json part, const std::string& file) {
  // `part` is taken by value because its nodes are moved out into the merged layout; callers hand
  // over a tree they no longer need.
  if (!part.is_object()) Fail(file, "", "expected an object");
  for (const auto& [key, v] : part.items())
    if (key != "world" && key != "ui" && key != "bindings" && key != "templates" && key.rfind('_', 0) != 0)
      Fail(file, "\"" + key + "\"",
           "not a part of a layout file (world, ui, bindings and templates; the camera and the sorting layers are in "
           "layout.json; notes start with _)");
  for (auto [list, files] : {std::pair{"world", &c.layoutFiles.world}, std::pair{"ui", &c.layoutFiles.ui}}) {
    if (!part.contains(list)) continue;
    nlohmann::ordered_json& nodes = part[list];
    if (!nodes.is_array()) Fail(file, std::string("\"") + list + "\"", "expected a list of nodes");
    for (auto& n : nodes) {
      c.layout[list].push_back(std::move(n));
      // The file list grows in step with the node list, so the node at index n came from the file
      // at index n. Adding or removing nodes elsewhere must keep the two aligned.
      files->push_back(file);
    }
  }
  // Bindings and row templates are named once across all files.
  for (const auto& [map, entry, twice, files] :
       {std::tuple{"bindings", "binding", "bound twice", &c.layoutFiles.bindings},
        std::tuple{"templates", "template", "defined twice", &c.layoutFiles.templates}}) {
    if (!part.contains(map)) continue;
    nlohmann::ordered_json& named = part[map];
    if (!named.is_object()) Fail(file, std::string("\"") + map + "\"", "expected an object");
    for (auto& [k, v] : named.items()) {
      // A repeat is refused rather than overwritten, as the result would otherwise depend on the
      // order of the files. The map also supplies the name of the file that had it first.
      if (files->count(k))
        Fail(file, std::string(entry) + " \"" + k + "\"", twice + (" (also in " + files->at(k) + ")"));
      c.layout[map][k] = std::move(v);
      (*files)[k] = file;
    }
  }
}

// layout.json holds the sorting layers and the camera; the screens of each feature live in their own file under
// layout/, appended in file-name order.
void LoadLayout(Content& c) {
  namespace fs = std::filesystem;
  // Set before anything is read, since this path is both the file to open and the name used in
  // messages about it.
  c.layoutFiles.main = c.dir + "/layout.json";
  nlohmann::ordered_json main = ReadFile<nlohmann::ordered_json>(c.layoutFiles.main);
  if (!main.is_object()) Fail(c.layoutFiles.main, "", "expected an object");
  c.layout = nlohmann::ordered_json::object();
  for (const char* key : {"camera", "sortingLayers"})
    if (main.contains(key)) {
      c.layout[key] = std::move(main[key]);
      // Moving the value out leaves its key behind, and MergeLayout refuses both of these keys.
      // Erasing them lets the main file pass through the same check as the others, which may not
      // set them at all.
      main.erase(key);
    }
  // Creates all four parts even when no file mentions them, so they are present in the merged
  // layout, if only empty.
  for (const char* list : {"world", "ui"}) c.layout[list] = nlohmann::ordered_json::array();
  for (const char* map : {"bindings", "templates"}) c.layout[map] = nlohmann::ordered_json::object();
  MergeLayout(c, std::move(main), c.layoutFiles.main);
  const std::string folder = c.dir + "/layout";
  std::error_code ec;
  // The folder is optional: if it is absent, the layout is what the main file holds.
  if (!fs::is_directory(folder, ec)) return;
  std::vector<std::string> files;
  // Takes only files directly in the folder, and the extension is matched by case: "shop.json" is
  // read, "shop.JSON" is not.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  // Directory iteration has no specified order. Without the sort, the order of the merged nodes
  // could differ from one machine to another.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) MergeLayout(c, ReadFile<nlohmann::ordered_json>(f), f);
}

}  // namespace

// Converts the entries in file order, then makes sure that the sounds the game asks for by name
// are all there. Further entries are allowed; a missing one is found at load instead of at the
// moment it should play.
std::vector<Sound> ParseSounds(const json& j, const std::string& file) {
  if (!j.is_array()) Fail(file, "", "expected a list of sounds");
  std::vector<Sound> out;
  for (size_t i = 0; i < j.size(); ++i) {
    Fields f(j[i], file, "entry " + std::to_string(i));
    out.push_back(
        {f.Str("name"), f.Str("clip"), f.Float("volume", kFraction), f.Float("pitch", kPitch), f.Bool("loop"), -1});
  }
  for (const std::string& name : GameSoundNames())
    if (std::none_of(out.begin(), out.end(), [&](const Sound& s) { return s.name == name; }))
      Fail(file, "", "no entry named \"" + name + "\" (the game asks for it)");
  return out;
}

// Only the colours are kept, in file order; the names must not be empty but serve the file's
// reader. Moving an entry therefore changes which colour stands at an index.
std::vector<Color> ParsePalette(const json& j, const std::string& file) {
  Fields top(j, file, "");
  const json& list = top.Get("colors");
  if (!list.is_array() || list.empty()) top.Wrong("colors", "a list of at least one colour");
  std::vector<Color> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], file, "colour " + std::to_string(i));
    if (f.Str("name").empty()) f.Wrong("name", "a name");
    try {
      out.push_back(ParseColorText(f.Str("hex")));
    } catch (const std::invalid_argument&) {
      // ParseColorText throws invalid_argument for text it can't read. Turning that into Wrong
      // adds the file and the entry to the message.
      f.Wrong("hex", "\"#RRGGBB\"");
    }
  }
  return out;
}

// Each group of addresses gets its own Fields, so a fault names both the group and the address
// within it. None of the addresses is optional.
SettingsContent ParseSettings(const json& j, const std::string& file) {
  Fields top(j, file, "");
  SettingsContent s;
  const json& names = top.Get("creditedNames");
  if (!names.is_array() || names.empty()) top.Wrong("creditedNames", "a list of at least one name");
  for (const json& n : names) {
    if (!n.is_string() || n.get<std::string>().empty()) top.Wrong("creditedNames", "a list of names");
    s.creditedNames.push_back(n.get<std::string>());
  }
  Fields links(top.Get("links"), file, "field \"links\"");
  s.privacyPolicy = Address(links, "privacyPolicy");
  s.termsOfService = Address(links, "termsOfService");
  s.discord = Address(links, "discord");
  s.patreon = Address(links, "patreon");
  s.socials = Address(links, "socials");
  Fields stores(top.Get("storePages"), file, "field \"storePages\"");
  s.storePageAndroid = Address(stores, "android");
  s.storePageIOS = Address(stores, "ios");
  return s;
}

// Parses text that is already in memory, with `file` used for messages only. Besides syntax errors
// it refuses deep nesting.
template <class Json>
Json ParseContentText(const std::string& text, const std::string& file) {
  try {
    // Returning true keeps each parsed value as it is; the callback serves only to watch the
    // depth. Its exception leaves the parser at the first event that is too deep, so the rest of
    // the text is not processed.
    return Json::parse(text, [&](int depth, typename Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) Fail(file, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return true;
    });
  } catch (const typename Json::parse_error& e) {
    Fail(file, "", std::string("bad syntax: ") + e.what());
  }
}
// The template's body lives in this source file, so other sources can link only against the types
// instantiated here. A further JSON type needs a line of its own.
template json ParseContentText<json>(const std::string&, const std::string&);
template nlohmann::ordered_json ParseContentText<nlohmann::ordered_json>(const std::string&, const std::string&);

// Builds the catalogue row by row. The shiny multiplier has to be read before the rows because it
// sets the highest income a row may have.
Catalogue ParseCatalogue(const json& j, const std::string& file) {
  Fields top(j, file, "");
  Catalogue c;
  c.shinyDinoMultiplier = top.Int("shinyDinoMultiplier", WholeRange(1, kMostShinyMultiplier));
  // The pool holds four more of each dino than an environment takes.
  c.dinoMaxNumber = top.Int("dinoMaxNumber", WholeRange(1, kMostPerEnvironment));
  c.shinyEggFaceSprite = top.Str("shinyEggFaceSprite");
  c.shinyDinoPrefab = top.Template("shinyDinoPrefab");
  c.specialDinoPrefab = top.Template("specialDinoPrefab");
  const json& rows = top.Get("dinoMaster");
  if (!rows.is_array()) top.Wrong("dinoMaster", "a list of rows");
  // The count must match exactly, neither fewer nor more.
  if (rows.size() != kCatalogueRows)
    Fail(file, "field \"dinoMaster\"",
         "expected " + std::to_string(kCatalogueRows) + " rows, found " + std::to_string(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    Fields f(rows[i], file, "row " + std::to_string(i));
    Dinosaur d;
    d.name = f.Str("name");
    d.prefab = f.Template("prefab");
    d.env = f.Env("env");
    d.dinoFace = f.Str("dinoFace");
    d.dinoShinyFace = f.Str("dinoShinyFace");
    d.money = f.Bool("money");
    // A shiny earns its row's coins times the shiny multiplier, in a dino's 32-bit income.
    const double mostRate = INT32_MAX / std::max(1, c.shinyDinoMultiplier);
    // The limit is a whole-number division, so it rounds down. With a multiplier of 1000 it is
    // 2147483: times 1000 that makes 2147483000, which fits in 32 bits, while 2147484 would give
    // 2147484000, above 2147483647.
    const double rate = f.Amount("moneyPerSec", mostRate, "the 32-bit income of its shiny", "an integer of 0 or more");
    // Amount lets fractions through, so whole numbers are checked for here: 3.0 passes and 2.5
    // does not. Together with the limit above, this makes the cast below exact.
    if (rate != std::floor(rate)) f.Wrong("moneyPerSec", "an integer of 0 or more");
    d.moneyPerSec = static_cast<int32_t>(rate);
    d.minutesUntilRecoup = f.Float("minutesUntilRecoup", kNonNegative);
    d.eggCost = f.Amount("eggCost", kMostBasePrice, "the price the egg shop asks after many purchases");
    d.cosmodons = f.Bool("cosmodons");
    d.cosmodonsCost = f.Amount("cosmodonsCost", kMostBasePrice, "the price the egg shop asks after many purchases");
    // The amount is checked as a double against the largest float before it is narrowed, so the
    // cast can't go out of range.
    d.cosmodonsPerMin = static_cast<float>(f.Amount("cosmodonsPerMin", kMostBalance, "a 32-bit income"));
    d.hoursUntilRecoup = f.Float("hoursUntilRecoup", kNonNegative);
    d.dinochron = f.Bool("dinochron");
    d.dinochronCost = f.Amount("dinochronCost", kMostBasePrice, "the price the egg shop asks after many purchases");
    d.dinochronPerMin = static_cast<float>(f.Amount("dinochronPerMin", kMostBalance, "a 32-bit income"));
    d.rewardWhenClicked = f.Float("rewardWhenClicked", kNonNegative);
    c.dinoMaster.push_back(std::move(d));
  }
  return c;
}

// Requires exactly one entry for each kind of upgrade: the loop refuses a second one, and the pass
// after it refuses a gap. The entries keep the file's order, which need not be that of the enum.
std::vector<Upgrades> ParseUpgrades(const json& j, const std::string& file) {
  Fields top(j, file, "");
  const json& list = top.Get("upgrades");
  if (!list.is_array()) top.Wrong("upgrades", "a list of upgrade records");
  std::vector<Upgrades> out;
  bool seen[kUpgradeTypes] = {};
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "entry " + std::to_string(i);
    Fields f(list[i], file, where);
    Upgrades u;
    u.name = f.Str("name");
    const auto type = UpgradeTypeFromName(f.Str("upgradeType"));
    if (!type)
      f.Wrong("upgradeType",
              "one of AutoMerger, FasterEggs, BetterEggs, FasterSpecialEggs, "
              "BetterSpecialEggs, DNAMaker, InstantTimeBonus, OfflineEarnings");
    // A reference into `seen`, so setting it below marks the kind for the entries that follow and
    // for the final pass.
    bool& kind = seen[static_cast<int>(*type)];
    if (kind) f.Wrong("upgradeType", "a kind no other entry has");
    kind = true;
    u.upgradeType = *type;
    u.instantBonusTime = f.Int("instantBonusTime", kNonNegativeInt);
    u.description = f.Str("description");
    u.dinoCoinsCost = f.Prices("dinoCoinsCost", 1);
    // Asks for at least as many DNA prices as coin prices, so an index valid for the coin list is
    // valid here too. With 3 coin prices, 3 or 4 DNA prices pass and 2 do not.
    u.DNACosts = f.Prices("DNACosts", u.dinoCoinsCost.size());
    u.upgradeSprite = f.Str("upgradeSprite");
    out.push_back(std::move(u));
  }
  for (int k = 0; k < kUpgradeTypes; ++k)
    if (!seen[k])
      Fail(file, "field \"upgrades\"", std::string("no entry of kind ") + UpgradeTypeName(static_cast<UpgradeType>(k)));
  return out;
}

AdsSettings ParseAds(const json& j, const std::string& file) {
  Fields top(j, file, "");
  AdsSettings a;
  // Reads an object that holds one text for each platform and writes both into the caller's
  // fields.
  auto pair = [&](const char* name, std::string& android, std::string& ios) {
    Fields p(top.Get(name), file, std::string("field \"") + name + "\"");
    android = p.Str("android");
    ios = p.Str("ios");
  };
  pair("gameIds", a.androidGameId, a.iOSGameId);
  a.testMode = top.Bool("testMode");
  pair("rewarded", a.rewardedAndroid, a.rewardedIOS);
  pair("interstitial", a.interstitialAndroid, a.interstitialIOS);

  Fields f(top.Get("localService"), file, "field \"localService\"");
  // A reference into the result, so what is filled in below ends up in `a` without a copy at the
  // end.
  LocalAdsSettings& s = a.service;
  s.supported = f.Bool("supported");
  s.failInit = f.Bool("failInit");
  s.failLoad = f.Bool("failLoad");
  s.failShow = f.Bool("failShow");
  s.outcome = f.Str("outcome");
  if (s.outcome != "watch" && s.outcome != "skip" && s.outcome != "unknown")
    f.Wrong("outcome", "watch, skip or unknown");
  s.initDelay = f.Float("initDelay", kAdvertWait);
  s.loadDelay = f.Float("loadDelay", kAdvertWait);
  const json& units = f.Get("units");
  if (!units.is_object() || units.empty()) f.Wrong("units", "an object of ad unit names and advert seconds");
  for (const auto& [unit, seconds] : units.items()) {
    if (!kAdvertLength.Holds(seconds))
      f.Wrong("units", ("seconds" + kAdvertLength.Text() + " for \"" + unit + "\"").c_str());
    s.units.push_back(unit);
    // `units` and `unitSeconds` run parallel: the seconds at an index belong to the unit at the
    // same index.
    s.unitSeconds.push_back(seconds.get<float>());
  }
  // The four unit names set above must all have a length in the local service's list. This has to
  // wait until the list is complete; units beyond these four are allowed.
  for (const std::string* unit : {&a.rewardedAndroid, &a.rewardedIOS, &a.interstitialAndroid, &a.interstitialIOS})
    if (std::find(s.units.begin(), s.units.end(), *unit) == s.units.end())
      f.Wrong("units", ("an entry for the ad unit \"" + *unit + "\"").c_str());
  const json& cards = f.Get("cards");
  if (!cards.is_array() || cards.empty()) f.Wrong("cards", "a list of house cards");
  for (size_t i = 0; i < cards.size(); ++i) {
    Fields c(cards[i], file, "field \"localService\": card " + std::to_string(i));
    HouseCard h{c.Str("title"), c.Str("text"), c.Str("picture"), c.Bool("silhouette")};
    try {
      h.color = ParseColorText(c.Str("color"));
    } catch (const std::invalid_argument&) {
      c.Wrong("color", "\"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    s.cards.push_back(std::move(h));
  }
  return a;
}

// Checks the rows in a single pass against those already accepted, so an error is reported at the
// later of two clashing rows. Row order is part of the data: it decides both the tiers and the
// save keys.
std::vector<Achievement> ParseAchievements(const json& j, const std::string& file) {
  Fields top(j, file, "");
  const json& list = top.Get("achievements");
  if (!list.is_array()) top.Wrong("achievements", "a list of achievement records");
  std::vector<Achievement> out;
  std::map<std::string, size_t> keys;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], file, "row " + std::to_string(i));
    Achievement a;
    a.name = f.Str("name");
    if (a.name.empty()) f.Wrong("name", "a name");
    a.tierNumber = f.Str("tierNumber");
    const auto feat = AchievementFeatFromName(f.Str("achFeat"));
    if (!feat) f.Wrong("achFeat", "the name of a feat, such as AllTimeMerge or DinoClick");
    a.achFeat = *feat;
    a.neededToComplete = f.Int("neededToComplete", WholeRange(1));
    a.achDesc = f.Str("achDesc");
    a.dnaEarned = f.Int("dnaEarned", kNonNegativeInt);
    // The tiers of a feat stand together, lowest goal first: a claim reveals the row after it.
    if (i > 0 && out.back().achFeat == a.achFeat) {
      // Equal goals are refused too: 10, 50, 200 passes, while 10, 10 stops at the second row.
      if (a.neededToComplete <= out.back().neededToComplete)
        f.Wrong("neededToComplete",
                ("a goal above the tier before it (" + std::to_string(out.back().neededToComplete) + ")").c_str());
    } else {
      // Reaching this branch means the row starts a new group, so its feat must not appear further
      // up. The row just before is already known to differ; for row 3 this looks at rows 0 and 1.
      // Writing k + 1 < i also avoids subtracting from an unsigned 0 on the first row.
      for (size_t k = 0; k + 1 < i; ++k)
        if (out[k].achFeat == a.achFeat)
          f.Wrong("achFeat", ("to follow the other tiers of " + std::string(AchievementFeatName(a.achFeat)) + " (row " +
                              std::to_string(k) + ")")
                                 .c_str());
    }
    // The save keys join the name and the index: "Merger1" at 2 and "Merger" at 12 would share theirs.
    const std::string key = a.name + std::to_string(i);
    if (const auto seen = keys.find(key); seen != keys.end())
      f.Wrong("name", ("a name whose save keys differ from those of row " + std::to_string(seen->second)).c_str());
    // Remembers the row along with the key, so that a later clash can name it.
    keys[key] = i;
    out.push_back(std::move(a));
  }
  return out;
}

// Clips are loaded before controllers, whose states look up their clip's index in `lib`. The plain
// JSON type sorts its keys, so the indices follow the names and not the file: adding a clip can
// shift the others, and an index means something only within the library it came from.
AnimLibrary ParseAnimations(const json& j, const std::string& file) {
  Fields top(j, file, "");
  AnimLibrary lib;
  lib.file = file;
  const json& clips = top.Get("clips");
  if (!clips.is_object()) top.Wrong("clips", "an object of clips by name");
  for (const auto& [name, c] : clips.items()) lib.clips.push_back(ParseClip(name, c, file));
  const json& controllers = top.Get("controllers");
  if (!controllers.is_object()) top.Wrong("controllers", "an object of controllers by name");
  for (const auto& [name, c] : controllers.items()) lib.controllers.push_back(ParseController(name, c, file, lib));
  return lib;
}

// Reads the files one after another and returns only when all have passed.
Content LoadContent(const std::string& dir) {
  Content c;
  // LoadLayout builds its paths from this field, so it has to be set before that call.
  c.dir = dir;
  auto path = [&](const char* name) { return dir + "/" + name; };
  auto read = [&](const char* name) { return ReadFile<json>(path(name)); };
  c.catalogue = ParseCatalogue(read("dinos.json"), path("dinos.json"));
  c.sounds = ParseSounds(read("sounds.json"), path("sounds.json"));
  c.palette = ParsePalette(read("palette.json"), path("palette.json"));
  c.settings = ParseSettings(read("settings.json"), path("settings.json"));
  c.upgrades = ParseUpgrades(read("upgrades.json"), path("upgrades.json"));
  c.animations = ParseAnimations(read("anim.json"), path("anim.json"));
  c.ads = ParseAds(read("ads.json"), path("ads.json"));
  c.achievements = ParseAchievements(read("achievements.json"), path("achievements.json"));
  // Read as ordered JSON, so the fields stay in the order of the file. Only the outer object is
  // checked here, not the names or values in it.
  c.tuning = ReadFile<nlohmann::ordered_json>(path("tuning.json"));
  if (!c.tuning.is_object()) Fail(path("tuning.json"), "", "expected an object of \"Class.field\": value");
  LoadLayout(c);
  return c;
}

}  // namespace qt
