#include "core/Drag.h"

#include <algorithm>

#include "core/AutoMerger.h"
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
  for (Environment e : kEnvironments)
    if (c && c == m.EnvironmentRoot(e)) return EnvironmentName(e);
  return "NONE";
}

// The environments a special or shiny egg may hatch into: every one but the Zoo.
constexpr Environment kHatchEnvironments[] = {Environment::Country, Environment::Planet, Environment::Space,
                                              Environment::Divine};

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
  gameManager->events.Publish(DinoTapped{d});
}

// Opening one kind of egg: its log line, the opening, its tap count and the key that count is kept under.
struct Drag::EggOpening {
  const char* logLine;
  void (DinoManager::*open)();
  int SaveManager::*opened;
  const char* key;
};

void Drag::PressSpecialEgg() {
  gameManager->dino_M->GetAllPopulation();
  OpenEgg(
      {"Clicked: This is an special egg", &DinoManager::RandomSpecial, &SaveManager::specialClicked, "clickedSpecial"});
}

void Drag::PressShiny() {
  if (dinoClicked->dinoNumber != kShinyEggNumber) {
    gameManager->dino_M->OpenedFirstShiny();
    if (!dinoClicked->isEgg)
      if (AudioManager* a = AudioManager::MyInstance()) a->PlayRandomDino();
    return;
  }
  // The census as last counted: a shiny egg does not count again.
  OpenEgg({"Clicked: This is a shiny egg", &DinoManager::RandomShiny, &SaveManager::shinyClicked, "shinyClicked"});
}

void Drag::OpenEgg(const EggOpening& egg) {
  if (!HatchEnvironmentsHaveRoom()) {
    ShowSpecialAreaFull();
    return;
  }
  DinoManager& m = *gameManager->dino_M;
  engine().log.Write(egg.logLine);
  // The egg itself is where its dino lands: the opening puts it there, so no marker is left for the next egg.
  m.specialEggClicked = dinoClicked;
  SaveManager& s = *gameManager->save_M;
  s.AsOneWrite([&] {
    (m.*egg.open)();
    ++(s.*egg.opened);
    s.record.Write(egg.key);
  });
}

void Drag::PressOrdinary() {
  dinoClicked->ClickedDino();
  if (dinoClicked->isEgg) return;
  if (AudioManager* a = AudioManager::MyInstance()) a->PlayRandomDino();
  const Panel* paint = gameManager->ui->canvasPaint;
  if (paint && paint->gameObject->ActiveInHierarchy() && paint->IsOpen())
    if (Painter* p = Painter::MyInstance()) p->PopulateDinoMaterial(dinoClicked);
}

bool Drag::HatchEnvironmentsHaveRoom() const {
  const DinoManager& m = *gameManager->dino_M;
  for (Environment e : kHatchEnvironments)
    if (m.Population(e) >= m.dinoMaxNumber) return false;
  return true;
}

void Drag::ShowSpecialAreaFull() {
  const DinoManager& m = *gameManager->dino_M;
  UIManager& ui = *gameManager->ui;
  ui.ShowPanel(ui.canvasAreaSpecialFull);
  for (size_t i = 0; i < ui.areaSpecialImage.size() && i < std::size(kHatchEnvironments); ++i)
    if (Image* marker = ui.areaSpecialImage[i])
      marker->gameObject->SetActive(m.Population(kHatchEnvironments[i]) >= m.dinoMaxNumber);
}

void Drag::SetSortingOrder(int order) {
  if (auto* s = gameObject->GetComponent<SpriteRenderer>()) s->sortingOrder = order;
}

void Drag::OnBeginDrag(const PointerEvent&) {
  engine().log.Write("Dragging: Begin");
  // A drop window still running from an earlier release must not end this hold.
  engine().scheduler.StopRoutines(this);
  // An egg the merger chose goes with the finger; the nest lets its eggs go.
  if (gameObject->layer == kAutoMergerLayer) gameManager->CancelAutomerge(gameObject->GetComponent<Dino>());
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
  KeepInPen();
  SetSortingOrder(1);
  self->canMerge = true;
  gameManager->dino_M->ChangeToLayer(gameObject->GetComponent<Dino>());
  engine().scheduler.StartRoutine(this, NotHeld());
}

void Drag::KeepInPen() {
  const Collider2D* pen = gameManager->dino_M->eggBounds;
  if (!pen || pen->OverlapPoint(gameObject->position)) return;
  // Just inside the edge, where a finger reaches it again.
  const Rect b = pen->Bounds();
  constexpr float inset = 0.05f;
  gameObject->position = {std::clamp(gameObject->position.x, b.x + inset, b.x + b.w - inset),
                          std::clamp(gameObject->position.y, b.y + inset, b.y + b.h - inset)};
}

Routine Drag::NotHeld() {
  co_await wait(0.5);
  self->beingHeld = false;
  co_await nextFrame();
}

void Drag::OnDrop(const PointerEvent&) { engine().log.Write("Dragging: Dropped"); }

void Drag::Reflect(Reflector& r) { r.Ref("dinoClicked", dinoClicked); }

}  // namespace qt
