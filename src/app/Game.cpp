/*
 * Turns loaded content into a running scene and throws a ContentError naming the place when layout
 * or tuning does not fit. Start fixes the order: managers come first, because layout buttons look
 * them up in the registry; then world and UI nodes; then bindings, which point fields at those
 * nodes; then row templates, whose parents the bindings have set; then tuning; and last the scene
 * load. Part reads checked values from a node, WireVisitor fills reference fields, and RowCalls
 * holds back button calls until a row's component exists. hub_ carries the managers from step to
 * step until Stop clears it.
 */
#include "app/Game.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <functional>

#include "app/NumberRange.h"
#include "core/AutoMergeLocation.h"
#include "core/DevPanel.h"
#include "core/DiagonalParallax.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/HeartFX.h"
#include "core/NestingFXBehaviour.h"
#include "core/Quillop.h"
#include "core/Tree.h"
#include "eggs/DinoIndex.h"
#include "eggs/DinoManager.h"
#include "eggs/RandomDinoImage.h"
#include "eggs/UIManager.h"
#include "extras/AudioManager.h"
#include "extras/Credits.h"
#include "extras/Paint.h"
#include "extras/PaintButton.h"
#include "extras/Painter.h"
#include "extras/PlayAudioOnButtonClick.h"
#include "extras/SettingsManager.h"
#include "extras/Toast.h"
#include "extras/TutorialManager.h"
#include "extras/TutorialText.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveTransfer.h"
#include "platform/ads/LocalAds.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CutOutMaskUI.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "rewards/AdsInitializer.h"
#include "rewards/InterstitialAdsButton.h"
#include "rewards/RewardedAdsButton.h"
#include "shops/ExchangeRate.h"
#include "shops/ScrollGrid.h"
#include "shops/ShopCorrButton.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

using json = nlohmann::ordered_json;

namespace {

// `where` starts with the layout file the fault is in.
[[noreturn]] void LayoutFail(const std::string& where, const std::string& what) {
  throw ContentError(where + ": " + what);
}

// The list or object under `key`, or an empty one; the layout is walked in place, never copied.
const json& Member(const json& j, const char* key, const json& empty) {
  // The result is a reference either into `j` or to `empty`, so both must outlive its use.
  const auto it = j.find(key);
  return it == j.end() ? empty : *it;
}
// These two last as long as the program because Member hands out references to them; a temporary
// in their place would dangle.
const json kNoNodes = json::array();
const json kNoEntries = json::object();

// A label's font size in reference pixels.
constexpr int kMostFontSize = 500;

Color ParseColor(const json& j, const std::string& where) {
  // A value that is not a text and a text that does not parse both fall through to the one message
  // below.
  try {
    if (j.is_string()) return ParseColorText(j.get<std::string>());
  } catch (const std::invalid_argument&) {}
  LayoutFail(where, "colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// The values of one part of a layout node ("image", "text", ...): an absent key takes its default, a value of the
// wrong type or outside its range stops the start naming the node and the key.
class Part {
 public:
  // The object check here lets Has and the lookups by key assume an object from then on.
  Part(const json& j, std::string at) : j_(j), at_(std::move(at)) {
    if (!j_.is_object()) LayoutFail(at_, "expected an object");
  }
  bool Has(const char* key) const { return j_.contains(key); }
  float Number(const char* key, float fallback, float min = -FLT_MAX, float max = FLT_MAX) const {
    // The fallback is returned without a range check, so the limits bind just the values written
    // in the layout.
    if (!Has(key)) return fallback;
    const NumberRange range{min, max};
    if (!range.Holds(j_[key])) Wrong(key, "a number" + range.Text());
    return j_[key].get<float>();
  }
  int Whole(const char* key, int fallback, int min = INT32_MIN, int max = INT32_MAX) const {
    if (!Has(key)) return fallback;
    const NumberRange range = WholeRange(min, max);
    if (!range.Holds(j_[key])) Wrong(key, "a whole number" + range.Text());
    return j_[key].get<int>();
  }
  bool Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!j_[key].is_boolean()) Wrong(key, "true or false");
    return j_[key].get<bool>();
  }
  std::string Word(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    if (!j_[key].is_string()) Wrong(key, "a text");
    return j_[key].get<std::string>();
  }
  Color Colour(const char* key, Color fallback) const { return Has(key) ? ParseColor(j_[key], at_) : fallback; }
  // One of the named values.
  template <class E>
  E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
    // The list of names grows during the search, so it is complete exactly when nothing matched
    // and Wrong needs it. Wrong does not return, which is why no value follows it.
    if (!Has(key)) return fallback;
    std::string list;
    for (const auto& [name, value] : names) {
      if (j_[key].is_string() && j_[key].get<std::string>() == name) return value;
      list += std::string(list.empty() ? "" : ", ") + name;
    }
    Wrong(key, "one of " + list);
  }
  // A list of as many numbers as `fallback` holds, `fallback` when absent, each within `reach` of 0; the last
  // `sizes` of them are sizes, never negative. `form` shows the list as the message wants it ("[x, y, w, h]").
  std::vector<float> Numbers(const char* key, std::vector<float> fallback, size_t sizes, const char* form,
                             double reach) const {
    // An absent key skips all checks, but the length of `fallback` still sets how many numbers a
    // written list must have.
    if (!Has(key)) return fallback;
    const json& v = j_[key];
    const NumberRange place{-reach, reach}, size{0, reach};
    // Splits the list into places and trailing sizes. For a rectangle there are 4 numbers and 2
    // sizes: index 1 gives 1 + 2 < 4, a place that may be negative, while index 2 gives 2 + 2 = 4,
    // a size that starts at 0.
    const auto fits = [&](size_t i) { return (i + sizes < fallback.size() ? place : size).Holds(v[i]); };
    // Type and length are settled before the loop, so v[i] stays inside the list, and the loop
    // ends at the first number that does not fit.
    bool ok = v.is_array() && v.size() == fallback.size();
    for (size_t i = 0; ok && i < v.size(); ++i) ok = fits(i);
    // One message covers a wrong type, a wrong length and a number out of range, so it spells out
    // the expected form and limits in full.
    if (!ok) {
      char within[96];
      if (sizes == fallback.size())
        std::snprintf(within, sizeof within, " of sizes from 0 to %g", reach);
      else
        std::snprintf(within, sizeof within, " of numbers from %g to %g%s", -reach, reach,
                      sizes ? ", sizes from 0" : "");
      Wrong(key, form + std::string(within));
    }
    return v.template get<std::vector<float>>();
  }
  // [x, y, w, h] in reference pixels.
  Rect Rectangle(const char* key) const {
    // Without the key the result is a rectangle of four zeros.
    const std::vector<float> r = Numbers(key, {0, 0, 0, 0}, 2, "[x, y, w, h]", kReferenceReach);
    return {r[0], r[1], r[2], r[3]};
  }
  // A world point or size.
  Vec2 Pair(const char* key, Vec2 fallback, bool size, const char* form) const {
    // With `size` both numbers count as sizes and may not be negative; without it neither does, so
    // both may lie on either side of 0.
    const std::vector<float> v = Numbers(key, {fallback.x, fallback.y}, size ? 2 : 0, form, kWorldReach);
    return {v[0], v[1]};
  }
  // For keys already confirmed with Has: looking up a missing key in a const json object is
  // undefined in this library.
  const json& operator[](const char* key) const { return j_[key]; }
  const json& object() const { return j_; }
  const std::string& at() const { return at_; }

