#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/Random.h"
#include "platform/render/Pose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class Scene;

// The portrait reference resolution the UI is laid out in; the window scales it to fit.
constexpr Vec2 kReferenceSize{1080, 1920};

// Placement of a UI element in the reference resolution, relative to its parent's top-left corner, y growing
// downwards.
class UIRect : public Component {
 public:
  UIRect() = default;
  UIRect(float x, float y, float w, float h) : rect{x, y, w, h} {}
  const char* ClassName() const override { return "UIRect"; }
  Rect rect;
  // The animated pose of the element and everything in it, about the element's centre.
  Pose pose;
  // The element's rectangle in reference coordinates, with every ancestor's offset applied.
  Rect Absolute() const;
};

enum class Align { Left, Center, Right };

// A text label.
class Text : public Component {
 public:
  const char* ClassName() const override { return "Text"; }
  std::string text;
  int fontSize = 40;
  Color color{1, 1, 1, 1};
  Align align = Align::Center;
  bool bold = false;
  bool outline = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// An image: a sprite with a tint, a fill amount and a silhouette switch.
class Image : public Component {
 public:
  const char* ClassName() const override { return "Image"; }
  std::string sprite;
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  bool preserveAspect = true;
  // Draws the sprite flat in its colour: a black silhouette for locked entries, a tinted one for the reveals.
  bool silhouette = false;
  // Stretches the edges, keeping corners (panels and buttons).
  bool sliced = false;
  // Sizes the element to the sprite's own pixel size (as the renderer measures it).
  void SetNativeSize(Vec2 spritePixels);
};

// A panel: its alpha fades it and its children; it counts as open while it blocks input.
//
// One rule orders what the player meets. A popup (a card, a screen or a reveal that opens over the rest) comes to
// the front of its siblings when it opens, so the latest opened is drawn and pressed first; popups opened in the same
// batch (one press, or one frame of the game's own doing) keep their authored order (a shade under its reveal). A modal
// popup takes every press on what is drawn before it, wherever the press lands; a screen takes presses only where it
// lies. A card the game raises by itself while a modal popup is open waits its turn and opens once no modal popup is
// left; one the player asked for with a press opens at once on top.
class Panel : public Component {
 public:
  Panel();
  const char* ClassName() const override { return "Panel"; }
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  // Opens over the rest (set for the canvas's panels that start closed; content can say otherwise).
  bool popup = false;
  enum class Modality { Auto, Modal, Local };
  // Auto: modal when a button inside asks for an answer (cards, reveals); Local: only where it lies (screens).
  Modality modality = Modality::Auto;
  bool IsOpen() const { return blocksRaycasts; }
  // An open popup that takes every press on what is drawn before it.
  bool IsModal() const;
  // A modal popup smaller than the screen (a prompt): it waits its turn and dims what it covers.
  bool IsCard() const;
  // Asked to open while a modal popup was in front; it opens when its turn comes.
  bool IsWaiting() const { return waitingTurn_ > 0; }
  // Shows the panel (alpha 1, input blocked) or hides it (alpha 0, input passed through), following the rule above.
  void Show(bool on);

 private:
  // Opens the card whose turn has come, once no modal popup is left open.
  static void OpenNextWaiting(Scene& scene);
  // Moves this popup in front of its siblings, behind those opened in the same frame and authored after it.
  void Raise();
  long createdOrder_;
  // When it last opened: the frame and the click, so what one press or one frame opens is one batch.
  std::pair<long, long> opened_{-1, -1};
  long waitingTurn_ = 0;
};

// Moves `o` in front of its siblings, as an opening popup comes; toasts and reward popups stay in front of it.
void BringToFront(GameObject& o);

// The topmost open popup of the scene (nullptr: none); Esc closes it.
Panel* TopPopup(Scene& scene);

// A button: click handlers run when it is interactable and reachable.
class Button : public Component {
 public:
  const char* ClassName() const override { return "Button"; }
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs every handler (the input layer checks reachability first).
  void Click();
  // Whether a click's handlers are running: what opens then was asked for by the player.
  static bool Clicking();
};

// A scrolling image: its texture offset moves with `speed` per second (parallax backgrounds).
class ScrollImage final : public Component {
 public:
  ScrollImage() { wantsUpdate = true; }
  const char* ClassName() const override { return "ScrollImage"; }
  void Update(float dt) override {
    offset = offset + speed * dt;
    offset.x -= static_cast<float>(static_cast<int>(offset.x));
    offset.y -= static_cast<float>(static_cast<int>(offset.y));
  }
  Vec2 speed;
  Vec2 offset;
};

// Input reachability: a button reacts only when active, interactable, inside no closed or non-interactable
// panel, and not covered by an open panel drawn above it (a modal one covers it anywhere).
bool IsReachable(const Button& b);
// The alpha of an element: the product of its panels' alphas.
float EffectiveAlpha(const GameObject& o);

}  // namespace qt
