/*
 * Plays the two reveal sequences, a slowing roulette of silhouettes and a flashing evolution, as
 * coroutines on the engine's scheduler. The public entry points start SetRandomImage or
 * SetEvoImage, which change the picture step by step through GetRandomSprite, GetSprite and the
 * small null-checking helpers, with waits between the steps. Buttons, fans and most colours come
 * from UIManager; names, sprites and the evolve cost come from DinoManager. Start must have run
 * before a sequence begins, because it fills the gameManager, ui and sprite list that the
 * sequences read.
 */
#include "eggs/RandomDinoImage.h"

#include <algorithm>
#include <iterator>

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/AudioManager.h"
#include "extras/ShareButton.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// The roulette: a first silhouette, then thirteen more that slow down before it lands (3.1 s in all).
constexpr double kFirstWait = 0.1;
constexpr double kRouletteWaits[] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.2, 0.3, 0.3, 0.5, 0.8};
// The roulette draws from at least the first six dinos.
constexpr int kFewestFaces = 6;
// The evolution: the dino, then its next level and itself in turn, four times each (1.9 s in all).
constexpr double kEvolutionWaits[] = {0.1, 0.1, 0.1, 0.1, 0.2, 0.3, 0.4, 0.5};

void ShowObject(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void ShowImage(Image* i, bool on) {
  if (i) i->gameObject->SetActive(on);
}

std::string FinalLine(int n) { return "RANDOM IMAGE: Final sprite #" + std::to_string(n); }

}  // namespace

// Rebuilds the sprite list in catalogue order, so that a dino number indexes it directly. Clearing
// it first keeps a second run, or entries loaded through Reflect, from shifting the numbers.
void RandomDinoImage::Start() {
  gameManager = GameManager::MyInstance();
  ui = gameManager->ui;
  dinoSprites.clear();
  for (const Dinosaur& row : gameManager->dino_M->dinoMaster) dinoSprites.push_back(row.prefab.sprite);
}

void RandomDinoImage::PlaySihlouetteAnimation(int maxDino, int unlocked) {
  Background(ui->defaultColor);
  // The shadow stays hidden while the roulette runs; SetRandomImage shows it again as its last
  // step.
  ShowImage(sihlouetteBlackImage, false);
  engine().log.Write("RANDOM IMAGE: Starting to play aniamtion - max is " + std::to_string(maxDino) +
                     " and the one we got is " + std::to_string(unlocked));
  engine().scheduler.StartRoutine(this, SetRandomImage(maxDino, unlocked));
}

void RandomDinoImage::ChangeSpriteToUpgraded(int dinoUnlocked) {
  engine().scheduler.StartRoutine(this, SetEvoImage(dinoUnlocked - 1, dinoUnlocked, false));
}

void RandomDinoImage::ChangeSpriteToShiny(int dinoFakeUnlock) {
  engine().scheduler.StartRoutine(this, SetEvoImage(dinoFakeUnlock - 1, dinoFakeUnlock, true));
}

Routine RandomDinoImage::SetRandomImage(int max, int unlocked) {
  ui->DisableSpecialButtons();
  SetName("???", kWhite);
  // With max 2 the draw is still over six dinos. GetRandomSprite then caps the number at the
  // sprites there are.
  max = std::max(max, kFewestFaces);
  if (imageToChange) imageToChange->color = kBlack;
  Silhouette(true);
  GetRandomSprite(max);
  co_await wait(kFirstWait);
  for (double w : kRouletteWaits) {
    PlaySound("Random Sound");
    GetRandomSprite(max);
    co_await wait(w);
  }
  PlaySound("Collect Sound");
  DinoManager& dm = *gameManager->dino_M;
  if (ui->firstShare) ui->firstShare->dinoNameFed = dm.NameOf(unlocked);
  ui->EnableSpecialButtons("EVO1");
  ShowObject(ui->fanNormal, true);
  // Enough DNA swaps the EVO1 set for EVO2, which adds the DNA button and its price. A balance
  // equal to the cost is enough.
  if (gameManager->DNA >= static_cast<float>(dm.evolveCostDNA)) {
    ui->DisableSpecialButtons();
    ui->EnableSpecialButtons("EVO2");
    gameManager->UpdateDNAEvolveCurrency();
  }
  Silhouette(false);
  if (imageToChange) imageToChange->color = kWhite;
  ShowSprite(unlocked);
  Background(ui->defaultColor);
  engine().log.Write(FinalLine(unlocked));
  SetName(dm.NameOf(unlocked), kWhite);
  ShowImage(sihlouetteBlackImage, true);
}