 private:
  [[noreturn]] void Wrong(const char* key, const std::string& expected) const {
    LayoutFail(at_, "\"" + std::string(key) + "\" must be " + expected);
  }
  // A reference, not a copy: the json node must outlive the Part that reads it.
  const json& j_;
  std::string at_;
};

// A row template being built: calls of "<Class>.operation" on its buttons go to the row's own component, which
// exists only once the nodes are built, so they wait here.
struct RowCalls {
  // Compared with the text before a call's last dot; an equal name marks the call as one for the
  // row's own component.
  std::string cls;
  struct Call {
    Button* button;
    std::vector<std::string> words;
    std::string at;
  };
  std::vector<Call> calls;
};

// A button's call of an operation of `target`, checked before the game starts: the operation exists and takes as
// many arguments as the call gives.
void AddCall(Button& b, Component* target, const std::vector<std::string>& words, const std::string& at) {
  // Takes the text after the last dot: "A.Run" gives "Run". Without a dot, rfind gives npos,
  // adding 1 wraps to 0, and the whole word is taken as the operation.
  const std::string op = words[0].substr(words[0].rfind('.') + 1);
  // An unresolved class counts as arity -1, so a wrong class and a wrong operation end in the same
  // message.
  const int arity = target ? Registry::Arity(*target, op) : -1;
  if (arity < 0) LayoutFail(at, "onClick: no operation '" + words[0] + "'");
  // The first word is the operation itself, so a call of three words passes two arguments.
  if (arity != static_cast<int>(words.size()) - 1)
    LayoutFail(at, "onClick: '" + words[0] + "' takes " + std::to_string(arity) + " argument(s)");
  // The operation name and arguments are copied into the listener because `words` is gone when the
  // button is pressed. The target is held as a bare pointer, so it must live as long as the button
  // can fire.
  b.AddListener([target, op, args = OpArgs(words.begin() + 1, words.end())] { Registry::Invoke(*target, op, args); });
}

// "animator": the name of a controller of anim.json, played on the node.
void AttachAnimator(GameObject& o, const json& n, const std::string& at) {
  if (!n.contains("animator")) return;
  const json& a = n["animator"];
  // Start sets the library before it builds the layout; without one, every controller name would
  // be reported as unknown.
  const AnimLibrary* lib = engine().animation.library;
  // The type is checked first because reading a non-text value as a string would throw the json
  // library's own error, which names no node.
  if (!a.is_string()) LayoutFail(at, "\"animator\" must name a controller of anim.json");
  if (!lib || !lib->Controller(a.get<std::string>()))
    LayoutFail(at, "\"animator\": anim.json has no controller \"" + a.get<std::string>() + "\"");
  engine().animation.Attach(o, a.get<std::string>());
}

std::string JsonToArg(const json& v);

