/*
 * Fills in and starts the UIManager's reward popup for one creature, choosing the DNA popup or the
 * general currency popup by the currency's name, and registers its sprites and SpawnPopup for
 * reflection.
 */
#include "core/ClickReward.h"

#include "core/GameManager.h"
#include "core/PopupAnimator.h"
#include "eggs/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"

namespace qt {

void ClickReward::SpawnPopup(const std::string& CURRENCY, float earned) {
  UIManager& ui = *GameManager::MyInstance()->ui;
  // The amount is formatted with the engine's locale, so its look follows the player's settings.
  const std::string text = "+ " + numtext::General(earned, engine().locale);
  // The popup rises from over the head of the creature this popup belongs to.
  const GameObject* creature = gameObject->Parent() ? gameObject->Parent() : gameObject;
  Vec2 head = creature->position;
  // The top edge of the collider serves as the head: bounds with y 2 and h 1.5 put the popup at
  // 3.5. Without a collider it starts at the creature's own position.
  if (const auto* body = creature->GetComponent<Collider2D>()) head.y = body->Bounds().y + body->Bounds().h;
  auto spawn = [&](PopupAnimator* anim) {
    if (!anim) return;
    anim->anchor = head;
    anim->SetTrigger("SPAWN");
  };
  // DNA has its own animator and label, so no icon is chosen for it.
  if (CURRENCY == "DNA") {
    spawn(ui.animatorDNAEarned);
    if (ui.clickDNAEarnedText) ui.clickDNAEarnedText->text = text;
    return;
  }
  // A name that matches none of these leaves the icon from the previous popup.
  if (Image* icon = ui.clickCurrencyEarnedImage) {
    if (CURRENCY == "COINS")
      icon->sprite = dinoCoinsSprite;
    else if (CURRENCY == "COSMODONS")
      icon->sprite = cosmodonsSprite;
    else if (CURRENCY == "DINOCHRONS")
      icon->sprite = dinochronSprite;
  }
  spawn(ui.animatorCurrencyEarned);
  if (ui.clickCurrencyEarnedText) ui.clickCurrencyEarnedText->text = text;
}

void ClickReward::Reflect(Reflector& r) {
  r.Field("dinoCoinsSprite", dinoCoinsSprite);
  r.Field("cosmodonsSprite", cosmodonsSprite);
  r.Field("dinochronSprite", dinochronSprite);
  r.Field("dnaSprite", dnaSprite);
  r.Op("SpawnPopup", this, &ClickReward::SpawnPopup);
}

}  // namespace qt
