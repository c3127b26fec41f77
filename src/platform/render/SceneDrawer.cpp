#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/SceneDrawer.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CutOutMaskUI.h"

namespace qt {

namespace {

void CollectSprites(GameObject* o, std::vector<SpriteRenderer*>& out) {
  if (!o->ActiveSelf()) return;
  for (auto& c : o->Components())
    if (auto* s = ComponentAs<SpriteRenderer>(c.get()); s && s->visible && s->enabled) out.push_back(s);
  for (GameObject* ch : o->Children()) CollectSprites(ch, out);
}

// How the UI of a subtree is drawn: reference points go through the poses of its elements, then to pixels.
struct UiFrame {
  // Affine map of reference points: (a x + b y + tx, c x + d y + ty).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 scale{1, 1};
  float angle = 0;  // degrees, counter-clockwise on screen
  float alpha = 1;

  Vec2 Map(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // This frame followed by an element's pose about the centre of its rectangle.
  UiFrame With(Rect r, const Pose& pose) const {
    const float rad = pose.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    // Counter-clockwise on a screen whose y grows downwards.
    const float m00 = cs * pose.scale.x, m01 = sn * pose.scale.y, m10 = -sn * pose.scale.x, m11 = cs * pose.scale.y;
    const Vec2 ctr = r.Center();
    const Vec2 t{ctr.x + pose.offset.x - (m00 * ctr.x + m01 * ctr.y),
                 ctr.y + pose.offset.y - (m10 * ctr.x + m11 * ctr.y)};
    UiFrame f = *this;
    f.a = a * m00 + b * m10;
    f.b = a * m01 + b * m11;
    f.c = c * m00 + d * m10;
    f.d = c * m01 + d * m11;
    f.tx = a * t.x + b * t.y + tx;
    f.ty = c * t.x + d * t.y + ty;
    f.scale = {scale.x * pose.scale.x, scale.y * pose.scale.y};
    f.angle = angle + pose.rotation;
    f.alpha = alpha * pose.alpha;
    return f;
  }
};

// The dim behind a modal card: what it covers cannot be pressed while it is open.
constexpr Color kScrim{0.08f, 0.05f, 0.14f, 0.42f};

// An element placed on the surface: its frame with its own pose, its pixel rectangle as if upright about its drawn
// centre, and the turn the renderer gives it.
struct Placed {
  UiFrame frame;
  Rect px;
  float turn = 0;
};

Placed Place(const UIRect& rt, UiFrame frame, float scale, Vec2 origin) {
  const Rect ref = rt.Absolute();
  frame = frame.With(ref, rt.pose);
  const Vec2 at = frame.Map(ref.Center());
  const float w = std::fabs(ref.w * frame.scale.x) * scale, h = std::fabs(ref.h * frame.scale.y) * scale;
  return {frame, {origin.x + at.x * scale - w / 2, origin.y + at.y * scale - h / 2, w, h}, -frame.angle};
}

// An image as the renderer draws it: its sprite fitted to the element, or a flat rectangle (no sprite).
SpriteDraw ImageDraw(const GameObject& o, const Image& im, const Placed& p, const Renderer& r) {
  Color c = im.color;
  c.a *= p.frame.alpha;
  Rect dst = p.px;
  const Vec2 ss = im.sprite.empty() ? Vec2{} : r.SpriteSize(im.sprite);
  if (im.preserveAspect && !im.sliced && ss.x > 0) {
    const float k = std::min(p.px.w / ss.x, p.px.h / ss.y);
    dst = {p.px.x + (p.px.w - ss.x * k) / 2, p.px.y + (p.px.h - ss.y * k) / 2, ss.x * k, ss.y * k};
  }
  SpriteDraw d{im.sprite, dst, false, c, im.fillAmount, im.fillMethod, im.silhouette, im.sliced, {}};
  if (auto* sc = o.GetComponent<ScrollImage>()) d.uvOffset = sc->offset;
  d.angle = p.turn;
  return d;
}

// The masks of a cut-out: the images of its active children, placed as they would be drawn.
std::vector<SpriteDraw> Masks(const GameObject& o, const UiFrame& frame, float scale, Vec2 origin, const Renderer& r) {
  std::vector<SpriteDraw> out;
  for (GameObject* ch : o.Children()) {
    auto* rt = ch->GetComponent<UIRect>();
    auto* im = ch->GetComponent<Image>();
    if (ch->ActiveSelf() && rt && im && im->enabled)
      out.push_back(ImageDraw(*ch, *im, Place(*rt, frame, scale, origin), r));
  }
  return out;
}

constexpr size_t kUnfitKept = 200;

// The pixel size `t` is drawn at in `box`: its own, shrunk so that one line fits the box's width, but not below the
// readable size. A box tall enough for two lines wraps words instead (the renderer does that); one word never breaks.
// `perRef` is the pixels a reference pixel takes here.
float FittedSize(Renderer& r, const Text& t, Rect box, float perRef, std::vector<SceneDrawer::UnfitText>& unfit) {
  const float px = static_cast<float>(t.fontSize) * perRef;
  const Vec2 line = r.TextSize(t.text, px, t.outline);
  const bool wraps = box.h >= 1.8f * line.y && t.text.find(' ') != std::string::npos;
  if (line.x <= box.w || line.x <= 0 || wraps) return px;
  const float readable = std::min(px, SceneDrawer::kReadableTextSize * perRef);
  // Whole pixels, as the text is drawn; glyphs do not scale quite evenly, so measured again.
  float fitted = std::max(readable, std::floor(px * box.w / line.x));
  float drawn = r.TextSize(t.text, fitted, t.outline).x;
  for (int tries = 0; tries < 4 && drawn > box.w && fitted - 1 >= readable; ++tries)
    drawn = r.TextSize(t.text, --fitted, t.outline).x;
  if (drawn > box.w + 1 && unfit.size() < kUnfitKept) {
    const std::string path = t.gameObject->Path();
    const bool known = std::any_of(unfit.begin(), unfit.end(),
                                   [&](const SceneDrawer::UnfitText& u) { return u.path == path && u.text == t.text; });
    if (!known) unfit.push_back({path, t.text, drawn / perRef, box.w / perRef});
  }
  return fitted;
}

void DrawUi(GameObject* o, Renderer& r, float scale, Vec2 origin, UiFrame frame,
            std::vector<SceneDrawer::UnfitText>& unfit) {
  if (!o->ActiveSelf()) return;
  auto* panel = o->GetComponent<Panel>();
  if (panel) frame.alpha *= panel->alpha;
  auto* rt = o->GetComponent<UIRect>();
  if (panel && panel->IsOpen() && panel->IsCard() && frame.alpha > 0.001f) {
    Color dim = kScrim;
    dim.a *= frame.alpha;
    r.DrawRect({origin.x, origin.y, kReferenceSize.x * scale, kReferenceSize.y * scale}, dim, 0, 0);
  }
  Placed placed{frame, {}, 0};
  if (rt) placed = Place(*rt, frame, scale, origin);
  frame = placed.frame;
  if (frame.alpha <= 0.001f) return;
  if (rt) {
    const Rect& px = placed.px;
    const float turn = placed.turn;
    auto* im = o->GetComponent<Image>();
    auto* cut = o->GetComponent<CutOutMaskUI>();
    if (im && im->enabled && cut && cut->enabled) {
      r.DrawCutOut(ImageDraw(*o, *im, placed, r), Masks(*o, frame, scale, origin, r));
    } else if (im && im->enabled) {
      if (!im->sprite.empty())
        r.DrawSprite(ImageDraw(*o, *im, placed, r));
      else
        r.DrawRect(px, ImageDraw(*o, *im, placed, r).tint,
                   24 * scale * std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y)), turn);
    }
    if (auto* t = o->GetComponent<Text>(); t && t->enabled && !t->text.empty()) {
      Color c = t->color;
      c.a *= frame.alpha;
      const float perRef = scale * std::fabs(frame.scale.y);
      if (perRef > 0) r.DrawText(t->text, px, FittedSize(r, *t, px, perRef, unfit), c, t->align, t->outline, turn);
    }
    // A cut-out's children are its masks: they are drawn only as its holes.
    if (cut && cut->enabled) return;
  }
  for (GameObject* ch : o->Children()) DrawUi(ch, r, scale, origin, frame, unfit);
}

}  // namespace

