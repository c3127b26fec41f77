/*
 * Drives the running game from a script, one command a line, and writes its state out as JSON. Run
 * splits a line into words and branches on the first; an exception raised by a command comes back
 * as a ScriptError that carries the line number. Gestures on creatures go from selector words to
 * an object, through Reach to a pixel, and on to the pointer, so whatever would stop a player's
 * finger stops a script too. Frames steps the engine by a fixed time for waiting and dragging
 * alike. A restart the game requests waits until the command in hand has finished.
 */
#include "app/Console.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/NumberRange.h"
#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/Drag.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Backend.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

namespace qt {

using json = nlohmann::ordered_json;

namespace {

// Commands report every mistake through this; Run catches the exception and adds the line number.
// Being noreturn, it can also end a function such as SelectObject that has no value to return.
[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

// stod stops at the first character it cannot use, so "5x" parses as 5 with one character used;
// comparing that count with the length refuses it. Infinity, NaN and negative numbers are refused
// as well. The Bad inside the try is caught by the handler below and thrown again with the same
// text.
double ParseSeconds(const std::string& s) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v) || v < 0) Bad("'" + s + "' is not a number of seconds");
    return v;
  } catch (const std::invalid_argument&) {
    Bad("'" + s + "' is not a number of seconds");
  } catch (const std::out_of_range&) {
    Bad("'" + s + "' is not a number of seconds");
  }
}

// A count of 0 to `most`; `what` names it for the message.
int ParseCount(const std::string& s, int most, const std::string& what) {
  const int n = ParseInt(s);
  if (n < 0 || n > most) Bad(what + " must be from 0 to " + std::to_string(most) + ", not " + s);
  return n;
}

// A coordinate within `reach` of 0 (world units or reference pixels).
float ParseCoordinate(const std::string& s, double reach) {
  const float v = ParseFloat(s);
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(std::abs(v) <= reach))
    Bad("'" + s + "' is farther than " + std::to_string(static_cast<long>(reach)) + " from 0");
  return v;
}

// The moments the game shows and stores: 1970-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr double kLatestMoment = 253402300799.0;

// The range is checked before the cast, which would be undefined for a double too large for
// int64_t. The cast drops fractions: from second 100, moving on by 0.5 stays at 100, while moving
// back by 0.5 gives 99.5 and so 99.
void SetClock(Clock& clock, double seconds) {
  if (!(seconds >= 0 && seconds <= kLatestMoment)) Bad("the clock must stay between the years 1970 and 9999");
  clock.SetNow({static_cast<int64_t>(seconds)});
}

// The environments' root objects in the order of kEnvironments, so that index i here belongs to
// kEnvironments[i]. The list is empty while there is no game manager, and callers also check each
// entry for null.
std::vector<GameObject*> EnvRoots() {
  GameManager* gm = GameManager::MyInstance();
  if (!gm || !gm->dino_M) return {};
  std::vector<GameObject*> roots;
  for (Environment e : kEnvironments) roots.push_back(gm->dino_M->EnvironmentRoot(e));
  return roots;
}

// The whole store: the save record's keys in its order, then any other.
std::vector<std::pair<std::string, PrefValue>> SaveListing(const Prefs& p) {
  const GameManager* gm = GameManager::MyInstance();
  if (gm && gm->save_M) return gm->save_M->record.Listing(p);
  return {p.All().begin(), p.All().end()};
}

// JSON has no infinity or NaN, so such a float is written as null. Other floats are widened to
// double and show their exact stored value: 0.1f appears as 0.10000000149011612.
json PrefValueJson(const PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return std::isfinite(*f) ? json(static_cast<double>(*f)) : json(nullptr);
  return std::get<std::string>(v);
}

// The walk starts at the object itself, so an object counts as its own ancestor.
bool IsAncestor(const GameObject* a, const GameObject* o) {
  for (; o; o = o->Parent())
    if (o == a) return true;
  return false;
}

