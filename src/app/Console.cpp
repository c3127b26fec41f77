#include "app/Console.h"

#include <cmath>
#include <fstream>

#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Ui.h"

namespace qt {

using json = nlohmann::ordered_json;

namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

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

json PrefValueJson(const PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return std::isfinite(*f) ? json(static_cast<double>(*f)) : json(nullptr);
  return std::get<std::string>(v);
}

// As the pointer router does: a behaviour that is switched off hears no finger.
PointerHandler* HandlerOf(GameObject* o) {
  for (auto& c : o->Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled) return h;
  return nullptr;
}

}  // namespace

json DumpWorld() {
  json w = json::object();
  const auto roots = EnvRoots();
  for (size_t i = 0; i < std::size(kEnvironments); ++i) {
    json list = json::array();
    if (i < roots.size() && roots[i])
      for (GameObject* ch : roots[i]->Children()) {
        const Dino* d = ch->GetComponent<Dino>();
        if (!d || !ch->ActiveSelf()) continue;
        list.push_back({{"dinoNumber", d->dinoNumber},
                        {"dinoName", d->dinoName},
                        {"isShiny", d->isShiny},
                        {"x", ch->position.x},
                        {"y", ch->position.y}});
      }
    w[EnvironmentName(kEnvironments[i])] = list;
  }
  return w;
}

json DumpPool() {
  json p = json::object();
  GameManager* gm = GameManager::MyInstance();
  if (!gm) return p;
  for (size_t n = 0; n < gm->dinos.size(); ++n) p["dinos" + std::to_string(n)] = gm->dinos[n].size();
  p["specialDino0"] = gm->specialDino0.size();
  p["shinyDinos"] = gm->shinyDinos.size();
  return p;
}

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
  return d;
}

void Console::WriteDump(const std::string& path) const {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write the dump to " + path);
  out << Dump().dump(2) << "\n";
}

void Console::Frames(long n) {
  for (long i = 0; i < n; ++i) {
    engine_.Frame(frameTime);
    if (afterFrame) afterFrame();
    if (engine_.app.quitRequested) return;
  }
}

GameObject* Console::Select(const std::vector<std::string>& w, size_t& at) const {
  if (at >= w.size()) Bad("a selector is missing");
  const std::string kind = w[at++];
  if (kind == "object") {
    if (at >= w.size()) Bad("'object' needs a name");
    const std::string name = w[at++];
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
    if (at < w.size() && !w[at].empty() && w[at][0] == '#') k = ParseInt(w[at++].substr(1));
    GameManager* gm = GameManager::MyInstance();
    int seen = 0;
    for (const auto* list : {&gm->dinosInPool, &gm->allShinyDinos})
      for (Dino* d : *list)
        if (d->dinoNumber == number && ++seen == k) return d->gameObject;
    Bad("no dino " + std::to_string(number) + (k > 1 ? " #" + std::to_string(k) : "") + " in the world");
  }
  Bad("unknown selector '" + kind + "'");
}

Vec2 Console::ReferencePoint(const GameObject* o) const {
  Vec2 at = o->position;
  if (const auto* c = o->GetComponent<Collider2D>()) at = c->Bounds().Center();
  return engine_.camera.WorldToReference(at);
}

// A finger on the window: press on one creature, move over a few frames, release on the other where it is now.
void Console::PointerDrag(GameObject* from, GameObject* onto) {
  const Vec2 start = ReferencePoint(from);
  pointer("press", start);
  Frames(1);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    pointer("move", start + (ReferencePoint(onto) - start) * t);
    Frames(1);
  }
  pointer("release", ReferencePoint(onto));
}

void Console::Restart(bool notify) {
  // A script that closed the game first has saved already; the clock may have moved since.
  if (notify && !closed_) engine_.app.NotifyQuit();
  closed_ = false;
  game_.Stop();
  if (reopenStore) reopenStore();
  game_.Start();
  if (afterRestart) afterRestart();
}