// The game's behaviours a layout node may carry: "behaviour": {"class": NAME, "fields": {FIELD: VALUE}}.
using MakeBehaviour = Component* (*)(GameObject&);
template <class T>
Component* Make(GameObject& o) {
  return o.AddComponent<T>();
}
// The names a layout may use. A new behaviour needs an entry here; Make<T> gives each class a
// maker of the same function type, so a plain array can hold them.
const std::pair<const char*, MakeBehaviour> kBehaviours[] = {{"AutoMergeLocation", &Make<AutoMergeLocation>},
                                                             {"NestingFXBehaviour", &Make<NestingFXBehaviour>},
                                                             {"ExchangeRate", &Make<ExchangeRate>},
                                                             {"Quillop", &Make<Quillop>},
                                                             {"Tree", &Make<Tree>},
                                                             {"DiagonalParallax", &Make<DiagonalParallax>},
                                                             {"TutorialText", &Make<TutorialText>}};

// Each is listed as a row of its class in layout order ("ExchangeRate[1]"), before the node's children are built, so
// their buttons and the bindings find it.
void AttachBehaviour(GameObject& o, const json& n, const std::string& at) {
  const Part node(n, at);
  if (!node.Has("behaviour")) return;
  const Part behaviour(node["behaviour"], at + ": \"behaviour\"");
  // A missing "class" becomes an empty name, which matches no entry of the table and is reported
  // below as unknown.
  const std::string cls = behaviour.Word("class", "");
  Component* c = nullptr;
  for (const auto& [name, make] : kBehaviours)
    if (cls == name) c = make(o);
  if (!c) LayoutFail(at, "\"behaviour\": there is no behaviour \"" + cls + "\"");
  Registry& registry = engine().registry;
  // Finds the first free row number before the component is registered. If "ExchangeRate[0]" and
  // "ExchangeRate[1]" already resolve, the loop stops at 2 and the fields below are set on
  // "ExchangeRate[2]". Registering first would make the count run past the new component.
  int index = 0;
  while (registry.Resolve(cls + "[" + std::to_string(index) + "]")) ++index;
  registry.Add(c, true);
  const json& fields = Member(behaviour.object(), "fields", kNoEntries);
  if (!fields.is_object()) LayoutFail(at, "\"behaviour\": \"fields\" must map field names to values");
  for (const auto& [field, value] : fields.items()) {
    try {
      // Fields go through the registry as text, the same way tuning values do, so its complaint
      // about a field or value is caught and given the node's path.
      registry.Set(cls + "[" + std::to_string(index) + "]." + field, JsonToArg(value));
    } catch (const std::invalid_argument& e) {
      LayoutFail(at, std::string("\"behaviour\": ") + e.what());
    }
  }
}

// Declared ahead because this and BuildUiContents call each other, one round per level of nesting.
// A null `row` means the node belongs to the scene itself, so its button calls are attached at
// once.
void BuildUiNode(Scene& s, const json& n, GameObject* parent, const std::string& where, RowCalls* row = nullptr);