// Whether every behaviour of the object has run its scene-start step: until then it has not been on screen.
bool Awake(const GameObject* o) {
  for (const auto& c : o->Components())
    if (!c->awoken || !c->started) return false;
  return true;
}

// Where an instance stands in a list, null when it is not in it.
json IndexIn(const std::vector<Dino*>& list, const Dino* d) {
  const auto at = std::find(list.begin(), list.end(), d);
  return at == list.end() ? json(nullptr) : json(at - list.begin());
}

// Every field of the creature's record and of its merging and walking behaviours, then what the engine holds of
// it: position, facing, sorting, object layer, whether a finger reaches it, and its place in the creature lists.
json DumpCreature(const GameManager& gm, GameObject& o, Dino& d) {
  const Registry& registry = engine().registry;
  json c = registry.DumpFields(d);
  c["x"] = o.position.x;
  c["y"] = o.position.y;
  // update overwrites keys that are already there: where two behaviours share a field name, the
  // one dumped later wins.
  if (auto* merge = o.GetComponent<Merge>()) c.update(registry.DumpFields(*merge));
  if (auto* walk = o.GetComponent<DinoBehaviour>()) {
    c.update(registry.DumpFields(*walk));
    c["waypoint"] = {{"x", walk->waypoint.x}, {"y", walk->waypoint.y}};
  }
  if (const auto* sprite = o.GetComponent<SpriteRenderer>()) {
    c["flipX"] = sprite->flipX;
    c["sortingLayer"] = sprite->sortingLayer;
    c["sortingOrder"] = sprite->sortingOrder;
  }
  c["layer"] = o.layer;
  if (const auto* drag = o.GetComponent<qt::Drag>()) c["Drag"] = {{"enabled", drag->enabled}};
  c["lists"] = {{"dinosInPool", IndexIn(gm.dinosInPool, &d)},
                {"allShinyDinos", IndexIn(gm.allShinyDinos, &d)},
                {"allDinos", IndexIn(gm.allDinos, &d)}};
  return c;
}

}  // namespace

// Every environment gets a key, with an empty list when it has no creatures or no game is running.
// Children that are switched off are left out.
json DumpWorld() {
  json w = json::object();
  const GameManager* gm = GameManager::MyInstance();
  const auto roots = EnvRoots();
  for (size_t i = 0; i < std::size(kEnvironments); ++i) {
    json list = json::array();
    if (i < roots.size() && roots[i])
      for (GameObject* ch : roots[i]->Children()) {
        Dino* d = ch->GetComponent<Dino>();
        if (!d || !ch->ActiveSelf()) continue;
        // The manager cannot be null here, because EnvRoots returns no roots without one.
        list.push_back(DumpCreature(*gm, *ch, *d));
      }
    w[EnvironmentName(kEnvironments[i])] = list;
  }
  return w;
}

json DumpPool() {
  json p = json::object();
  GameManager* gm = GameManager::MyInstance();
  if (!gm) return p;
  // Each idle list in its order, every instance by its place in allDinos, as the world's creatures show theirs.
  json order = json::object();
  // Writes a list twice, as a count and as an order. If dinos3 holds the creatures at places 4 and
  // 9 of allDinos, the result is "dinos3": 2 and, under "order", "dinos3": [4, 9].
  auto add = [&](const std::string& name, const std::vector<Dino*>& list) {
    p[name] = list.size();
    // The reference is good only until the next key is added to `order`, since an ordered_json
    // object keeps its members in a vector that may move; the list is therefore filled at once.
    json& ids = order[name] = json::array();
    for (const Dino* d : list) ids.push_back(IndexIn(gm->allDinos, d));
  };
  for (size_t n = 0; n < gm->dinos.size(); ++n) add("dinos" + std::to_string(n), gm->dinos[n]);
  add("specialDino0", gm->specialDino0);
  add("shinyDinos", gm->shinyDinos);
  p["order"] = order;
  return p;
}

