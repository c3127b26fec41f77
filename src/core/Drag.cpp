#include "core/Drag.h"

#include "core/Dino.h"
#include "core/DinoBehaviour.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/AudioManager.h"
#include "extras/Painter.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

const char* EnvName(Environment e) {
  const char* n = EnvironmentName(e);
  return *n ? n : "NONE";
}

// The name of the environment on screen, for the press log.
std::string OnScreen(const DinoManager& m) {
  const GameObject* c = m.currentEnvironment;
  for (Environment e :
       {Environment::Zoo, Environment::Country, Environment::Planet, Environment::Space, Environment::Divine})
    if (c && c == m.EnvironmentRoot(e)) return EnvironmentName(e);
  return "NONE";
}

void Store(const char* key, int value) {
  if (engine().prefs) engine().prefs->SetInt(key, value);
}

}  // namespace

void Drag::Awake() {
  self = gameObject->GetComponent<Merge>();
  gameManager = GameManager::MyInstance();
}

void Drag::Start() {
  if (!engine().physics.HasPointerCaster()) engine().physics.AddPointerCaster();
}

void Drag::OnPointerDown(const PointerEvent&) {
  Dino* d = gameObject->GetComponent<Dino>();
  if (!d) return;
  DinoManager& m = *gameManager->dino_M;
  dinoClicked = d;
  dinoBehaviour = gameObject->GetComponent<DinoBehaviour>();
  engine().log.Write(std::string("CLICKED: We clicked a dino from ") + EnvName(d->dinoEnvironment) +
                     " and we are in the " + OnScreen(m));
  d->beingAutomerged = false;
  engine().log.Write("Clicked: This is a dino and the GameObject's name is " + gameObject->name);
  if (gameObject->name == m.specialDinoPrefab.name + "(Clone)") {
    PressSpecialEgg();
  } else if (gameObject->name == m.shinyDinoPrefab.name + "(Clone)") {
    PressShiny();
  } else {
    PressOrdinary();
  }
}

void Drag::PressSpecialEgg() {
  DinoManager& m = *gameManager->dino_M;
  m.GetAllPopulation();
  if (!OuterEnvironmentsHaveRoom()) {
    ShowSpecialAreaFull();
    return;
  }
  engine().log.Write("Clicked: This is an special egg");
  m.specialEggClicked = dinoClicked;
  gameManager->dinoExactPosition = gameObject;
  m.RandomSpecial();
  SaveManager& s = *gameManager->save_M;
  Store("clickedSpecial", ++s.specialClicked);
}

void Drag::PressShiny() {
  DinoManager& m = *gameManager->dino_M;
  if (dinoClicked->dinoNumber != kShinyEggNumber) {
    m.OpenedFirstShiny();
    if (!dinoClicked->isEgg)
      if (AudioManager* a = AudioManager::MyInstance()) a->PlayRandomDino();
    return;
  }
  if (!OuterEnvironmentsHaveRoom()) {
    ShowSpecialAreaFull();
    return;
  }
  engine().log.Write("Clicked: This is a shiny egg");
  m.specialEggClicked = dinoClicked;
  gameManager->dinoExactPosition = gameObject;
  m.RandomShiny();
  SaveManager& s = *gameManager->save_M;
  Store("shinyClicked", ++s.shinyClicked);
}

void Drag::PressOrdinary() {
  dinoClicked->ClickedDino();
  if (dinoClicked->isEgg) return;
  if (AudioManager* a = AudioManager::MyInstance()) a->PlayRandomDino();
  const Panel* paint = gameManager->ui->canvasPaint;
  if (paint && paint->gameObject->ActiveInHierarchy() && paint->IsOpen())
    if (Painter* p = Painter::MyInstance()) p->PopulateDinoMaterial(dinoClicked);
}

bool Drag::OuterEnvironmentsHaveRoom() const {
  const DinoManager& m = *gameManager->dino_M;
  const int max = m.dinoMaxNumber;
  return m.popCountry < max && m.popPlanet < max && m.popSpace < max && m.popDivine < max;
}

void Drag::ShowSpecialAreaFull() {
  const DinoManager& m = *gameManager->dino_M;
  UIManager& ui = *gameManager->ui;
  ui.ShowPanel(ui.canvasAreaSpecialFull);
  const int pops[] = {m.popCountry, m.popPlanet, m.popSpace, m.popDivine};
  for (size_t i = 0; i < ui.areaSpecialImage.size() && i < std::size(pops); ++i)
    if (Image* marker = ui.areaSpecialImage[i]) marker->gameObject->SetActive(pops[i] >= m.dinoMaxNumber);
}

void Drag::SetSortingOrder(int order) {
  if (auto* s = gameObject->GetComponent<SpriteRenderer>()) s->sortingOrder = order;
}

void Drag::OnBeginDrag(const PointerEvent&) {
  engine().log.Write("Dragging: Begin");
  // A drop window still running from an earlier release must not end this hold.
  engine().scheduler.StopRoutines(this);
  gameObject->layer = "Being Held";
  self->canMerge = false;
  self->beingHeld = true;
  SetSortingOrder(100);
  if (auto* c = gameObject->GetComponent<Collider2D>()) c->isTrigger = true;
}

void Drag::OnDrag(const PointerEvent& e) {
  mousePosition = e.world;
  gameObject->position = e.world;
  gameObject->z = 0;
}

void Drag::OnEndDrag(const PointerEvent&) {
  engine().log.Write("Dragging: End");
  if (!dinoBehaviour) dinoBehaviour = gameObject->GetComponent<DinoBehaviour>();
  dinoBehaviour->OutsideOfBounds();
  SetSortingOrder(1);
  self->canMerge = true;
  gameManager->dino_M->ChangeToLayer(gameObject->GetComponent<Dino>());
  engine().scheduler.StartRoutine(this, NotHeld());
}

Routine Drag::NotHeld() {
  co_await wait(0.5);
  self->beingHeld = false;
  co_await nextFrame();
}

void Drag::OnDrop(const PointerEvent&) { engine().log.Write("Dragging: Dropped"); }

void Drag::Reflect(Reflector& r) { r.Ref("dinoClicked", dinoClicked); }

}  // namespace qt