// A node's own parts and its children, onto an object made for it.
void BuildUiContents(GameObject& o, const json& n, const std::string& at, RowCalls* row) {
  const Part node(n, at);
  // The UIRect is added to every UI node, whether or not "rect" is given.
  const Rect r = node.Rectangle("rect");
  o.AddComponent<UIRect>(r.x, r.y, r.w, r.h);
  if (node.Has("panel")) {
    const Part panel(node["panel"], at + ": \"panel\"");
    auto* p = o.AddComponent<Panel>();
    const bool open = panel.Flag("open", true);
    p->Show(open);
    p->alpha = panel.Number("alpha", p->alpha, 0, 1);
    // What the canvas holds closed opens over the rest (cards, screens, reveals).
    const bool onCanvas = o.Parent() && !o.Parent()->Parent();
    // The default is true just for a closed panel whose parent is a root object. A closed
    // "Canvas/Card" becomes a popup, while a closed "Canvas/Card/Box" does not; a written "popup"
    // overrides either.
    p->popup = panel.Flag("popup", onCanvas && !open);
    // Three outcomes: true gives Modal, false gives Local, and an absent key leaves the modality
    // the Panel was made with.
    if (panel.Has("modal")) p->modality = panel.Flag("modal", true) ? Panel::Modality::Modal : Panel::Modality::Local;
  }
  if (node.Has("image")) {
    const Part image(node["image"], at + ": \"image\"");
    auto* i = o.AddComponent<Image>();
    i->sprite = image.Word("sprite", "");
    i->color = image.Colour("color", i->color);
    i->fillAmount = image.Number("fill", 1, 0, 1);
    i->fillMethod = image.Choice("fillMethod", FillMethod::None,
                                 {{"none", FillMethod::None},
                                  {"horizontal", FillMethod::Horizontal},
                                  {"vertical", FillMethod::Vertical},
                                  {"radial", FillMethod::Radial}});
    i->sliced = image.Flag("sliced", false);
    // The default depends on the value read just above, so `sliced` must be read first: a sliced
    // image stretches to its rectangle unless the layout says otherwise.
    i->preserveAspect = image.Flag("preserveAspect", !i->sliced);
  }
  if (node.Has("text")) {
    const Part text(node["text"], at + ": \"text\"");
    auto* x = o.AddComponent<Text>();
    x->text = text.Word("text", "");
    x->fontSize = text.Whole("size", x->fontSize, 1, kMostFontSize);
    x->color = text.Colour("color", x->color);
    x->align = text.Choice("align", Align::Center,
                           {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
    x->bold = text.Flag("bold", false);
    x->outline = text.Flag("outline", true);
  }
  if (node.Has("button")) {
    const Part button(node["button"], at + ": \"button\"");
    auto* b = o.AddComponent<Button>();
    b->interactable = button.Flag("interactable", true);
    // Buttons click unless the layout says "click": false.
    if (button.Flag("click", true)) o.AddComponent<PlayAudioOnButtonClick>();
    // A missing "onClick" yields the empty list, so a button without calls is accepted.
    const json& calls = Member(button.object(), "onClick", kNoNodes);
    if (!calls.is_array()) LayoutFail(at, "\"onClick\" must be a list of calls");
    for (const auto& call : calls) {
      std::vector<std::string> words;
      try {
        // A call that is not a text leaves `words` empty and meets the same message as a blank
        // text. An unclosed quote makes SplitWords throw, and the catch adds the node's path.
        if (call.is_string()) words = SplitWords(call.get<std::string>());
      } catch (const std::invalid_argument& e) {
        LayoutFail(at, std::string("onClick: ") + e.what());
      }
      if (words.empty()) LayoutFail(at, "onClick: a call must be a text naming Class.operation");
      // The last dot separates the target from the operation, so an indexed target such as
      // "ExchangeRate[1]" stays whole.
      const size_t dot = words[0].rfind('.');
      // Inside a row template, calls to the row's own class are put aside for BuildRow. A call to
      // any other class, a manager for example, is resolved now, so that class must already be
      // registered.
      if (row && words[0].substr(0, dot) == row->cls)
        row->calls.push_back({b, words, at});
      else
        AddCall(*b, engine().registry.Resolve(words[0].substr(0, dot)), words, at);
    }
  }
  // This runs after the "image" part above, so the mask lands on an object that already has its
  // Image.
  if (node.Flag("cutout", false)) {
    if (!node.Has("image")) LayoutFail(at, "\"cutout\" needs an \"image\" to cut its holes in");
    engine().registry.Add(o.AddComponent<CutOutMaskUI>(), true);
  }
  if (node.Has("grid")) {
    const Part grid(node["grid"], at + ": \"grid\"");
    // BuildTemplates later looks for this component on the parents that hold rows and stops the
    // start if one lacks it.
    o.AddComponent<ScrollGrid>()->spacing = grid.Number("spacing", 0, 0, kReferenceReach);
  }
  AttachAnimator(o, n, at);
  AttachBehaviour(o, n, at);
  const json& children = Member(n, "children", kNoNodes);
  if (!children.is_array()) LayoutFail(at, "\"children\" must be a list of nodes");
  // `row` is passed down so that a button at any depth of a template can wait for the row's
  // component, and `at` grows by one name per level.
  for (const auto& ch : children) BuildUiNode(o.scene(), ch, &o, at, row);
}

void BuildUiNode(Scene& s, const json& n, GameObject* parent, const std::string& where, RowCalls* row) {
  // The name is checked before anything else is read because the path in later messages is built
  // from it: "ui" with "Canvas" and then "Shop" becomes "ui/Canvas/Shop".
  if (!n.is_object() || !n.contains("name") || !n["name"].is_string()) LayoutFail(where, "node needs a \"name\"");
  const std::string at = where + "/" + n["name"].get<std::string>();
  GameObject* o = s.Create(n["name"].get<std::string>(), parent, Part(n, at).Flag("active", true));
  BuildUiContents(*o, n, at, row);
}

void BuildWorldNode(Scene& s, const SortingLayers& layers, const json& n, GameObject* parent,
                    const std::string& where) {
  // The name is needed first here too, since `at` and the messages of all parts below include it.
  if (!n.is_object() || !n.contains("name") || !n["name"].is_string()) LayoutFail(where, "node needs a \"name\"");
  const std::string at = where + "/" + n["name"].get<std::string>();
  const Part node(n, at);
  GameObject* o = s.Create(n["name"].get<std::string>(), parent, node.Flag("active", true));
  // An absent "position" keeps the one the object was created with.
  o->position = node.Pair("position", o->position, false, "[x, y]");
  if (node.Has("sprite")) {
    const Part sprite(node["sprite"], at + ": \"sprite\"");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite.Word("sprite", "");
    r->sortingLayer = sprite.Word("layer", "Default");
    // BuildLayout must have set the layer list by now. A sprite without "layer" gets "Default",
    // and that name has to be in the list as well.
    if (!layers.Has(r->sortingLayer))
      LayoutFail(at, "sprite layer \"" + r->sortingLayer + "\" is not in \"sortingLayers\"");
    r->sortingOrder = sprite.Whole("order", 0);
    r->size = sprite.Number("size", 1, 0, kWorldReach);
    r->color = sprite.Colour("color", r->color);
  }
  if (node.Has("collider")) {
    const Part collider(node["collider"], at + ": \"collider\"");
    auto* c = o->AddComponent<Collider2D>();
    // Read as a size, so neither side may be negative, whereas the offset below may point either
    // way.
    c->size = collider.Pair("size", {1, 1}, true, "[w, h]");
    c->offset = collider.Pair("offset", {0, 0}, false, "[x, y]");
    c->isTrigger = collider.Flag("trigger", false);
    c->enabled = collider.Flag("enabled", true);
  }
  AttachAnimator(*o, n, at);
  AttachBehaviour(*o, n, at);
  const json& children = Member(n, "children", kNoNodes);
  if (!children.is_array()) LayoutFail(at, "\"children\" must be a list of nodes");
  for (const auto& ch : children) BuildWorldNode(s, layers, ch, o, at);
}

// Resolves layout paths into the reference fields named by bindings: from the scene's roots, or from a row
// template's own object.
class WireVisitor : public Reflector {
 public:
  // `where` names the file and the binding for messages.
  WireVisitor(Scene& s, std::string field, const json& target, std::string where, GameObject* root = nullptr)
      : s_(s), field_(std::move(field)), target_(target), where_(std::move(where)), root_(root) {}
  // Stays false when reflection meets no field of the wanted name; the caller turns that into "no
  // such field".
  bool found = false;
  void Field(const char* n, int&) override { NotRef(n); }
  void Field(const char* n, float&) override { NotRef(n); }
  void Field(const char* n, bool&) override { NotRef(n); }
  void Field(const char* n, std::string&) override { NotRef(n); }
  void Field(const char* n, std::vector<int>&) override { NotRef(n); }
  void Field(const char* n, std::vector<float>&) override { NotRef(n); }
  void Field(const char* n, std::vector<std::string>&) override { NotRef(n); }
  void Reference(const char* n, void** slot, const RefKind& kind) override {
    // Reflect offers the component's fields one after another; all but the wanted one are passed
    // over, and after the first match later ones of the same name are ignored.
    if (field_ != n || found) return;
    if (!target_.is_string()) Fail("expected a path");
    *slot = Resolve(target_.get<std::string>(), kind);
    found = true;
  }
  void ReferenceList(const char* n, std::vector<void*>& list, const RefKind& kind) override {
    if (field_ != n || found) return;
    if (!target_.is_array()) Fail("expected a list of paths");
    // The layout's list replaces what the field held instead of adding to it; entries keep the
    // order they are written in.
    list.clear();
    for (const auto& p : target_) {
      if (!p.is_string()) Fail("expected a list of paths");
      list.push_back(Resolve(p.get<std::string>(), kind));
    }
    found = true;
  }
  // Operations are not fields, so a binding that names one leaves `found` false.
  void Operation(const char*, int, OpFn) override {}

 private:
  void NotRef(const char* n) {
    // Tells a field that exists but holds a plain value apart from a name that does not exist at
    // all.
    if (field_ == n) Fail("field is not a reference");
  }
  [[noreturn]] void Fail(const std::string& what) { LayoutFail(where_, what); }
  // Turns a path fault into a ContentError that names the file and the binding. Fail does not
  // return, so the catch needs no value after it.
  void* Resolve(const std::string& path, const RefKind& kind) {
    try {
      return ResolvePath(s_, path, kind, root_);
    } catch (const std::invalid_argument& e) {
      Fail(e.what());
    }
  }
  Scene& s_;
  std::string field_;
  // Points at the binding's json, which must outlive the visitor; callers use the visitor within
  // one pass of their loop.
  const json& target_;
  std::string where_;
  GameObject* root_;
};

// One row of a template: its nodes, then the row's own component with the fields its "bindings" name and the
// calls its buttons make.
template <class Row>
void BuildRow(GameObject& o, const json& t, const std::string& cls, const std::string& at) {
  // Collects the calls the nodes below make on this row class; it starts empty for each row built.
  RowCalls calls{cls, {}};
  BuildUiContents(o, t, at, &calls);
  Row* row = o.AddComponent<Row>();
  const Part part(t, at);
  const json& bindings = Member(t, "bindings", kNoEntries);
  if (!bindings.is_object()) LayoutFail(at, "\"bindings\" must map fields to paths in the row");
  for (const auto& [field, path] : bindings.items()) {
    // Each binding gets a fresh visitor and its own pass over the row's fields. Passing `o` as the
    // root makes paths start in this row, so two rows of one template do not share nodes.
    WireVisitor v(o.scene(), field, path, at + ": binding \"" + cls + "." + field + "\"", &o);
    row->Reflect(v);
    if (!v.found) LayoutFail(at + ": binding \"" + field + "\"", "no such field");
  }
  // The component exists now, so the delayed calls can be checked and attached to it, with the
  // node path saved for messages.
  for (const RowCalls::Call& c : calls.calls) AddCall(*c.button, row, c.words, c.at);
}

// The merged row templates, and the file each was written in.
struct Templates {
  const json& rows;
  const LayoutFiles& files;
};

// The layout's template of a row class. It is built once here, so a fault stops the start rather than the first row.
template <class Row>
Prefab RowTemplate(const Templates& templates, const std::string& cls) {
  // A class with no recorded file falls back to the main layout file, so even the "missing"
  // message names a file.
  const auto file = templates.files.templates.find(cls);
  const std::string at =
      (file == templates.files.templates.end() ? templates.files.main : file->second) + ": template \"" + cls + "\"";
  // Must come before the lookup below, which is undefined for a missing key on a const json
  // object.
  if (!templates.rows.contains(cls)) LayoutFail(at, "missing");
  // The lambda keeps its own copies of the template, class name and path, because managers hold
  // the prefab and build rows long after this function and its arguments are gone.
  Prefab p{cls, [t = templates.rows[cls], cls, at](GameObject& o) { BuildRow<Row>(o, t, cls, at); }};
  // The trial row goes into a scene of its own, which ends with this function, so nothing of it is
  // left among the game's objects.
  Scene trial;
  trial.Instantiate(p, nullptr, {}, false);
  return p;
}

// Where a binding was written, for messages.
std::string BindingAt(const LayoutFiles& files, const std::string& binding) {
  // The same fallback as for templates: a binding without a recorded file is reported against the
  // main layout file.
  const auto file = files.bindings.find(binding);
  return (file == files.bindings.end() ? files.main : file->second) + ": binding \"" + binding + "\"";
}

std::string JsonToArg(const json& v) {
  // Texts are passed bare, since dump would put them in quotes. Lists are joined by hand for the
  // same reason: ["a", 2] becomes [a,2].
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + JsonToArg(v[i]);
    return s + "]";
  }
  return v.dump();
}

// Tuning holds timers, counts, chances, rates and prices: none is ever negative.
bool NeverNegative(const json& v) {
  // Lists are searched to any depth, so [3, [-1]] fails. Values that are neither number nor list,
  // such as texts and booleans, pass, and so does an empty list.
  if (v.is_number()) return v.get<double>() >= 0;
  return !v.is_array() || std::all_of(v.begin(), v.end(), NeverNegative);
}

// Whether the '#' at `i` begins the K of "dino N #K": it follows "dino N" and something follows it.
bool IsOrdinal(const std::vector<std::string>& words, const std::string& line, size_t i) {
  // In "dino 5 #2" the finished words are "dino" and "5" and a '2' follows, so the '#' belongs to
  // a word. In "dino 5 # note" a blank follows, so the '#' starts a comment.
  const bool afterDino = words.size() >= 2 && words[words.size() - 2] == "dino";
  return afterDino && i + 1 < line.size() && line[i + 1] != ' ' && line[i + 1] != '\t';
}

}  // namespace