// Share, drawer and clipboard may each be absent; their keys are still written, with an empty list
// or text, so a reader finds the same shape every time.
json DumpPlatform(const Engine& engine, const SceneDrawer* drawer) {
  json shares = json::array();
  if (engine.share)
    for (const Share::Sent& s : engine.share->SentSoFar())
      shares.push_back({{"subject", s.request.subject},
                        {"text", s.request.text},
                        {"file", s.request.file},
                        {"savedTo", s.outcome.savedTo},
                        {"fallback", s.outcome.fallback},
                        {"textCopied", s.outcome.textCopied},
                        {"problem", s.outcome.problem}});
  json unfit = json::array();
  if (drawer)
    for (const SceneDrawer::UnfitText& u : drawer->Unfit())
      unfit.push_back({{"path", u.path}, {"text", u.text}, {"width", u.width}, {"box", u.box}});
  return {{"openedUrls", engine.app.openedUrls},
          {"vibrations", engine.app.vibrations},
          {"notifications", engine.app.notifications},
          {"shares", shares},
          {"unfitText", unfit},
          {"clipboard", engine.clipboard ? engine.clipboard->Paste() : std::string()}};
}

// The keys keep the order in which they are added, because json is the ordered variant here; two
// dumps can be compared line by line.
json Console::Dump() const {
  json d = json::object();
  // Frame time adds up 1/60 steps; microseconds are all a reader needs.
  d["time"] = std::round(engine_.time.time * 1e6) / 1e6;
  d["now"] = engine_.locale.FormatDateTime(engine_.clock->Now());
  engine_.registry.Dump(d);
  d["world"] = DumpWorld();
  d["pool"] = DumpPool();
  d["animators"] = engine_.animation.Dump();
  json prefs = json::object();
  if (engine_.prefs)
    for (const auto& [k, v] : SaveListing(*engine_.prefs)) prefs[k] = PrefValueJson(v);
  d["prefs"] = prefs;
  d["log"] = engine_.log.Lines();
  d["sounds"] = engine_.audio ? engine_.audio->Played() : std::vector<std::string>{};
  d["platform"] = DumpPlatform(engine_, drawer);
  return d;
}

void Console::WriteDump(const std::string& path) const {
  // Opening the file empties it, so an earlier dump at this path is gone even if writing the new
  // one fails.
  std::ofstream out(path);
  if (!out) throw ScriptError("cannot write the dump to " + path + ": " + std::strerror(errno));
  // Texts a script set may hold any bytes; the dump stays valid JSON.
  out << Dump().dump(2, ' ', false, json::error_handler_t::replace) << "\n";
  // Flushed by hand because the stream's destructor would swallow a write error, such as a full
  // disk.
  if (!out.flush()) throw ScriptError("cannot write the dump to " + path + ": " + std::strerror(errno));
}

// Rounded rather than cut off, since the division may land just under a whole number. With frames
// of 1/60 s, a limit of 86400 s gives 5184000 frames.
long Console::MostFrames() const { return std::lround(mostSeconds / frameTime); }

// The quit flag is read after each frame, so closing the window or quitting from within the game
// ends the run early. A requested restart does not end it: the remaining frames run first and
// ServeRestart follows.
void Console::Frames(long n) {
  for (long i = 0; i < n; ++i) {
    engine_.Frame(frameTime);
    if (!backend_.window->Pump(engine_.pointer.get(), engine_.app)) engine_.app.Quit();
    if (engine_.app.quitRequested) return;
  }
}

// The callback is moved out and the request cleared before anything runs, so a new request made
// while stopping or starting is kept for the next call instead of being wiped. `between` runs
// after the old scene has stopped and before the new one starts.
void Console::ServeRestart() {
  Application& app = engine_.app;
  if (!app.restartRequested) return;
  const std::function<void()> between = std::move(app.betweenScenes);
  app.restartRequested = false;
  app.betweenScenes = nullptr;
  closed_ = false;
  game_.Stop();
  if (between) between();
  game_.Start();
}

