// The reveal screen of special and shiny eggs, frame by frame: the roulette that lands on the hatched dino, the
// evolution flashes, the opened shiny, the button sets each step shows and the share buttons' occasions.
#include "SpecialWorld.h"
#include "extras/SettingsManager.h"

namespace qt::test {
namespace {

// What the picture showed at a frame on which a reveal sound started.
struct Beat {
  double t;  // since the reveal started
  std::string sound, sprite, name;
  Color color, background;
  bool silhouette;
};

class Reveals : public ::testing::Test {
 protected:
  SpecialWorld game;
  GameManager& gm = game.gm();
  DinoManager& dm = game.dm();
  UIManager& ui = game.ui();
  RandomDinoImage& pic = game.picture();

  // Runs frame by frame for `seconds` after `start` and keeps the frames on which a sound started; `each` sees
  // every frame with its time.
  std::vector<Beat> Beats(double start, double seconds, const std::function<void(double)>& each = {}) {
    std::vector<Beat> beats;
    Audio& audio = *game.engine.audio;
    audio.ClearPlayed();
    while (game.engine.time.time - start < seconds - 1e-9) {
      game.Advance(1.0 / 60);
      const double t = game.engine.time.time - start;
      for (const std::string& s : audio.Played())
        beats.push_back({t, s, pic.imageToChange->sprite, pic.dinoName->text, pic.imageToChange->color,
                         pic.colorToChange->color, pic.imageToChange->silhouette});
      audio.ClearPlayed();
      if (each) each(t);
    }
    return beats;
  }
  // An egg whose drawn dino is `n` (see SpecialEggs), tapped; the roulette has just started.
  double Tap(int n) {
    gm.eggSpecialMin = n;
    gm.highestDinoUnlocked = n + 1;
    // Below the held-back floor the draw is random up to it; a floor just above n leaves only n.
    if (n < gm.defaultMinDinoUnlock) gm.defaultMinDinoUnlock = n + 1;
    SpecialWorld::Tap(game.Spawn(kSpecialEggNumber));
    return game.engine.time.time;
  }
  std::string Banner() const {
    std::string s;
    for (const Text* t : dm.textToChange) s += t->text;
    return s;
  }
  static void ExpectTimes(const std::vector<Beat>& beats, const std::vector<double>& times, const char* sound) {
    std::vector<double> seen;
    for (const Beat& b : beats)
      if (b.sound == sound) seen.push_back(b.t);
    ASSERT_EQ(seen.size(), times.size()) << sound;
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(seen[i], times[i], 1e-6) << sound << " #" << i;
  }
};

TEST_F(Reveals, TheRouletteShowsFourteenSilhouettesOverThreeSecondsAndLandsOnTheHatchedDino) {
  const int n = 2;
  const double start = Tap(n);
  // The first silhouette shows at once, without a sound; the buttons stay hidden until the landing.
  EXPECT_TRUE(pic.imageToChange->silhouette);
  EXPECT_EQ(pic.dinoName->text, "???");
  EXPECT_FALSE(SpecialWorld::Shown(pic.sihlouetteBlackImage->gameObject));
  double shownAt = -1;
  const auto beats = Beats(start, 3.2, [&](double t) {
    if (shownAt < 0 && SpecialWorld::Shown(ui.takeAndShare)) shownAt = t;
  });
  ExpectTimes(beats, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.5, 1.8, 2.3}, "Random Sound");
  ExpectTimes(beats, {3.1}, "Collect Sound");
  EXPECT_NEAR(shownAt, 3.1, 1e-6);
  for (const Beat& b : beats) {
    if (b.sound != "Random Sound") continue;
    // A best of 2 still draws from the first six, each a shade darker than its random background.
    EXPECT_TRUE(b.silhouette);
    const auto& sprites = pic.dinoSprites;
    EXPECT_LT(std::find(sprites.begin(), sprites.end(), b.sprite) - sprites.begin(), 6) << b.sprite;
    EXPECT_NEAR(b.color.r, b.background.r - pic.amountToDarkenBy, 1e-5);
    EXPECT_NEAR(b.color.b, b.background.b - pic.amountToDarkenBy, 1e-5);
    EXPECT_EQ(b.name, "???");
  }
  EXPECT_EQ(pic.imageToChange->sprite, dm.dinoMaster[n].prefab.sprite);
  EXPECT_FALSE(pic.imageToChange->silhouette);
  EXPECT_EQ(pic.imageToChange->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(pic.colorToChange->color, ui.defaultColor);
  EXPECT_EQ(pic.dinoName->text, dm.NameOf(n));
  EXPECT_TRUE(SpecialWorld::Shown(pic.sihlouetteBlackImage->gameObject));
  EXPECT_TRUE(SpecialWorld::Shown(ui.fanNormal));
  EXPECT_EQ(Banner(), "OpenEgg!");
  EXPECT_TRUE(game.Logged("RANDOM IMAGE: Final sprite #" + std::to_string(n)));
  EXPECT_EQ(ui.firstShare->dinoNameFed, dm.NameOf(n));
  EXPECT_TRUE(ui.firstShare->specialEgg);
}

// Below the price only the take, share and advert buttons show; with exactly the price the DNA button too.
TEST_F(Reveals, TheDNAButtonShowsOnlyWhenTheEvolutionIsAffordable) {
  for (float dna : {4.f, 5.f}) {
    gm.DNA = dna;
    game.Advance(0.1);
    Tap(3);
    game.Advance(SpecialWorld::kRoulette);
    const bool affordable = dna >= 5;
    EXPECT_TRUE(SpecialWorld::Shown(ui.takeAndShare)) << dna;
    EXPECT_TRUE(SpecialWorld::Shown(ui.evolveAd)) << dna;
    EXPECT_EQ(SpecialWorld::Shown(ui.evolveDNA), affordable) << dna;
    EXPECT_EQ(SpecialWorld::Shown(ui.evoDNACurrency), affordable) << dna;
    EXPECT_FALSE(SpecialWorld::Shown(ui.backAndShare));
    if (affordable) {
      EXPECT_EQ(gm.dnaEvolveText->text, "5");
    }
    game.Run("press Canvas/RandomSpecialEgg/TakeAndShare/Take");
  }
}

TEST_F(Reveals, AnEvolutionFromFourToFiveFlashesEachFourTimesAndEndsOnFiveInColour) {
  gm.DNA = 5;
  dm.shinyEggChangeDNA = std::vector<int>(5, 0);
  Tap(4);
  game.Advance(SpecialWorld::kRoulette + 0.1);
  dm._EvolveDNA();
  const double start = game.engine.time.time;
  const std::string four = dm.dinoMaster[4].prefab.sprite, five = dm.dinoMaster[5].prefab.sprite;
  EXPECT_EQ(pic.imageToChange->sprite, four);
  EXPECT_EQ(pic.imageToChange->color, ui.redDino);
  EXPECT_FALSE(SpecialWorld::Shown(ui.backAndShare));
  const auto beats = Beats(start, 2);
  ExpectTimes(beats, {0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 1.0, 1.4}, "Random Sound");
  ExpectTimes(beats, {1.9}, "Collect Sound");
  int blue = 0, red = 0;
  for (const Beat& b : beats) {
    if (b.sound != "Random Sound") continue;
    EXPECT_TRUE(b.silhouette);
    const bool next = (blue + red) % 2 == 0;
    EXPECT_EQ(b.sprite, next ? five : four) << b.t;
    EXPECT_EQ(b.color, next ? ui.blueDino : ui.redDino) << b.t;
    EXPECT_EQ(b.background, next ? ui.DNAColor : ui.defaultColor) << b.t;
    EXPECT_EQ(b.name, dm.NameOf(next ? 5 : 4));
    (next ? blue : red)++;
  }
  EXPECT_EQ(blue, 4);
  EXPECT_EQ(red, 4);
  EXPECT_EQ(pic.imageToChange->sprite, five);
  EXPECT_FALSE(pic.imageToChange->silhouette);
  EXPECT_EQ(pic.imageToChange->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(pic.colorToChange->color, ui.DNAColor);
  EXPECT_TRUE(SpecialWorld::Shown(ui.fanDNA));
  EXPECT_TRUE(SpecialWorld::Shown(ui.backAndShare));
  EXPECT_FALSE(SpecialWorld::Shown(ui.takeAndShare));
  EXPECT_EQ(Banner(), "NextEvo!");
  EXPECT_TRUE(ui.secondShare->dinoEvo);
  EXPECT_EQ(ui.secondShare->dinoNameFed, dm.NameOf(5));
}

TEST_F(Reveals, AShinyEvolutionEndsOnTheShinyEggWithTheRareBanner) {
  gm.DNA = 5;
  dm.shinyEggChangeDNA = std::vector<int>(5, 100);
  Tap(4);
  game.Advance(SpecialWorld::kRoulette + 0.1);
  dm._EvolveDNA();
  game.Advance(SpecialWorld::kEvolution);
  EXPECT_EQ(pic.imageToChange->sprite, pic.shinyEggSprite);
  EXPECT_EQ(pic.dinoName->text, "Shiny Egg");
  EXPECT_EQ(pic.dinoName->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(Banner(), "RareEvo!");
  EXPECT_EQ(dm.textToChange[0]->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(pic.colorToChange->color, ui.shinyColor);
  EXPECT_TRUE(SpecialWorld::Shown(ui.fanShiny));
  EXPECT_TRUE(SpecialWorld::Shown(ui.backAndShare));
  EXPECT_TRUE(ui.secondShare->shinyEgg);
}

TEST_F(Reveals, AnOpenedShinyShowsAtOnceWithItsShinySpriteOnTheGoldenFan) {
  gm.highestDinoUnlocked = 9;
  Dino* d = game.OpenShiny();
  const int n = d->dinoNumber;
  EXPECT_TRUE(SpecialWorld::Open(ui.canvasRandomSpecialEgg));
  EXPECT_TRUE(SpecialWorld::Open(ui.eggSihlouette));
  EXPECT_EQ(pic.imageToChange->sprite, "dino_" + std::to_string(n) + "_shiny");
  EXPECT_FALSE(pic.imageToChange->silhouette);
  EXPECT_EQ(pic.dinoName->text, dm.NameOf(n));
  EXPECT_EQ(pic.dinoName->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(Banner(), "OpenEgg!");
  EXPECT_EQ(pic.colorToChange->color, ui.shinyColor);
  EXPECT_TRUE(SpecialWorld::Shown(ui.fanShiny));
  EXPECT_FALSE(SpecialWorld::Shown(ui.fanDNA));
  EXPECT_TRUE(SpecialWorld::Shown(ui.backAndShare));
  EXPECT_FALSE(SpecialWorld::Shown(ui.takeAndShare));
  EXPECT_TRUE(ui.secondShare->shinyUnlocked);
  EXPECT_EQ(ui.secondShare->dinoNameFed, dm.NameOf(n));
  EXPECT_EQ(game.engine.audio->Played().back(), "Collect Sound");
  game.Run("press Canvas/RandomSpecialEgg/BackAndShare/Back");
  EXPECT_FALSE(SpecialWorld::Open(ui.canvasRandomSpecialEgg));
}

// The share buttons carry their occasion, and a press shares it.
TEST_F(Reveals, TheShareButtonsCarryTheirOccasion) {
  ui.ShowUnlockDino(3);
  EXPECT_EQ(ui.unlockShare->dinoNameFed, dm.NameOf(3));
  EXPECT_TRUE(ui.unlockShare->dinoUnlocked);
  Tap(2);
  game.Advance(SpecialWorld::kRoulette);
  game.Run("press Canvas/RandomSpecialEgg/TakeAndShare/Share");
  EXPECT_TRUE(game.Logged("SHARING: I hatched " + dm.NameOf(2) + " in Quarrytail! " + gm.settings->storePageAndroid));
  ui.DisableSpecialButtons();
  EXPECT_FALSE(ui.firstShare->specialEgg);
  // The unlock screen's, the reveal's two and the completed VezeVaz's.
  const auto shares = game.Dump()["ShareButton"];
  EXPECT_EQ(shares.size(), 4u);
}

}  // namespace
}  // namespace qt::test
