#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

namespace qt {

namespace {

constexpr float kRefW = kReferenceSize.x, kRefH = kReferenceSize.y;

int LayerRank(const std::string& layer) {
  const auto& order = engine().sortingLayers;
  auto it = std::find(order.begin(), order.end(), layer);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin());
}

void CollectSprites(GameObject* o, std::vector<SpriteRenderer*>& out) {
  if (!o->ActiveSelf()) return;
  for (auto& c : o->Components())
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->visible && s->enabled) out.push_back(s);
  for (GameObject* ch : o->Children()) CollectSprites(ch, out);
}

Rect ToPixels(Rect ref, float scale, Vec2 origin) {
  return {origin.x + ref.x * scale, origin.y + ref.y * scale, ref.w * scale, ref.h * scale};
}

void DrawUi(GameObject* o, Renderer& r, float scale, Vec2 origin, float alpha) {
  if (!o->ActiveSelf()) return;
  if (auto* p = o->GetComponent<Panel>()) alpha *= p->alpha;
  if (alpha <= 0.001f) return;
  auto* rt = o->GetComponent<UIRect>();
  if (rt) {
    const Rect px = ToPixels(rt->Absolute(), scale, origin);
    if (auto* im = o->GetComponent<Image>(); im && im->enabled) {
      Color c = im->color;
      c.a *= alpha;
      if (!im->sprite.empty()) {
        Rect dst = px;
        const Vec2 ss = r.SpriteSize(im->sprite);
        if (im->preserveAspect && !im->sliced && ss.x > 0) {
          const float k = std::min(px.w / ss.x, px.h / ss.y);
          dst = {px.x + (px.w - ss.x * k) / 2, px.y + (px.h - ss.y * k) / 2, ss.x * k, ss.y * k};
        }
        SpriteDraw d{im->sprite, dst, false, c, im->fillAmount, im->fillMethod, im->silhouette, im->sliced, {}};
        if (auto* sc = o->GetComponent<ScrollImage>()) d.uvOffset = sc->offset;
        r.DrawSprite(d);
      } else {
        r.DrawRect(px, c, 24 * scale);
      }
    }
    if (auto* t = o->GetComponent<Text>(); t && t->enabled && !t->text.empty()) {
      Color c = t->color;
      c.a *= alpha;
      r.DrawText(t->text, px, static_cast<float>(t->fontSize) * scale, c, t->align, t->outline);
    }
  }
  for (GameObject* ch : o->Children()) DrawUi(ch, r, scale, origin, alpha);
}

}  // namespace

Vec2 SceneDrawer::ToWorld(Vec2 pixel, const Camera& cam, Vec2 surface) const {
  const float unitsPerPixel = cam.halfHeight * 2 / (kRefH * scale);
  return {cam.center.x + (pixel.x - surface.x / 2) * unitsPerPixel,
          cam.center.y - (pixel.y - surface.y / 2) * unitsPerPixel};
}

Vec2 SceneDrawer::WorldToPixel(Vec2 world, const Camera& cam, Vec2 surface) const {
  const float pixelsPerUnit = kRefH * scale / (cam.halfHeight * 2);
  return {surface.x / 2 + (world.x - cam.center.x) * pixelsPerUnit,
          surface.y / 2 - (world.y - cam.center.y) * pixelsPerUnit};
}

void SceneDrawer::Draw(Scene& scene, Renderer& r, const Camera& cam, Color clear) {
  const Vec2 surface = r.Size();
  scale = std::min(surface.x / kRefW, surface.y / kRefH);
  origin = {(surface.x - kRefW * scale) / 2, (surface.y - kRefH * scale) / 2};
  r.BeginFrame(clear);

  std::vector<SpriteRenderer*> sprites;
  std::vector<GameObject*> uiRoots;
  for (GameObject* root : scene.Roots()) {
    if (root->GetComponent<UIRect>())
      uiRoots.push_back(root);
    else
      CollectSprites(root, sprites);
  }
  std::stable_sort(sprites.begin(), sprites.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
    const int la = LayerRank(a->sortingLayer), lb = LayerRank(b->sortingLayer);
    if (la != lb) return la < lb;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Lower creatures stand in front.
    return a->gameObject->position.y > b->gameObject->position.y;
  });
  const float pixelsPerUnit = kRefH * scale / (cam.halfHeight * 2);
  for (SpriteRenderer* s : sprites) {
    const Vec2 ss = r.SpriteSize(s->sprite);
    const float h = s->size * pixelsPerUnit;
    const float w = ss.y > 0 ? h * ss.x / ss.y : h;
    const Vec2 p = WorldToPixel(s->gameObject->position, cam, surface);
    // The pivot is the bottom centre: creatures stand on their position.
    const Rect dst{p.x - w / 2, p.y - h, w, h};
    if (!s->sprite.empty() && ss.x > 0) {
      r.DrawSprite({s->sprite, dst, s->flipX, s->color, 1, FillMethod::None, false, false, {}});
    } else {
      r.DrawRect(dst, s->color, w * 0.3f);
    }
    if (!s->label.empty())
      r.DrawText(s->label, {dst.x, dst.y + h * 0.3f, w, h * 0.4f}, h * 0.35f, {1, 1, 1, 1}, Align::Center, true);
  }
  for (GameObject* root : uiRoots) DrawUi(root, r, scale, origin, 1);
  r.EndFrame();
}

}  // namespace qt
