/*
 * Recolours dinosaurs by swapping sprite names instead of tinting: Awake builds a name for each
 * paintable number and palette colour, and Variant is the single checked way to look one up. Start
 * then creates the swatches and dinosaur buttons, which call back into ChooseColor and SelectDino.
 * dinoNumberClicked links the two, since a swatch paints whichever number was selected last. The
 * chosen colours live in the save manager's colorsSaved, indexed by dinosaur number.
 */
#include "extras/Painter.h"

#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "extras/Paint.h"
#include "extras/PaintButton.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ScrollGrid.h"

namespace qt {

namespace {

constexpr int kFirstPainted = 1, kLastPainted = 36;

bool Painted(int n) { return n >= kFirstPainted && n <= kLastPainted; }

}  // namespace

Handle<Painter> Painter::instance;

Painter* Painter::MyInstance() {
  if (Painter* p = instance.Get()) return p;
  instance.Set(engine().scene ? engine().scene->FindObjectOfType<Painter>() : nullptr);
  return instance.Get();
}

// Needs the dinosaur table and paintMaster to be filled already. The gameManager member is still
// null until Start, so from here to there only the calls that avoid it, such as ChangeColors and
// RandomColor, can be used.
void Painter::Awake() {
  // Creatures take their colours while the save is read, before any scene-start step.
  const std::vector<Dinosaur>& master = GameManager::MyInstance()->dino_M->dinoMaster;
  // One list per table row keeps the index equal to the dinosaur number; rows outside the
  // paintable range keep an empty list.
  sprite.assign(master.size(), {});
  spriteShiny.clear();
  for (size_t n = 0; n < master.size(); ++n) {
    const std::string& own = master[n].prefab.sprite;
    spriteShiny.push_back(own + "_shiny");
    if (!Painted(static_cast<int>(n))) continue;
    // With a prefab sprite "rex" and three palette colours, this yields rex_color_0, rex_color_1
    // and rex_color_2.
    for (size_t k = 0; k < paintMaster.size(); ++k) sprite[n].push_back(own + "_color_" + std::to_string(k));
  }
}

void Painter::Start() {
  gameManager = GameManager::MyInstance();
  for (size_t k = 0; k < paintMaster.size(); ++k) {
    auto* p = engine().scene->Instantiate(paintTemplate, paintParent, {})->GetComponent<Paint>();
    p->paintColor = paintMaster[k];
    if (p->paintImage) p->paintImage->color = paintMaster[k];
    p->painter = this;
    p->colorNumber = static_cast<int>(k);
    allPaints.push_back(p);
    engine().registry.Add(p, true);
  }
  const std::vector<Dinosaur>& master = gameManager->dino_M->dinoMaster;
  for (size_t n = 0; n < master.size(); ++n) {
    // These two numbers get no button, so a position in allPaintButtons need not equal a dinosaur
    // number; use the button's dinoNumber instead.
    if (n == kZooEggNumber || n == kPlanetEggNumber) continue;
    auto* b = engine().scene->Instantiate(paintButtonTemplate, paintButtonParent, {})->GetComponent<PaintButton>();
    b->dinoNumber = static_cast<int>(n);
    b->gameManager = gameManager;
    b->painter = this;
    b->dinoToColor = dinoShowcase;
    if (b->face) b->face->sprite = master[n].dinoFace;
    allPaintButtons.push_back(b);
    engine().registry.Add(b, true);
  }
  // The fillers are moved behind the buttons just created, so that they stay last in the layout.
  for (GameObject* filler : allPaintEmpties)
    if (filler) filler->SetAsLastSibling();
  if (ScrollGrid* grid = paintButtonParent ? paintButtonParent->GetComponent<ScrollGrid>() : nullptr)
    grid->pageText = pageText;
  _OpeningPainter();
}

void Painter::_OpeningPainter() {
  // The highest number reached is itself open: with highestDinoUnlocked at 7, button 7 is unlocked
  // and button 8 is locked.
  for (PaintButton* b : allPaintButtons) b->Lock(gameManager->highestDinoUnlocked < b->dinoNumber);
}

void Painter::SelectFirst() {
  if (!allPaintButtons.empty()) SelectDino(allPaintButtons.front()->dinoNumber);
}

void Painter::SelectDino(int dinoNumber) {
  dinoNumberClicked = dinoNumber;
  for (PaintButton* b : allPaintButtons)
    if (b->selectedMark) b->selectedMark->SetActive(b->dinoNumber == dinoNumber);
  const std::vector<Dinosaur>& master = gameManager->dino_M->dinoMaster;
  if (dinoNumber >= 0 && static_cast<size_t>(dinoNumber) < master.size()) {
    const Dinosaur& row = master[static_cast<size_t>(dinoNumber)];
    // The plain sprite goes in first, so a number with no colour variant still shows its own
    // picture when ChangeColorsShowcase finds nothing to apply.
    if (dinoShowcase) dinoShowcase->sprite = row.prefab.sprite;
    if (dinoShowcaseName) dinoShowcaseName->text = row.name;
  }
  const std::vector<int>& saved = gameManager->save_M->colorsSaved;
  // A negative number becomes a huge index here, fails the size check below and falls back to
  // colour 0.
  const size_t n = static_cast<size_t>(dinoNumber);
  ChangeColorsShowcase(dinoNumber, n < saved.size() ? saved[n] : 0);
  MarkChosenSwatch();
}

void Painter::ChooseColor(int colorNumber) {
  std::vector<int>& saved = gameManager->save_M->colorsSaved;
  const size_t n = static_cast<size_t>(dinoNumberClicked);
  // Leaves before painting when the number is not paintable or has no slot in the save, so no
  // colour is shown that could not be remembered.
  if (!Painted(dinoNumberClicked) || n >= saved.size()) return;
  SwitchSprite(dinoNumberClicked, colorNumber);
  // Set before MarkChosenSwatch, which reads the saved list to decide which swatch to mark.
  saved[n] = colorNumber;
  // A choice is a player's action: it is kept at once, not only at the next full save.
  gameManager->save_M->record.Write("colorsSaved{0}");
  MarkChosenSwatch();
}

// Walks the whole pool and compares numbers, so the cost grows with the creatures in it. The
// preview is repainted even if the given number is not the selected one.
void Painter::SwitchSprite(int dinoClickedNumber, int colorNumber) {
  for (Dino* d : gameManager->dinosInPool)
    if (d->dinoNumber == dinoClickedNumber && !d->isShiny)
      ChangeColors(dinoClickedNumber, d->gameObject->GetComponent<SpriteRenderer>(), colorNumber);
  ChangeColorsShowcase(dinoClickedNumber, colorNumber);
}

// The result points into the sprite lists and stays valid only while they are not rebuilt. Callers
// treat nullptr as leaving the current sprite alone. With a palette of 8 colours, k = 7 is the
// last one found; k = 8 is logged and gives nullptr, while an unpaintable number gives nullptr
// without a log line.
const std::string* Painter::Variant(int n, int k) const {
  if (!Painted(n) || static_cast<size_t>(n) >= sprite.size()) return nullptr;
  const std::vector<std::string>& list = sprite[static_cast<size_t>(n)];
  if (k >= 0 && static_cast<size_t>(k) < list.size()) return &list[static_cast<size_t>(k)];
  engine().log.WriteOnce("PAINTER: Colour " + std::to_string(k) + " of dino " + std::to_string(n) +
                         " is not in the palette; it keeps a random colour");
  return nullptr;
}

void Painter::ChangeColors(int dino, SpriteRenderer* renderer, int colorNumber) {
  if (!renderer) return;
  if (const std::string* s = Variant(dino, colorNumber)) renderer->sprite = *s;
}

void Painter::RandomColor(Dino* dino, int COLORRANDOM) {
  if (dino && dino->gameObject)
    ChangeColors(dino->dinoNumber, dino->gameObject->GetComponent<SpriteRenderer>(), COLORRANDOM);
}

void Painter::ChangeColorsShowcase(int dino, int colorNumber) {
  if (!dinoShowcase) return;
  if (const std::string* s = Variant(dino, colorNumber)) dinoShowcase->sprite = *s;
}

void Painter::MarkChosenSwatch() {
  const std::vector<int>& saved = gameManager->save_M->colorsSaved;
  const size_t n = static_cast<size_t>(dinoNumberClicked);
  // Uses the same fallback as SelectDino, so the marked swatch agrees with the preview: a number
  // without a saved entry counts as colour 0.
  const int chosen = n < saved.size() ? saved[n] : 0;
  for (Paint* p : allPaints)
    if (p->chosenMark) p->chosenMark->SetActive(p->colorNumber == chosen);
}

void Painter::_ScrollPaintButtons(int pages) {
  // Paging is left to the ScrollGrid on the buttons' parent; without a parent or a grid the call
  // does nothing.
  if (ScrollGrid* grid = paintButtonParent ? paintButtonParent->GetComponent<ScrollGrid>() : nullptr)
    grid->_Page(pages);
}

// Pressing a creature while the painter is open needs nothing of it: the buttons choose the number.
void Painter::PopulateDinoMaterial(Dino*) {}

void Painter::Reflect(Reflector& r) {
  r.Ref("paintButton", paintButton);
  r.Ref("paintParent", paintParent);
  r.RefList("allPaints", allPaints);
  r.Field("dinoNumberClicked", dinoNumberClicked);
  r.Ref("dinoShowcase", dinoShowcase);
  r.Ref("dinoShowcaseName", dinoShowcaseName);
  r.Ref("paintButtonParent", paintButtonParent);
  r.RefList("allPaintButtons", allPaintButtons);
  r.RefList("allPaintEmpties", allPaintEmpties);
  r.Ref("pageText", pageText);
  r.Field("spriteShiny", spriteShiny);
  r.Op("_OpeningPainter", this, &Painter::_OpeningPainter);
  r.Op("SelectFirst", this, &Painter::SelectFirst);
  r.Op("SelectDino", this, &Painter::SelectDino);
  r.Op("ChooseColor", this, &Painter::ChooseColor);
  r.Op("SwitchSprite", this, &Painter::SwitchSprite);
  r.Op("ChangeColorsShowcase", this, &Painter::ChangeColorsShowcase);
  r.Op("_ScrollPaintButtons", this, &Painter::_ScrollPaintButtons);
}

}  // namespace qt
