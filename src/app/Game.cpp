#include "app/Game.h"

#include <algorithm>
#include <functional>

#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/AudioManager.h"
#include "extras/Painter.h"
#include "extras/SettingsManager.h"
#include "extras/TutorialManager.h"
#include "persistence/SaveManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "shops/ShopManager.h"

namespace qt {

using json = nlohmann::ordered_json;

namespace {

const char* kLayout = "layout.json";

[[noreturn]] void LayoutFail(const std::string& where, const std::string& what) {
  throw ContentError(std::string(kLayout) + ": " + where + ": " + what);
}

Color ParseColor(const json& j, const std::string& where) {
  try {
    if (j.is_string()) return ParseColorText(j.get<std::string>());
  } catch (const std::invalid_argument&) {}
  LayoutFail(where, "colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
}

Align ParseAlign(const json& j) {
  const std::string a = j.is_string() ? j.get<std::string>() : "center";
  return a == "left" ? Align::Left : a == "right" ? Align::Right : Align::Center;
}

FillMethod ParseFill(const json& j) {
  const std::string a = j.is_string() ? j.get<std::string>() : "none";
  return a == "horizontal" ? FillMethod::Horizontal
         : a == "vertical" ? FillMethod::Vertical
         : a == "radial"   ? FillMethod::Radial
                           : FillMethod::None;
}

// "animator": the name of a controller of anim.json, played on the node.
void AttachAnimator(GameObject& o, const json& n, const std::string& at) {
  if (!n.contains("animator")) return;
  const json& a = n["animator"];
  const AnimLibrary* lib = engine().animation.library;
  if (!a.is_string()) LayoutFail(at, "\"animator\" must name a controller of anim.json");
  if (!lib || !lib->Controller(a.get<std::string>()))
    LayoutFail(at, "\"animator\": anim.json has no controller \"" + a.get<std::string>() + "\"");
  engine().animation.Attach(o, a.get<std::string>());
}

void BuildUiNode(Scene& s, const json& n, GameObject* parent, const std::string& where) {
  if (!n.is_object() || !n.contains("name") || !n["name"].is_string()) LayoutFail(where, "node needs a \"name\"");
  GameObject* o = s.Create(n["name"].get<std::string>(), parent, n.value("active", true));
  const std::string at = where + "/" + o->name;
  const json r = n.value("rect", json::array({0, 0, 0, 0}));
  if (!r.is_array() || r.size() != 4) LayoutFail(at, "\"rect\" must be [x, y, w, h]");
  o->AddComponent<UIRect>(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
  if (n.contains("panel")) {
    auto* p = o->AddComponent<Panel>();
    p->Show(n["panel"].value("open", true));
    p->alpha = n["panel"].value("alpha", p->alpha);
  }
  if (n.contains("image")) {
    const json& im = n["image"];
    auto* i = o->AddComponent<Image>();
    i->sprite = im.value("sprite", "");
    if (im.contains("color")) i->color = ParseColor(im["color"], at);
    i->fillAmount = im.value("fill", 1.f);
    i->fillMethod = ParseFill(im.value("fillMethod", json("none")));
    i->sliced = im.value("sliced", false);
    i->preserveAspect = im.value("preserveAspect", !i->sliced);
  }
  if (n.contains("text")) {
    const json& t = n["text"];
    auto* x = o->AddComponent<Text>();
    x->text = t.value("text", "");
    x->fontSize = t.value("size", 40);
    if (t.contains("color")) x->color = ParseColor(t["color"], at);
    x->align = ParseAlign(t.value("align", json("center")));
    x->bold = t.value("bold", false);
    x->outline = t.value("outline", true);
  }
  if (n.contains("button")) {
    auto* b = o->AddComponent<Button>();
    b->interactable = n["button"].value("interactable", true);
    for (const auto& call : n["button"].value("onClick", json::array())) {
      const std::vector<std::string> words = SplitWords(call.get<std::string>());
      if (words.empty()) LayoutFail(at, "empty onClick call");
      b->AddListener(
          [words] { engine().registry.Call(words[0], std::vector<std::string>(words.begin() + 1, words.end())); });
    }
  }
  AttachAnimator(*o, n, at);
  for (const auto& ch : n.value("children", json::array())) BuildUiNode(s, ch, o, at);
}

void BuildWorldNode(Scene& s, const SortingLayers& layers, const json& n, GameObject* parent,
                    const std::string& where) {
  if (!n.is_object() || !n.contains("name") || !n["name"].is_string()) LayoutFail(where, "node needs a \"name\"");
  GameObject* o = s.Create(n["name"].get<std::string>(), parent, n.value("active", true));
  const std::string at = where + "/" + o->name;
  if (n.contains("position")) o->position = {n["position"][0].get<float>(), n["position"][1].get<float>()};
  if (n.contains("sprite")) {
    const json& sp = n["sprite"];
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sp.value("sprite", "");
    r->sortingLayer = sp.value("layer", "Default");
    if (!layers.Has(r->sortingLayer))
      LayoutFail(at, "sprite layer \"" + r->sortingLayer + "\" is not in \"sortingLayers\"");
    r->sortingOrder = sp.value("order", 0);
    r->size = sp.value("size", 1.f);
    if (sp.contains("color")) r->color = ParseColor(sp["color"], at);
  }
  if (n.contains("collider")) {
    const json& cj = n["collider"];
    auto* c = o->AddComponent<Collider2D>();
    const json size = cj.value("size", json::array({1, 1}));
    const json offset = cj.value("offset", json::array({0, 0}));
    if (!size.is_array() || size.size() != 2 || !offset.is_array() || offset.size() != 2)
      LayoutFail(at, "\"collider\" needs \"size\": [w, h] and \"offset\": [x, y]");
    c->size = {size[0].get<float>(), size[1].get<float>()};
    c->offset = {offset[0].get<float>(), offset[1].get<float>()};
    c->isTrigger = cj.value("trigger", false);
    c->enabled = cj.value("enabled", true);
  }
  AttachAnimator(*o, n, at);
  for (const auto& ch : n.value("children", json::array())) BuildWorldNode(s, layers, ch, o, at);
}

// Resolves layout paths into the reference fields named by bindings.
class WireVisitor : public Reflector {
 public:
  WireVisitor(Scene& s, std::string field, const json& target, std::string binding)
      : s_(s), field_(std::move(field)), target_(target), binding_(std::move(binding)) {}
  bool found = false;
  void Field(const char* n, int&) override { NotRef(n); }
  void Field(const char* n, float&) override { NotRef(n); }
  void Field(const char* n, bool&) override { NotRef(n); }
  void Field(const char* n, std::string&) override { NotRef(n); }
  void Field(const char* n, std::vector<int>&) override { NotRef(n); }
  void Field(const char* n, std::vector<float>&) override { NotRef(n); }
  void Field(const char* n, std::vector<std::string>&) override { NotRef(n); }
  void Reference(const char* n, void** slot, RefKind kind) override {
    if (field_ != n || found) return;
    if (!target_.is_string()) Fail("expected a path");
    *slot = Resolve(target_.get<std::string>(), kind);
    found = true;
  }
  void ReferenceList(const char* n, std::vector<void*>& list, RefKind kind) override {
    if (field_ != n || found) return;
    if (!target_.is_array()) Fail("expected a list of paths");
    list.clear();
    for (const auto& p : target_) list.push_back(Resolve(p.get<std::string>(), kind));
    found = true;
  }
  void Operation(const char*, int, OpFn) override {}

 private:
  void NotRef(const char* n) {
    if (field_ == n) Fail("field is not a reference");
  }
  [[noreturn]] void Fail(const std::string& what) { LayoutFail("binding \"" + binding_ + "\"", what); }
  void* Resolve(const std::string& path, RefKind kind) {
    GameObject* o = s_.FindPath(path);
    if (!o) Fail("no object at \"" + path + "\"");
    void* c = nullptr;
    switch (kind) {
      case RefKind::Object: return o;
      case RefKind::Text: c = o->GetComponent<Text>(); break;
      case RefKind::Image: c = o->GetComponent<Image>(); break;
      case RefKind::Panel: c = o->GetComponent<Panel>(); break;
      case RefKind::Button: c = o->GetComponent<Button>(); break;
      default: Fail("this kind of reference cannot be bound");
    }
    if (!c) Fail("\"" + path + "\" has no component of the field's kind");
    return c;
  }
  Scene& s_;
  std::string field_;
  const json& target_;
  std::string binding_;
};

std::string JsonToArg(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + JsonToArg(v[i]);
    return s + "]";
  }
  return v.dump();
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += ch;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

void Game::BuildManagers(Scene& s) {
  GameObject* root = s.Create("Managers");
  auto make = [&](auto* tag, const char* name) {
    using T = std::remove_pointer_t<decltype(tag)>;
    T* c = s.Create(name, root)->template AddComponent<T>();
    engine_.registry.Add(c);
    return c;
  };
  GameManager* gm = make(static_cast<GameManager*>(nullptr), "GameManager");
  gm->dino_M = make(static_cast<DinoManager*>(nullptr), "DinoManager");
  gm->shop_M = make(static_cast<ShopManager*>(nullptr), "ShopManager");
  gm->ad_M = make(static_cast<AdManager*>(nullptr), "AdManager");
  gm->ui = make(static_cast<UIManager*>(nullptr), "UIManager");
  gm->tutorial_M = make(static_cast<TutorialManager*>(nullptr), "TutorialManager");
  gm->settings = make(static_cast<SettingsManager*>(nullptr), "SettingsManager");
  gm->painter = make(static_cast<Painter*>(nullptr), "Painter");
  gm->ach_M = make(static_cast<AchievementManager*>(nullptr), "AchievementManager");
  AudioManager* audio = make(static_cast<AudioManager*>(nullptr), "AudioManager");
  // SaveManager drives the creation phase, so it comes last: every other manager exists by then.
  gm->save_M = make(static_cast<SaveManager*>(nullptr), "SaveManager");
  hub_ = gm;

  const Catalogue& cat = content_.catalogue;
  DinoManager* dm = gm->dino_M;
  dm->gameManager = gm;
  dm->dinoMaster = cat.dinoMaster;
  dm->shinyDinoMultiplier = cat.shinyDinoMultiplier;
  dm->dinoMaxNumber = cat.dinoMaxNumber;
  dm->shinyEggFaceSprite = cat.shinyEggFaceSprite;
  dm->specialDinoPrefab = cat.specialDinoPrefab;
  dm->shinyDinoPrefab = cat.shinyDinoPrefab;
  audio->sounds = content_.sounds;
  gm->shop_M->upgradesMaster = content_.upgrades;
}

void Game::BuildLayout(Scene& s) {
  const json& l = content_.layout;
  // A node with "parent" goes under an object built earlier ("Canvas", "Environments/Zoo").
  auto parentOf = [&](const json& n, const char* list) -> GameObject* {
    if (!n.is_object() || !n.contains("parent")) return nullptr;
    GameObject* p = s.FindPath(n["parent"].get<std::string>());
    if (!p) LayoutFail(list, "no parent object at \"" + n["parent"].get<std::string>() + "\"");
    return p;
  };
  const json names = l.value("sortingLayers", json());
  if (!names.is_array() || names.empty() ||
      !std::all_of(names.begin(), names.end(), [](const json& n) { return n.is_string(); }))
    LayoutFail("sortingLayers", "expected the list of sorting layer names, back to front");
  engine_.sortingLayers.Set(names.get<std::vector<std::string>>());
  for (const auto& n : l.value("world", json::array()))
    BuildWorldNode(s, engine_.sortingLayers, n, parentOf(n, "world"), "world");
  for (const auto& n : l.value("ui", json::array())) BuildUiNode(s, n, parentOf(n, "ui"), "ui");
  if (l.contains("camera")) engine_.camera.halfHeight = l["camera"].value("halfHeight", 9.6f);
}

void Game::ApplyBindings(Scene& s) {
  const json bindings = content_.layout.value("bindings", json::object());
  for (const auto& [binding, target] : bindings.items()) {
    const size_t dot = binding.rfind('.');
    Component* c = dot == std::string::npos ? nullptr : engine_.registry.Resolve(binding.substr(0, dot));
    if (!c) LayoutFail("binding \"" + binding + "\"", "no such class");
    WireVisitor v(s, binding.substr(dot + 1), target, binding);
    c->Reflect(v);
    if (!v.found) LayoutFail("binding \"" + binding + "\"", "no such field");
  }
}

void Game::ApplyTuning() {
  for (const auto& [field, value] : content_.tuning.items()) {
    try {
      engine_.registry.Set(field, JsonToArg(value));
    } catch (const std::invalid_argument& e) {
      throw ContentError(std::string("tuning.json: entry \"") + field + "\": " + e.what());
    }
  }
}

void Game::Start() {
  DinoDumper() = [](void* p) -> json {
    const Dino* d = static_cast<const Dino*>(p);
    const GameObject* o = d->gameObject;
    // Catalogue template records live outside the scene.
    const bool inWorld =
        o && o->ActiveSelf() && o->Parent() && o->Parent()->Parent() && o->Parent()->Parent()->name == "Environments";
    return {{"dinoNumber", d->dinoNumber}, {"index", inWorld ? json(o->SiblingIndex()) : json(nullptr)}};
  };
  Scene& s = engine_.NewScene();
  engine_.animation.library = &content_.animations;
  BuildManagers(s);
  BuildLayout(s);
  ApplyBindings(s);
  ApplyTuning();
  s.Load();
  // Rows and the pool exist only once the creation steps ran; no frame has run yet.
  if (std::string unknown = content_.animations.UnknownOperation(engine_.registry, s); !unknown.empty())
    throw ContentError(unknown);
}

void Game::Stop() {
  engine_.EndScene();
  hub_ = nullptr;
}

}  // namespace qt
