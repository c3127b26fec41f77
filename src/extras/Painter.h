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

// The painter: recolours dinosaurs by number.
class Painter : public Component {
 public:
  const char* ClassName() const override { return "Painter"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // The scene's painter, found once and cached; nullptr when there is none.
  static Painter* MyInstance();
  // A creature entering the world: a random colour, or its level's chosen one.
  void RandomColor(Dino* dino, int COLORRANDOM);
  void ChangeColors(int dino, SpriteRenderer* renderer, int colorNumber);
  // A pressed creature handed to the painter.
  void PopulateDinoMaterial(Dino* dino);

  GameManager* gameManager = nullptr;
  // The palette; colour k is variant k of every dinosaur's sprites.
  std::vector<Color> paintMaster;
  // The painter's entry button on the main screen.
  GameObject* paintButton = nullptr;
  // The shiny sprite of each dinosaur number.
  std::vector<std::string> spriteShiny;
  // Called by the screens when the painter panel opens, in this order.
  void _OpeningPainter();
  void SelectFirst();

 private:
  static Handle<Painter> instance;
};

}  // namespace qt