Routine RandomDinoImage::SetEvoImage(int from, int to, bool shiny) {
  ui->DisableSpecialButtons();
  if (dinoName) dinoName->color = kWhite;
  ShowObject(ui->fanNormal, false);
  ShowObject(ui->fanDNA, false);
  Silhouette(true);
  GetSprite(from, ui->redDino, ui->defaultColor);
  co_await wait(kFirstWait);
  for (size_t i = 0; i < std::size(kEvolutionWaits); ++i) {
    PlaySound("Random Sound");
    // Even steps show the next level and odd steps the old one. The last step (i = 7) is odd, so
    // the landing is still a visible change: from 4 to 5 the picture goes 4, then 5, 4, 5, 4, 5,
    // 4, 5, 4, and lands on 5 or the egg.
    if (i % 2 == 0)
      GetSprite(to, ui->blueDino, ui->DNAColor);
    else
      GetSprite(from, ui->redDino, ui->defaultColor);
    co_await wait(kEvolutionWaits[i]);
  }
  PlaySound("Collect Sound");
  DinoManager& dm = *gameManager->dino_M;
  if (ui->secondShare) ui->secondShare->dinoNameFed = dm.NameOf(to);
  ui->DisableSpecialButtons();
  ui->EnableSpecialButtons("EVOLVED");
  Silhouette(false);
  if (shiny) {
    dm.ChangeSpecialEggText(true, true, kBlack);
    ShowObject(ui->fanShiny, true);
    if (imageToChange) imageToChange->sprite = shinyEggSprite;
    SetName("Shiny Egg", kBlack);
    Background(ui->shinyColor);
    // EVOLVED has already set dinoEvo on the second share button, and EVOLVED SHINY does not reset
    // the flags itself, so they are reset between the two.
    ui->DisableSpecialButtons();
    ui->EnableSpecialButtons("EVOLVED SHINY");
  } else {
    ShowObject(ui->fanDNA, true);
    GetSprite(to, kWhite, ui->DNAColor);
  }
  // Matters for the shiny ending: the last flash left the redDino tint, which would otherwise
  // colour the egg.
  if (imageToChange) imageToChange->color = kWhite;
  engine().log.Write(FinalLine(to));
  ShowImage(sihlouetteBlackImage, true);
}

void RandomDinoImage::GetRandomSprite(int maxNumber) {
  Random& rng = engine().random;
  ShowSprite(rng.Range(0, std::min(maxNumber, static_cast<int>(dinoSprites.size()))));
  Color bg = rng.ColorHSV(0, 1, 0.4f, 0.6f, 0.5f, 1);
  bg.a = 1;
  Background(bg);
  // The same amount comes off each channel: with 0.1, a background of (0.8, 0.5, 0.4) gives a
  // silhouette of (0.7, 0.4, 0.3). Nothing clamps the result, so keep the amount below the darkest
  // channel expected.
  const float d = amountToDarkenBy;
  if (imageToChange) imageToChange->color = {bg.r - d, bg.g - d, bg.b - d, 1};
}

// For an n without a sprite the previous picture stays, but tint, background and name still
// change.
void RandomDinoImage::GetSprite(int n, Color dinoColor, Color backgroundColor) {
  ShowSprite(n);
  if (imageToChange) imageToChange->color = dinoColor;
  Background(backgroundColor);
  if (dinoName) dinoName->text = gameManager->dino_M->NameOf(n);
}

void RandomDinoImage::ShowSprite(int n) {
  // Every creature sprite is drawn in one frame, so the authored box shows each at its own size, as drawn.
  if (imageToChange && n >= 0 && n < static_cast<int>(dinoSprites.size()))
    imageToChange->sprite = dinoSprites[static_cast<size_t>(n)];
}

void RandomDinoImage::SetName(const std::string& text, Color color) {
  if (!dinoName) return;
  dinoName->text = text;
  dinoName->color = color;
}

void RandomDinoImage::Silhouette(bool on) {
  if (imageToChange) imageToChange->silhouette = on;
}

void RandomDinoImage::Background(Color c) {
  if (colorToChange) colorToChange->color = c;
}

void RandomDinoImage::PlaySound(const char* name) {
  if (AudioManager* a = AudioManager::MyInstance()) a->Play(name, true);
}

void RandomDinoImage::Reflect(Reflector& r) {
  r.Ref("dinoName", dinoName);
  r.Field("dinoSprites", dinoSprites);
  r.Field("shinyEggSprite", shinyEggSprite);
  r.Ref("sihlouetteBlackImage", sihlouetteBlackImage);
  r.Ref("imageToChange", imageToChange);
  r.Ref("colorToChange", colorToChange);
  r.Field("amountToDarkenBy", amountToDarkenBy);
  r.Op("PlaySihlouetteAnimation", this, &RandomDinoImage::PlaySihlouetteAnimation);
  r.Op("ChangeSpriteToUpgraded", this, &RandomDinoImage::ChangeSpriteToUpgraded);
  r.Op("ChangeSpriteToShiny", this, &RandomDinoImage::ChangeSpriteToShiny);
  r.Op("GetRandomSprite", this, &RandomDinoImage::GetRandomSprite);
}

}  // namespace qt