// Splits a line at spaces and tabs. Quotes keep blanks, and '#' characters, inside a word and are
// dropped themselves; with `comments`, an unquoted '#' ends the line unless it begins the ordinal
// of a "dino N #K".
std::vector<std::string> SplitWords(const std::string& line, bool comments) {
  std::vector<std::string> out;
  std::string cur;
  // `any` records that a word has begun even if it has no characters yet, so "" in quotes counts
  // as an empty word while a run of blanks adds nothing.
  bool quoted = false, any = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    const bool blank = ch == ' ' || ch == '\t';
    if (ch == '"') {
      // Quotes may open and close in mid-word: x"a b"y is the single word xa by.
      quoted = !quoted;
      any = true;
    } else if (!quoted && blank) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else if (!quoted && comments && ch == '#' && !(!any && IsOrdinal(out, line, i))) {
      // A '#' inside a word also ends the line: tap#x gives tap, which is added after the loop.
      break;
    } else {
      cur += ch;
      any = true;
    }
  }
  // Without this check, a forgotten closing quote would quietly swallow the rest of the line into
  // one word.
  if (quoted) throw std::invalid_argument("a quote is not closed");
  // The last word has no blank after it to finish it, so it is added here.
  if (any) out.push_back(cur);
  return out;
}

Game::Game(Engine& engine, const Content& content) : engine_(engine), content_(content) {
  // Sets how a reference to a Dino is described: its number, and its place among its siblings when
  // it is an active object two levels below "Environments", as in "Environments/Zoo/creature".
  engine_.registry.DescribeReferences<Dino>([](const Dino& d) -> json {
    const GameObject* o = d.gameObject;
    // Catalogue template records live outside the scene.
    const bool inWorld =
        o && o->ActiveSelf() && o->Parent() && o->Parent()->Parent() && o->Parent()->Parent()->name == "Environments";
    // The sibling index is read just when inWorld holds, because otherwise the object may be null;
    // the index is then null as well.
    return {{"dinoNumber", d.dinoNumber}, {"index", inWorld ? json(o->SiblingIndex()) : json(nullptr)}};
  });
}

