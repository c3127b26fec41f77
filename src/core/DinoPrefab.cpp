#include "core/DinoPrefab.h"

#include "core/ClickReward.h"
#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/Drag.h"
#include "core/Merge.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

void AddSprite(GameObject& o, const DinoTemplate& t, int dinoNumber) {
  auto* s = o.AddComponent<SpriteRenderer>();
  s->sprite = t.sprite;
  s->size = t.size;
  s->sortingOrder = 1;
  // Until the art exists every level still shows which one it is.
  if (engine().SpriteSize(t.sprite).x <= 0) s->label = std::to_string(dinoNumber);
}

void AddBody(GameObject& o, const DinoTemplate& t) {
  auto* c = o.AddComponent<Collider2D>();
  // The sprite stands on the object's position.
  c->size = {t.size * 0.8f, t.size * 0.9f};
  c->offset = {0, t.size * 0.45f};
  o.AddComponent<Rigidbody2D>();
}

void AddPopup(GameObject& o) {
  GameObject* p = o.scene().Create("Popup", &o);
  auto* r = p->AddComponent<ClickReward>();
  r->spriteToChange = p->AddComponent<SpriteRenderer>();
  r->spriteToChange->visible = false;
  r->spriteToChange->sortingLayer = "Popup";
}

// The final dino carries its level on a label of its own.
void AddLevelLabel(GameObject& o) {
  GameObject* c = o.scene().Create("Canvas", &o);
  c->AddComponent<Text>()->text = "0";
}

}  // namespace

Prefab DinoPrefab::Of(const DinoTemplate& t, int dinoNumber, Environment env, bool levelLabel) {
  return {t.name, [t, dinoNumber, env, levelLabel](GameObject& o) {
            o.tag = "Merger";
            auto* d = o.AddComponent<Dino>();
            d->dinoNumber = dinoNumber;
            d->dinoName = t.name;
            d->dinoEnvironment = env;
            d->noFlip = t.noFlip;
            o.AddComponent<Merge>();
            o.AddComponent<Drag>();
            auto* b = o.AddComponent<DinoBehaviour>();
            b->myDino = d;
            b->speed = kSpeed;
            b->idleWait = kIdleWait;
            AddSprite(o, t, dinoNumber);
            AddBody(o, t);
            AddPopup(o);
            if (levelLabel) AddLevelLabel(o);
          }};
}

}  // namespace qt