void Console::Run(const std::string& line, int lineNumber) {
  // '#' starts a comment, except "#K" (a digit follows) in "dino N #K".
  std::string text = line;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '#' && !(i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      text.resize(i);
      break;
    }
  const std::vector<std::string> w = SplitWords(text);
  if (w.empty()) return;
  const std::string& cmd = w[0];
  auto need = [&](size_t n) {
    if (w.size() < n + 1) Bad("'" + cmd + "' needs " + std::to_string(n) + " argument(s)");
  };
  try {
    if (cmd == "advance") {
      need(1);
      const double s = ParseSeconds(w[1]);
      Frames(static_cast<long>(std::llround(s / frameTime)));
    } else if (cmd == "frames") {
      need(1);
      const int n = ParseInt(w[1]);
      if (n < 0) Bad("frames needs a count of 0 or more");
      Frames(n);
    } else if (cmd == "call") {
      need(1);
      engine_.registry.Call(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
    } else if (cmd == "press") {
      need(1);
      GameObject* o = engine_.scene->FindPath(w[1]);
      if (!o) Bad("no UI element at '" + w[1] + "'");
      auto* b = o->GetComponent<Button>();
      if (!b) Bad("'" + w[1] + "' is not a button");
      if (IsReachable(*b)) b->Click();
    } else if (cmd == "tap") {
      size_t at = 1;
      GameObject* o = Select(w, at);
      if (PointerHandler* h = HandlerOf(o)) h->OnPointerDown({o->position, {}, nullptr});
    } else if (cmd == "drag") {
      size_t at = 1;
      GameObject* o = Select(w, at);
      if (at >= w.size()) Bad("drag needs 'onto SELECTOR' or 'to X Y'");
      GameObject* target = nullptr;
      Vec2 to;
      if (w[at] == "onto") {
        ++at;
        target = Select(w, at);
        to = target->position;
      } else if (w[at] == "to" && at + 2 < w.size()) {
        to = {ParseFloat(w[at + 1]), ParseFloat(w[at + 2])};
      } else {
        Bad("drag needs 'onto SELECTOR' or 'to X Y'");
      }
      PointerHandler* h = HandlerOf(o);
      if (!h) return;
      const Vec2 from = o->position;
      // A finger presses before it drags.
      h->OnPointerDown({from, {}, nullptr});
      h->OnBeginDrag({from, {}, nullptr});
      constexpr int kSteps = 6;
      for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        h->OnDrag({from + (to - from) * t, {}, nullptr});
        Frames(1);
      }
      h->OnEndDrag({to, {}, target});
      if (target)
        if (PointerHandler* th = HandlerOf(target)) th->OnDrop({to, {}, o});
    } else if (cmd == "clock") {
      need(1);
      if (w[1][0] == '+' || w[1][0] == '-') {
        const double s = ParseSeconds(w[1].substr(1));
        engine_.clock->Advance(w[1][0] == '+' ? s : -s);
      } else {
        auto t = ParseIsoDateTime(w[1]);
        if (!t) Bad("clock needs +S, -S or \"YYYY-MM-DD HH:MM:SS\"");
        engine_.clock->SetNow(*t);
      }
    } else if (cmd == "pause") {
      engine_.app.NotifyPause(true);
    } else if (cmd == "resume") {
      engine_.app.NotifyPause(false);
    } else if (cmd == "close") {
      engine_.app.NotifyQuit();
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
      const int count = w.size() > 2 ? ParseInt(w[2]) : 1;
      engine_.registry.Call("GameManager.CheatSpawn", {std::to_string(n), std::to_string(count)});
    } else if (cmd == "store") {
      need(2);
      if (!engine_.prefs) Bad("no store is open");
      if (w[1] == "delete") {
        engine_.prefs->DeleteKey(w[2]);
      } else if (w[1] == "set") {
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
    } else if (cmd == "dump") {
      need(1);
      WriteDump(w[1]);
    } else if (cmd == "pointer") {
      need(2);
      if (!pointer) Bad("pointer needs the window (not --headless)");
      if (w[1] == "drag") {
        size_t at = 2;
        GameObject* from = Select(w, at);
        if (at >= w.size() || w[at] != "onto") Bad("pointer drag needs 'SELECTOR onto SELECTOR'");
        ++at;
        PointerDrag(from, Select(w, at));
        return;
      }
      need(3);
      if (w[1] != "press" && w[1] != "move" && w[1] != "release") Bad("pointer needs press, move, release or drag");
      pointer(w[1], {ParseFloat(w[2]), ParseFloat(w[3])});
    } else if (cmd == "screenshot") {
      need(1);
      if (!screenshot) Bad("screenshot needs the window (not --headless)");
      if (!screenshot(w[1])) Bad("could not write the screenshot " + w[1]);
    } else {
      Bad("unknown command '" + cmd + "'");
    }
  } catch (const std::exception& e) {
    throw ScriptError("line " + std::to_string(lineNumber) + ": " + e.what());
  }
}

void Console::RunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptError("cannot read the script " + path);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    Run(line, ++n);
    if (engine_.app.quitRequested) return;
  }
}

}  // namespace qt