void Game::BuildManagers(Scene& s) {
  GameObject* root = s.Create("Managers");
  // The tag's type chooses the component to make; its null value is not used. Each manager gets
  // its own object under "Managers".
  auto make = [&](auto* tag, const char* name) {
    using T = std::remove_pointer_t<decltype(tag)>;
    T* c = s.Create(name, root)->template AddComponent<T>();
    // Registering under the class is what lets onClick calls, bindings and tuning entries find the
    // manager by name.
    engine_.registry.Add(c);
    return c;
  };
  GameManager* gm = make(static_cast<GameManager*>(nullptr), "GameManager");
  gm->dino_M = make(static_cast<DinoManager*>(nullptr), "DinoManager");
  gm->shop_M = make(static_cast<ShopManager*>(nullptr), "ShopManager");
  gm->ad_M = make(static_cast<AdManager*>(nullptr), "AdManager");
  LocalAds* adService = make(static_cast<LocalAds*>(nullptr), "LocalAds");
  AdsInitializer* adsInit = make(static_cast<AdsInitializer*>(nullptr), "AdsInitializer");
  RewardedAdsButton* rewarded = make(static_cast<RewardedAdsButton*>(nullptr), "RewardedAdsButton");
  InterstitialAdsButton* interstitial = make(static_cast<InterstitialAdsButton*>(nullptr), "InterstitialAdsButton");
  gm->ui = make(static_cast<UIManager*>(nullptr), "UIManager");
  gm->tutorial_M = make(static_cast<TutorialManager*>(nullptr), "TutorialManager");
  gm->settings = make(static_cast<SettingsManager*>(nullptr), "SettingsManager");
  gm->painter = make(static_cast<Painter*>(nullptr), "Painter");
  gm->ach_M = make(static_cast<AchievementManager*>(nullptr), "AchievementManager");
  AudioManager* audio = make(static_cast<AudioManager*>(nullptr), "AudioManager");
  make(static_cast<Toast*>(nullptr), "Toast");
  make(static_cast<RandomDinoImage*>(nullptr), "RandomDinoImage");
  make(static_cast<SaveTransfer*>(nullptr), "SaveTransfer");
  // SaveManager drives the creation phase, so it comes last: every other manager exists by then.
  gm->save_M = make(static_cast<SaveManager*>(nullptr), "SaveManager");
  // Must be set before BuildAdverts, which reaches the AdManager through hub_.
  hub_ = gm;
  BuildAdverts(adService, adsInit, rewarded, interstitial);

  // From here on content is handed to the managers. This happens before Start loads the scene, so
  // the creation steps find the master lists filled.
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
  const SettingsContent& set = content_.settings;
  SettingsManager* sm = gm->settings;
  sm->creditedNames = set.creditedNames;
  sm->privacyPolicyUrl = set.privacyPolicy;
  sm->termsOfServiceUrl = set.termsOfService;
  sm->discordUrl = set.discord;
  sm->patreonUrl = set.patreon;
  sm->socialsUrl = set.socials;
  sm->storePageAndroid = set.storePageAndroid;
  sm->storePageIOS = set.storePageIOS;
  gm->painter->paintMaster = content_.palette;
  gm->shop_M->upgradesMaster = content_.upgrades;
  gm->ach_M->masterAchievements = content_.achievements;
}