// Reads one selector from w beginning at `at` and leaves `at` on the first word it did not use,
// which is how the drag commands find their "onto" or "to". It returns an object or throws, never
// null.
GameObject* Console::SelectObject(const std::vector<std::string>& w, size_t& at) const {
  if (at >= w.size()) Bad("a selector is missing");
  const std::string kind = w[at++];
  if (kind == "object") {
    if (at >= w.size()) Bad("'object' needs a name");
    const std::string name = w[at++];
    // Active creatures are searched by name before the scene's paths, so a creature wins over
    // another object that answers to the same name.
    for (GameObject* root : EnvRoots())
      if (root)
        for (GameObject* ch : root->Children())
          if (ch->name == name && ch->ActiveSelf()) return ch;
    if (GameObject* o = engine_.scene->FindPath(name)) return o;
    Bad("no object named '" + name + "'");
  }
  if (kind == "egg") {
    if (at >= w.size() || (w[at] != "special" && w[at] != "shiny")) Bad("'egg' needs 'special' or 'shiny'");
    const int number = w[at++] == "special" ? kSpecialEggNumber : kShinyEggNumber;
    GameManager* gm = GameManager::MyInstance();
    for (const auto* list : {&gm->dinosInPool, &gm->allShinyDinos})
      for (Dino* d : *list)
        if (d->dinoNumber == number) return d->gameObject;
    Bad(std::string("no ") + (number == kSpecialEggNumber ? "special" : "shiny") + " egg in the world");
  }
  if (kind == "dino") {
    if (at >= w.size()) Bad("'dino' needs a number");
    const int number = ParseInt(w[at++]);
    int k = 1;
    // The "#K" word is optional and taken only if it starts with '#'; otherwise it stays for the
    // caller. In "dino 4 #2 onto dino 4" the first selector means the second creature numbered 4
    // and the other one the first.
    if (at < w.size() && !w[at].empty() && w[at][0] == '#') {
      k = ParseInt(w[at].substr(1));
      if (k < 1) Bad("'" + w[at] + "': the K of 'dino N #K' counts from 1");
      ++at;
    }
    GameManager* gm = GameManager::MyInstance();
    // The count runs on from one list into the next: with a single match in dinosInPool, #2 is the
    // first match in allShinyDinos.
    int seen = 0;
    for (const auto* list : {&gm->dinosInPool, &gm->allShinyDinos})
      for (Dino* d : *list)
        if (d->dinoNumber == number && ++seen == k) return d->gameObject;
    Bad("no dino " + std::to_string(number) + (k > 1 ? " #" + std::to_string(k) : "") + " in the world");
  }
  Bad("unknown selector '" + kind + "'");
}

// Keeps the words the selector used along with the object, so that Reach can name the target in
// its messages as the script wrote it.
Console::Selected Console::Select(const std::vector<std::string>& w, size_t& at) const {
  const size_t first = at;
  GameObject* o = SelectObject(w, at);
  std::string text;
  for (size_t i = first; i < at; ++i) text += (i > first ? " " : "") + w[i];
  return {o, text};
}

// Pointer commands go through here so that a run without a renderer gets a message instead of a
// null dereference.
PointerRouter& Console::Pointer() const {
  if (!engine_.pointer) Bad("there is no pointer without a renderer");
  return *engine_.pointer;
}

// Finds a pixel where a finger would touch the object, or throws the reason there is none.
// `ignore` is an object to overlook in that search; Drag passes the creature being carried, which
// would otherwise lie over its own target.
Vec2 Console::Reach(const Selected& s, const GameObject* ignore) const {
  const GameObject* o = s.object;
  const std::string what = "'" + s.text + "'";
  if (!o->ActiveInHierarchy()) {
    // An inactive object may only belong to an environment that is not shown; looking for a
    // switched-off root above it gives the script's author that more useful answer.
    const auto roots = EnvRoots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] && !roots[i]->ActiveSelf() && IsAncestor(roots[i], o))
        Bad(what + " is in " + EnvironmentName(kEnvironments[i]) + ", which is not on screen");
    Bad(what + " is not active");
  }
  const auto* c = o->GetComponent<Collider2D>();
  if (!c || !c->enabled) Bad(what + " has no collider a finger can touch");
  if (!c->inWorld || !Awake(o)) Bad(what + " is not awake yet (it has not been on screen for a frame)");
  // Without a pixel, the result tells what was in the way; the checks below go from a named
  // obstacle to the general case, and the last one is reached only when nothing more precise
  // applies.
  const PointerReach r = Pointer().Reach(c->Bounds(), o, ignore);
  if (r.pixel) return *r.pixel;
  if (r.blocker) Bad(what + " is behind " + r.blocker->Path() + ", which takes the finger first");
  if (r.cover) Bad(what + " is under " + r.cover->name + " wherever a finger touches it");
  if (!r.onScreen) Bad(what + " is off screen");
  Bad("a finger on " + what + " touches nothing");
}