void SceneDrawer::Draw(Scene& scene, Renderer& r, const Camera& cam, Color clear) {
  if (!r.BeginFrame(clear)) return;
  const Viewport view = Viewport::Fit(r.Size());

  std::vector<SpriteRenderer*> sprites;
  std::vector<GameObject*> uiRoots;
  for (GameObject* root : scene.Roots()) {
    if (root->GetComponent<UIRect>())
      uiRoots.push_back(root);
    else
      CollectSprites(root, sprites);
  }
  {
    // Each sprite's layer is looked up once, not at every comparison of the sort.
    struct Key {
      int layer, order;
      float y;
      SpriteRenderer* s;
    };
    std::vector<Key> keys;
    keys.reserve(sprites.size());
    for (SpriteRenderer* s : sprites)
      keys.push_back({layers_.Rank(s->sortingLayer), s->sortingOrder, s->gameObject->position.y, s});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      // Lower creatures stand in front.
      return a.y > b.y;
    });
    for (size_t i = 0; i < keys.size(); ++i) sprites[i] = keys[i].s;
  }
  const float pixelsPerUnit = view.PixelsPerUnit(cam);
  struct Placed {
    Rect dst;
    Color tint;
    bool picture;
  };
  auto place = [&](const SpriteRenderer& s) {
    const Pose& pose = s.pose;
    const Vec2 ss = r.SpriteSize(s.sprite);
    const float h0 = s.size * pixelsPerUnit;
    const float h = h0 * std::fabs(pose.scale.y);
    const float w = (ss.y > 0 ? h0 * ss.x / ss.y : h0) * std::fabs(pose.scale.x);
    const Vec2 p = view.ToPixel(s.gameObject->position + pose.offset, cam);
    // The pivot is the bottom centre: creatures stand on their position.
    Color tint = s.color;
    tint.a *= pose.alpha;
    return Placed{{p.x - w / 2, p.y - h, w, h}, tint, !s.sprite.empty() && ss.x > 0};
  };
  // An opaque picture that covers the whole screen hides everything drawn before it (another environment's
  // backdrop under the current one's): drawing starts there.
  const Vec2 screen = r.Size();
  std::vector<Placed> placed;
  placed.reserve(sprites.size());
  for (SpriteRenderer* s : sprites) placed.push_back(place(*s));
  size_t first = 0;
  for (size_t i = sprites.size(); i-- > 0;) {
    const SpriteRenderer& s = *sprites[i];
    const Placed& at = placed[i];
    const bool covers =
        at.dst.x <= 0 && at.dst.y <= 0 && at.dst.x + at.dst.w >= screen.x && at.dst.y + at.dst.h >= screen.y;
    if (covers && at.picture && at.tint.a >= 1 && s.pose.rotation == 0 && r.SpriteOpaque(s.sprite) &&
        !s.gameObject->GetComponent<ScrollImage>()) {
      first = i;
      break;
    }
  }
  // One draw filled in for each sprite: its name's buffer is reused, not copied anew.
  SpriteDraw d;
  for (size_t i = first; i < sprites.size(); ++i) {
    SpriteRenderer* s = sprites[i];
    const Placed& at = placed[i];
    const Rect& dst = at.dst;
    const float w = dst.w, h = dst.h;
    if (at.picture) {
      d.sprite = s->sprite;
      d.dst = dst;
      d.flipX = s->flipX != (s->pose.scale.x < 0);
      d.tint = at.tint;
      const auto* sc = s->gameObject->GetComponent<ScrollImage>();
      d.uvOffset = sc ? sc->offset : Vec2{};
      d.angle = -s->pose.rotation;
      d.pivot = {0.5f, 1};
      r.DrawSprite(d);
    } else {
      r.DrawRect(dst, at.tint, w * 0.3f, 0);
    }
    if (!s->label.empty())
      r.DrawText(s->label, {dst.x, dst.y + h * 0.3f, w, h * 0.4f}, h * 0.35f, {1, 1, 1, 1}, Align::Center, true, 0);
  }
  for (GameObject* root : uiRoots) DrawUi(root, r, view.scale, view.origin, {}, unfit_);
  r.EndFrame();
}

}  // namespace qt