// The advertising service of this build is the local test-mode one; the game's advert components use it.
void Game::BuildAdverts(LocalAds* service, AdsInitializer* init, RewardedAdsButton* rewarded,
                        InterstitialAdsButton* interstitial) {
  const AdsSettings& ads = content_.ads;
  service->behaviour = ads.service;
  // The engine now refers to a component of this scene, so a new scene needs its own service set
  // here.
  engine_.ads = service;
  init->_androidGameId = ads.androidGameId;
  init->_iOSGameId = ads.iOSGameId;
  init->_testMode = ads.testMode;
  init->rewardedAdsButton = rewarded;
  init->interstitialAdsButton = interstitial;
  rewarded->_androidAdUnitId = ads.rewardedAndroid;
  rewarded->_iOSAdUnitId = ads.rewardedIOS;
  interstitial->_androidAdUnitId = ads.interstitialAndroid;
  interstitial->_iOsAdUnitId = ads.interstitialIOS;
  // The AdManager gets the rewarded advert as a component but the interstitial one as its whole
  // object.
  hub_->ad_M->rewAdButton = rewarded;
  hub_->ad_M->showInterstitialAdButton = interstitial->gameObject;
}

void Game::BuildLayout(Scene& s) {
  const json& l = content_.layout;
  const LayoutFiles& files = content_.layoutFiles;
  // A node with "parent" goes under an object built earlier ("Canvas", "Environments/Zoo").
  auto parentOf = [&](const json& n, const std::string& where) -> GameObject* {
    // A value that is not an object passes here as having no parent, and the node builder then
    // reports it. No "parent" means the node becomes a root.
    if (!n.is_object() || !n.contains("parent")) return nullptr;
    const std::string path = Part(n, where).Word("parent", "");
    // Finds just what is already built, so a parent must come earlier in the lists. All world
    // nodes precede all UI nodes, so a UI node may sit under a world object but not the reverse.
    GameObject* p = s.FindPath(path);
    if (!p) LayoutFail(where, "no parent object at \"" + path + "\"");
    return p;
  };
  const json& names = Member(l, "sortingLayers", kNoNodes);
  // Rejects an absent or empty list too, since Member turns a missing key into an empty one.
  if (!names.is_array() || names.empty() ||
      !std::all_of(names.begin(), names.end(), [](const json& n) { return n.is_string(); }))
    LayoutFail(files.main + ": sortingLayers", "expected the list of sorting layer names, back to front");
  // Set before the world is built because BuildWorldNode checks each sprite's layer against this
  // list.
  engine_.sortingLayers.Set(names.get<std::vector<std::string>>());
  const json& world = l.at("world");
  for (size_t i = 0; i < world.size(); ++i) {
    // files.world runs parallel to the world list, so entry i names the file that node i came
    // from; the two must have the same length.
    const std::string where = files.world[i] + ": world";
    BuildWorldNode(s, engine_.sortingLayers, world[i], parentOf(world[i], where), where);
  }
  const json& ui = l.at("ui");
  for (size_t i = 0; i < ui.size(); ++i) {
    const std::string where = files.ui[i] + ": ui";
    BuildUiNode(s, ui[i], parentOf(ui[i], where), where);
  }
  // Without a "camera" entry the engine keeps the half height it already has.
  if (l.contains("camera")) {
    // The view's half height in world units: the reference resolution's height spans twice this.
    const std::string where = files.main + ": camera";
    const float half = Part(l["camera"], where).Number("halfHeight", 9.6f, 0, static_cast<float>(kWorldReach));
    // The range given above starts at 0, so 0 itself needs its own check. A half height of 9.6
    // shows 19.2 world units from bottom to top.
    if (half <= 0) LayoutFail(where, "\"halfHeight\" must be a number above 0");
    engine_.camera.halfHeight = half;
  }
}

