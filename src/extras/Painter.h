#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;
class Dino;
class SpriteRenderer;
class GameObject;
class Image;
class Text;
class Paint;
class PaintButton;

// The painter: every dinosaur number from 1 to 36 comes in one sprite per palette colour. The panel lists one button
// per paintable number (locked until reached) and one swatch per colour; a swatch recolours every dinosaur of the
// selected number in the world at once, shows it in the preview and is remembered for those that enter later.
class Painter : public Component {
 public:
  const char* ClassName() const override { return "Painter"; }
  void Awake() override;
  void Start() override;
  void Reflect(Reflector& r) override;
  // The scene's painter, found once and cached; nullptr when there is none.
  static Painter* MyInstance();

  // Called by the screens when the painter panel opens, in this order: the buttons locked or not, then number 1.
  void _OpeningPainter();
  void SelectFirst();
  // Shows dinosaur number `dinoNumber` in the preview with its saved colour, for the swatches to paint.
  void SelectDino(int dinoNumber);
  // A swatch pressed: the selected number painted in colour k, and the choice saved for those that enter later.
  void ChooseColor(int colorNumber);
  // Paints every dinosaur of number n in the world (shinies excepted) and the preview with colour k.
  void SwitchSprite(int dinoClickedNumber, int colorNumber);
  // Colour k of number n on one renderer; nothing for numbers outside 1 to 36 or colours not in the palette.
  void ChangeColors(int dino, SpriteRenderer* renderer, int colorNumber);
  // Colour k on a creature entering the world, on its own renderer.
  void RandomColor(Dino* dino, int COLORRANDOM);
  // Colour k of number n in the preview.
  void ChangeColorsShowcase(int dino, int colorNumber);
  // Pages through the dinosaur buttons.
  void _ScrollPaintButtons(int pages);
  // A pressed creature handed to the painter: nothing to do.
  void PopulateDinoMaterial(Dino* dino);

  GameManager* gameManager = nullptr;
  // The palette; colour k is swatch k and variant k of every sprite list.
  std::vector<Color> paintMaster;
  // The painter's entry button on the main screen.
  GameObject* paintButton = nullptr;
  // The swatches, built under their parent from their template.
  GameObject* paintParent = nullptr;
  Prefab paintTemplate;
  std::vector<Paint*> allPaints;
  // The dinosaur being painted.
  int dinoNumberClicked = 1;
  // The large preview and the name under it.
  Image* dinoShowcase = nullptr;
  Text* dinoShowcaseName = nullptr;
  // The dinosaur buttons, built under their parent from their template, and the layout fillers kept after them.
  GameObject* paintButtonParent = nullptr;
  Prefab paintButtonTemplate;
  std::vector<PaintButton*> allPaintButtons;
  std::vector<GameObject*> allPaintEmpties;
  // "page / pages" of the dinosaur buttons.
  Text* pageText = nullptr;
  // sprite1 … sprite36: entry k of sprite[n] is number n in colour k (sprite[0] stays empty).
  std::vector<std::vector<std::string>> sprite;
  // The shiny sprite of each dinosaur number.
  std::vector<std::string> spriteShiny;

 private:
  // Sprite k of number n; nullptr outside the lists (logged once for a colour the palette no longer has).
  const std::string* Variant(int n, int k) const;
  // The swatch of the selected number's saved colour is marked.
  void MarkChosenSwatch();
  static Handle<Painter> instance;
};

}  // namespace qt
