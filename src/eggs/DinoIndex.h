#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace qt {

class Image;
class Text;

// One VezeVaz entry: a dinosaur's face and name, a black silhouette and "???" until it is discovered.
class DinoIndex : public Component {
 public:
  const char* ClassName() const override { return "DinoIndex"; }
  void Reflect(Reflector& r) override;

  // Sets the entry's number, face sprite and name.
  void UpdateIndex(int numberFed, const std::string& dinoFace, const std::string& dinoName);
  // Shows the face in its own colours with `dinoName`, or black with "???".
  void ShowDiscovered(bool discovered, const std::string& dinoName);

  int dinoNumber = 0;
  Image* imageToChange = nullptr;
  Text* dinoNameText = nullptr;
};

}  // namespace qt