// Reach comes first, so a tap that cannot land throws before the finger goes down. No frame passes
// between press and release.
void Console::Tap(const Selected& s) {
  const Vec2 at = Reach(s);
  Pointer().Press(at);
  Pointer().Release(at);
}

// Frames run during the drag, so the game moves on meanwhile. `to` is a pixel and is used only
// when `onto` is null.
void Console::Drag(const Selected& from, const Selected* onto, Vec2 to) {
  const Vec2 start = Reach(from);
  // Worked out anew at every step, because the target creature may walk while frames pass.
  auto target = [&] { return onto ? Reach(*onto, from.object) : to; };
  // Called for its exception alone: a target out of reach is reported before the press picks
  // anything up.
  target();
  Pointer().Press(start);
  Frames(1);
  // A finger lifts what it drags, even onto a neighbour closer than the drag threshold.
  const Vec2 lift{0, -2 * Pointer().dragThreshold};
  Pointer().Move(start + lift);
  Frames(1);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // With start (100,200), a threshold of 10 and a target at (180,260), the lift is (0,-20) and
    // the path begins at (100,180). Step 4 is halfway, at (140,220), and step 8 lands on the
    // target. A target that moves bends the path but is still met at the end.
    Pointer().Move(start + lift + (target() - start - lift) * t);
    Frames(1);
  }
  // A frame has passed since the last move, so the target is looked up once more before letting
  // go.
  Pointer().Release(target());
}

// With `notify` the game is told it is quitting before the scene stops; without it the scene just
// ends, as if the process had been killed. The store is reopened between Stop and Start, so the
// new scene begins with what the reopened store holds.
void Console::Restart(bool notify) {
  // A script that closed the game first has saved already; the clock may have moved since.
  if (notify && !closed_) engine_.app.NotifyQuit();
  closed_ = false;
  game_.Stop();
  if (reopenStore) reopenStore();
  game_.Start();
}