void Game::ApplyBindings(Scene& s) {
  for (const auto& [binding, target] : content_.layout.at("bindings").items()) {
    const std::string where = BindingAt(content_.layoutFiles, binding);
    // "ShopManager.eggShopParent" splits into the class "ShopManager" and the field
    // "eggShopParent". A binding without a dot gets no component and is reported as "no such
    // class".
    const size_t dot = binding.rfind('.');
    Component* c = dot == std::string::npos ? nullptr : engine_.registry.Resolve(binding.substr(0, dot));
    if (!c) LayoutFail(where, "no such class");
    // No root object is passed, so these paths start at the scene's roots, unlike those in a row
    // template.
    WireVisitor v(s, binding.substr(dot + 1), target, where);
    c->Reflect(v);
    if (!v.found) LayoutFail(where, "no such field");
  }
}

void Game::BuildTemplates() {
  // Each RowTemplate call below builds a trial row at once, and the buttons in it may call
  // managers, so the managers must be registered before this runs.
  const Templates templates{content_.layout.at("templates"), content_.layoutFiles};
  ShopManager& shop = *hub_->shop_M;
  shop.eggButtonTemplate = RowTemplate<ShopEggButton>(templates, "ShopEggButton");
  shop.upgButtonTemplate = RowTemplate<ShopUpgButton>(templates, "ShopUpgButton");
  shop.corrButtonTemplate = RowTemplate<ShopCorrButton>(templates, "ShopCorrButton");
  AchievementManager& ach = *hub_->ach_M;
  ach.achievementTemplate = RowTemplate<AchievementButton>(templates, "AchievementButton");
  DinoManager& dino = *hub_->dino_M;
  dino.dinoIndexTemplate = RowTemplate<DinoIndex>(templates, "DinoIndex");
  dino.statTemplate = RowTemplate<Stat>(templates, "Stat");
  hub_->settings->creditTemplate = RowTemplate<Credits>(templates, "Credits");
  hub_->heartPrefab = RowTemplate<HeartFX>(templates, "HeartFX");
  Painter& painter = *hub_->painter;
  painter.paintTemplate = RowTemplate<Paint>(templates, "Paint");
  painter.paintButtonTemplate = RowTemplate<PaintButton>(templates, "PaintButton");
  // The shops, the achievements, the credits, the painter, the VezeVaz and the statistics lay their rows out in the
  // grid of the rows' parent.
  std::vector<std::pair<std::string, GameObject*>> parents = {
      {"ShopManager.eggShopParent", shop.eggShopParent},
      {"ShopManager.upgShopParent", shop.upgShopParent},
      {"ShopManager.corrShopParent", shop.corrShopParent},
      {"AchievementManager.achievementParent", ach.achievementParent},
      {"SettingsManager.creditParent", hub_->settings->creditParent},
      {"Painter.paintParent", painter.paintParent},
      {"Painter.paintButtonParent", painter.paintButtonParent}};
  for (auto& p : DinoIndexBook::Containers(dino)) parents.push_back(std::move(p));
  // Works just after ApplyBindings, which fills these parents. A parent still null is passed over
  // here; a bound one without a ScrollGrid stops the start and names the binding that chose it.
  for (const auto& [binding, parent] : parents)
    if (parent && !parent->GetComponent<ScrollGrid>())
      LayoutFail(BindingAt(content_.layoutFiles, binding), "\"" + parent->Path() + "\" has no \"grid\"");
}

void Game::ApplyTuning() {
  for (const auto& [field, value] : content_.tuning.items()) {
    // The designers' notes beside the numbers.
    if (field == "_notes") continue;
    try {
      // Thrown inside the try so that a negative number is reported with the file and entry, like
      // a fault found by the registry.
      if (!NeverNegative(value))
        throw std::invalid_argument("must be 0 or more (tuning holds timers, counts, chances, rates and prices)");
      // A key such as "GameManager.devSequence" names class and field, and the value travels as
      // text: true becomes "true" and [1, 2] becomes "[1,2]".
      engine_.registry.Set(field, JsonToArg(value));
    } catch (const std::invalid_argument& e) {
      throw ContentError(content_.dir + "/tuning.json: entry \"" + field + "\": " + e.what());
    }
  }
  // Checked after the loop, so it judges the final sequence, whether tuning set it or the field
  // kept its own value.
  if (std::string fault = DevPanel::SequenceFault(hub_->devSequence); !fault.empty())
    throw ContentError("tuning.json: entry \"GameManager.devSequence\": " + fault);
}

void Game::Start() {
  Scene& s = engine_.NewScene();
  // Must precede BuildLayout, where nodes with an "animator" look up their controller. The engine
  // keeps a pointer, so the animations must stay in place while the scene runs.
  engine_.animation.library = &content_.animations;
  BuildManagers(s);
  BuildLayout(s);
  ApplyBindings(s);
  BuildTemplates();
  // Tuning comes before the load so that the creation steps already run with the tuned numbers.
  ApplyTuning();
  s.Load();
  // Rows and the pool exist only once the creation steps ran; no frame has run yet.
  if (std::string unknown = content_.animations.UnknownOperation(engine_.registry, s); !unknown.empty())
    throw ContentError(unknown);
}

void Game::Stop() {
  engine_.EndScene();
  // The GameManager belonged to the scene just ended, so the pointer is cleared rather than left
  // dangling.
  hub_ = nullptr;
}

}  // namespace qt
