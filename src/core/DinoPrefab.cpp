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

// The art draws every level in the same frame, each a little larger (an egg fills about 0.4 of it, the final
// dino all of it); the collider covers the creature, not the frame.
float BodyShare(int dinoNumber) {
  const int level = dinoNumber >= 0 && dinoNumber < kLevelLists ? dinoNumber : 0;
  return 0.42f + 0.55f * static_cast<float>(level) / (kLevelLists - 1);
}

void AddBody(GameObject& o, const DinoTemplate& t, int dinoNumber) {
  o.AddComponent<Collider2D>();
  DinoPrefab::FitBody(o, t, dinoNumber);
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

void DinoPrefab::FitBody(GameObject& o, const DinoTemplate& t, int dinoNumber) {
  auto* c = o.GetComponent<Collider2D>();
  if (!c) return;
  const float body = t.size * BodyShare(dinoNumber);
  // The sprite stands on the object's position.
  c->size = {body * 0.9f, body};
  c->offset = {0, body / 2};
}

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
            AddBody(o, t, dinoNumber);
            AddPopup(o);
            if (levelLabel) AddLevelLabel(o);
          }};
}

}  // namespace qt