void Console::Run(const std::string& line, int lineNumber) {
  // Builds the error and leaves the throwing to the handlers, which serve both the splitting of
  // the line and the command itself.
  const auto fault = [&](const std::exception& e) {
    return ScriptError("line " + std::to_string(lineNumber) + ": " + e.what());
  };
  std::vector<std::string> w;
  try {
    w = SplitWords(line, true);
  } catch (const std::invalid_argument& e) {
    throw fault(e);
  }
  // A line without words does nothing, and this check is what makes w[0] below valid.
  if (w.empty()) return;
  const std::string& cmd = w[0];
  // The command is a word too, so need(2) asks for at least three words. Surplus words are not
  // counted here.
  auto need = [&](size_t n) {
    if (w.size() < n + 1) Bad("'" + cmd + "' needs " + std::to_string(n) + " argument(s)");
  };
  try {
    if (cmd == "advance") {
      need(1);
      const double s = ParseSeconds(w[1]);
      if (s > mostSeconds)
        Bad("advance runs at most " + std::to_string(static_cast<long>(mostSeconds)) +
            " seconds a line (split a longer run), not " + w[1]);
      // Rounded to the nearest frame: at 60 frames a second, 0.5 s runs 30 frames, 0.01 s runs one
      // and 0.005 s runs none.
      Frames(std::lround(s / frameTime));
    } else if (cmd == "frames") {
      need(1);
      Frames(ParseCount(w[1], static_cast<int>(MostFrames()), "frames (at most a game day a line)"));
    } else if (cmd == "call") {
      need(1);
      // As a button or an animation event would, one player action.
      PrefsAction action(engine_.prefs);
      engine_.registry.Call(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
    } else if (cmd == "press") {
      need(1);
      GameObject* o = engine_.scene->FindPath(w[1]);
      if (!o) Bad("no UI element at '" + w[1] + "'");
      auto* b = o->GetComponent<Button>();
      if (!b) Bad("'" + w[1] + "' is not a button");
      PrefsAction action(engine_.prefs);
      // A missing button is an error, but one that is there and cannot be reached is not: the
      // press simply has no effect.
      if (IsReachable(*b)) b->Click();
    } else if (cmd == "tap") {
      size_t at = 1;
      Tap(Select(w, at));
    } else if (cmd == "drag") {
      size_t at = 1;
      const Selected from = Select(w, at);
      if (at < w.size() && w[at] == "onto") {
        ++at;
        const Selected onto = Select(w, at);
        Drag(from, &onto, {});
      } else if (at < w.size() && w[at] == "to" && at + 2 < w.size()) {
        const Vec2 world{ParseCoordinate(w[at + 1], kWorldReach), ParseCoordinate(w[at + 2], kWorldReach)};
        // The world point becomes a pixel once, before the drag begins, and then stays fixed,
        // unlike a creature given with "onto".
        const Vec2 to = Pointer().View().ToPixel(world, engine_.camera);
        if (!Pointer().View().OnSurface(to)) Bad("'" + w[at + 1] + " " + w[at + 2] + "' is off screen");
        Drag(from, nullptr, to);
      } else {
        Bad("drag needs 'onto SELECTOR' or 'to X Y'");
      }
    } else if (cmd == "clock") {
      need(1);
      const double now = static_cast<double>(engine_.clock->Now().seconds);
      // A leading sign means a step from the game clock's present time. ParseSeconds gets the text
      // after the sign and refuses negative numbers, so "+-5" is an error.
      if (w[1][0] == '+' || w[1][0] == '-') {
        const double s = ParseSeconds(w[1].substr(1));
        SetClock(*engine_.clock, w[1][0] == '+' ? now + s : now - s);
      } else {
        auto t = ParseIsoDateTime(w[1]);
        if (!t) Bad("clock needs +S, -S or \"YYYY-MM-DD HH:MM:SS\"");
        SetClock(*engine_.clock, static_cast<double>(t->seconds));
      }
    } else if (cmd == "pause") {
      engine_.app.NotifyPause(true);
    } else if (cmd == "resume") {
      engine_.app.NotifyPause(false);
    } else if (cmd == "close") {
      engine_.app.NotifyQuit();
      // Remembered so that a following "restart" does not send the quit notice a second time.
      closed_ = true;
    } else if (cmd == "restart") {
      Restart(true);
    } else if (cmd == "reload") {
      Restart(false);
    } else if (cmd == "set") {
      need(2);
      engine_.registry.Set(w[1], w[2]);
    } else if (cmd == "spawn") {
      need(1);
      const int n = ParseInt(w[1]);
      // No count past the whole pool can be placed; up to it, the cheat places what the dino's pool has.
      const GameManager* gm = GameManager::MyInstance();
      // Without a game manager the limit is 0, so a COUNT above 0 is refused.
      const int pool = gm ? static_cast<int>(gm->allDinos.size()) : 0;
      const int count =
          w.size() > 2 ? ParseCount(w[2], pool, "spawn's COUNT (the whole pool holds " + std::to_string(pool) + ")")
                       : 1;
      PrefsAction action(engine_.prefs);
      engine_.registry.Call("GameManager.CheatSpawn", {std::to_string(n), std::to_string(count)});
    } else if (cmd == "store") {
      need(2);
      if (!engine_.prefs) Bad("no store is open");
      if (w[1] == "delete") {
        engine_.prefs->DeleteKey(w[2]);
      } else if (w[1] == "set") {
        // Checked again because "delete" needs only a key, while "set" needs key, type and value:
        // in "store set K int 5" the value is w[4].
        need(4);
        if (w[3] == "int")
          engine_.prefs->SetInt(w[2], ParseInt(w[4]));
        else if (w[3] == "float")
          engine_.prefs->SetFloat(w[2], ParseFloat(w[4]));
        else if (w[3] == "string")
          engine_.prefs->SetString(w[2], w[4]);
        else
          Bad("store set needs int, float or string");
      } else {
        Bad("store needs 'set' or 'delete'");
      }
    } else if (cmd == "clipboard") {
      // The rest of the line, as a player would copy it.
      need(1);
      std::string copied = w[1];
      for (size_t k = 2; k < w.size(); ++k) copied += " " + w[k];
      if (!engine_.clipboard) Bad("there is no clipboard");
      // Copy answers with the reason it failed, or with an empty text when it worked.
      if (const std::string why = engine_.clipboard->Copy(copied); !why.empty()) Bad("clipboard: " + why);
    } else if (cmd == "dump") {
      need(1);
      WriteDump(w[1]);
    } else if (cmd == "pointer") {
      need(2);
      if (w[1] == "drag") {
        size_t at = 2;
        const Selected from = Select(w, at);
        if (at >= w.size() || w[at] != "onto") Bad("pointer drag needs 'SELECTOR onto SELECTOR'");
        ++at;
        const Selected onto = Select(w, at);
        Drag(from, &onto, {});
        return;
      }
      // Press, move and release are separate commands, so the finger stays down from one line to
      // the next and a script can let frames pass in between.
      need(3);
      // Reference pixels of the portrait layout, mapped onto the surface as it is now.
      const Vec2 at = Pointer().View().FromReference(
          {ParseCoordinate(w[2], kReferenceReach), ParseCoordinate(w[3], kReferenceReach)});
      if (w[1] == "press")
        Pointer().Press(at);
      else if (w[1] == "move")
        Pointer().Move(at);
      else if (w[1] == "release")
        Pointer().Release(at);
      else
        Bad("pointer needs press, move, release or drag");
    } else if (cmd == "key") {
      need(1);
      if (w[1] == "escape")
        Pointer().Back();
      else if (w[1] == "f11")
        backend_.window->ToggleFullscreen();
      else
        Bad("key needs escape or f11");
    } else if (cmd == "screenshot") {
      need(1);
      if (const std::string why = backend_.capture->Capture(w[1]); !why.empty())
        Bad("no screenshot " + w[1] + ": " + why);
    } else {
      Bad("unknown command '" + cmd + "'");
    }
  } catch (const std::exception& e) {
    throw fault(e);
  }
  // Reached only after a command that did not throw. The scene is replaced here, when no object
  // the command selected is still in use.
  ServeRestart();
}

// Runs the lines in order until the end, a quit, or the first faulty line, whose ScriptError
// leaves this function and ends the script.
void Console::RunFile(const std::string& path) {
  std::error_code ec;
  // Checked apart from opening, because on some platforms a directory opens as a stream and fails
  // only when read. The error_code overload reports a bad path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) throw ScriptError("the script " + path + " is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("cannot read the script " + path + ": " + std::strerror(errno));
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Scripts written on Windows: a byte-order mark first, CR LF line ends.
    if (n == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // The file is opened in binary mode, so the carriage return is still there on every platform
    // and has to be removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are counted too, so the number in a message matches the one an editor shows.
    Run(line, ++n);
    if (engine_.app.quitRequested) return;
  }
  // getline stops both at the end of the file and on a read error; bad() tells them apart, so a
  // script cut short by a failing disk does not pass as finished.
  if (in.bad()) throw ScriptError("cannot read the script " + path + ": " + std::strerror(errno));
}

}  // namespace qt
