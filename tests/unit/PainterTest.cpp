// The painter: one button per paintable number, locked until reached; a swatch recolours every dinosaur of the
// selected number in the world (not its shinies) and the preview, and is kept for those that enter later, across a
// restart; random colours otherwise, also for a choice the palette no longer has.
#include <set>

#include "SettingsWorld.h"
#include "core/Dino.h"
#include "eggs/DinoManager.h"
#include "extras/Paint.h"
#include "extras/PaintButton.h"
#include "extras/Painter.h"
#include "platform/render/Renderer.h"

namespace qt::test {
namespace {

using S = SettingsWorld;

class PainterWorld : public SettingsWorld {
 public:
  explicit PainterWorld(std::string prefs = {}, int best = 14) : SettingsWorld(std::move(prefs)) {
    hub().highestDinoUnlocked = best;
  }
  Painter& painter() const { return *hub().painter; }
  void OpenPainter() { Run("call UIManager._TogglePaint"); }
  PaintButton& ButtonOf(int n) const {
    for (PaintButton* b : painter().allPaintButtons)
      if (b->dinoNumber == n) return *b;
    throw std::out_of_range("no paint button for " + std::to_string(n));
  }
  bool Select(int n) const { return Press(ButtonOf(n).self); }
  bool Choose(int k) const {
    return Press(painter().allPaints.at(static_cast<size_t>(k))->paintImage->gameObject->GetComponent<Button>());
  }
  Dino* Spawn(int n) {
    const size_t before = hub().dinosInPool.size();
    hub().CheatSpawn(n, 1);
    return hub().dinosInPool.size() > before ? hub().dinosInPool.back() : nullptr;
  }
  static const std::string& SpriteOf(const Dino* d) { return d->gameObject->GetComponent<SpriteRenderer>()->sprite; }
  // The sprites of the dinos of number n in the world, their walk and breath frames read as the picture they show.
  std::vector<std::string> Pictures(int n) const {
    std::vector<std::string> out;
    for (const Dino* d : hub().dinosInPool)
      if (d->dinoNumber == n && !d->isShiny) {
        std::string s = SpriteOf(d);
        out.push_back(s.substr(0, std::min(s.find("_walk_"), s.find("_breath"))));
      }
    return out;
  }
  static std::string Colour(int n, int k) { return "dino_" + std::to_string(n) + "_color_" + std::to_string(k); }
};

TEST(Painter, OneButtonPerPaintableNumberLockedUntilReachedAndOneSwatchPerColour) {
  PainterWorld w({}, 5);
  const Painter& p = w.painter();
  ASSERT_EQ(p.allPaints.size(), w.content.palette.size());
  for (size_t k = 0; k < p.allPaints.size(); ++k) {
    EXPECT_EQ(p.allPaints[k]->colorNumber, static_cast<int>(k));
    EXPECT_EQ(p.allPaints[k]->paintImage->color, w.content.palette[k]);
  }
  std::vector<int> numbers;
  for (const PaintButton* b : p.allPaintButtons) numbers.push_back(b->dinoNumber);
  std::vector<int> expected;
  for (int n = 1; n <= 36; ++n)
    if (n != 17) expected.push_back(n);
  EXPECT_EQ(numbers, expected);
  w.OpenPainter();
  for (const PaintButton* b : p.allPaintButtons) {
    const bool locked = b->dinoNumber > 5;
    EXPECT_EQ(b->self->interactable, !locked) << b->dinoNumber;
    EXPECT_EQ(b->face->silhouette, locked) << b->dinoNumber;
    EXPECT_EQ(S::Shown(b->lockMark), locked) << b->dinoNumber;
  }
  // A locked number is not taken, even by a call; reaching it unlocks it the next time the painter opens.
  ASSERT_TRUE(w.Select(4));
  w.Run("call PaintButton[" + std::to_string(6 - 1) + "]._SelectDino");
  EXPECT_EQ(p.dinoNumberClicked, 4);
  EXPECT_TRUE(w.engine.log.Contains("PAINTER: Dino 6 is locked"));
  w.hub().highestDinoUnlocked = 6;
  w.OpenPainter();
  w.OpenPainter();
  EXPECT_TRUE(w.ButtonOf(6).self->interactable);
  EXPECT_TRUE(w.Select(6));
  EXPECT_EQ(p.dinoNumberClicked, 6);
}

TEST(Painter, ASwatchPaintsTheNumberInTheWorldAndThePreviewButNotItsShiniesAndIsKeptForNewcomers) {
  PainterWorld w;
  for (int i = 0; i < 3; ++i) w.Spawn(3);
  Dino* other = w.Spawn(5);
  Dino* shiny = w.Spawn(3);
  w.dm().TurnShiny(shiny, 3);
  const std::string otherBefore = PainterWorld::SpriteOf(other), shinyBefore = PainterWorld::SpriteOf(shiny);
  w.OpenPainter();
  // Opening always shows number 1 with its saved colour.
  EXPECT_EQ(w.painter().dinoNumberClicked, 1);
  ASSERT_TRUE(w.Select(3));
  ASSERT_TRUE(w.Choose(4));
  EXPECT_EQ(w.Pictures(3), std::vector<std::string>(3, PainterWorld::Colour(3, 4)));
  EXPECT_EQ(PainterWorld::SpriteOf(other), otherBefore);
  EXPECT_EQ(PainterWorld::SpriteOf(shiny), shinyBefore);
  EXPECT_EQ(w.painter().dinoShowcase->sprite, PainterWorld::Colour(3, 4));
  EXPECT_EQ(w.painter().dinoShowcaseName->text, w.dm().dinoMaster[3].name);
  EXPECT_TRUE(S::Shown(w.painter().allPaints[4]->chosenMark));
  EXPECT_FALSE(S::Shown(w.painter().allPaints[0]->chosenMark));
  EXPECT_EQ(w.save().colorsSaved[3], 4);
  EXPECT_EQ(w.store().GetInt("colorsSaved3"), 4) << "a choice is stored at once";
  // A newcomer of the number takes the colour, and keeps it while it walks.
  w.Spawn(3);
  w.Advance(3);
  EXPECT_EQ(w.Pictures(3), std::vector<std::string>(4, PainterWorld::Colour(3, 4)));

  w.Run("restart");
  w.Play();
  EXPECT_EQ(w.save().colorsSaved[3], 4);
  EXPECT_EQ(w.Pictures(3), std::vector<std::string>(4, PainterWorld::Colour(3, 4)));
  w.OpenPainter();
  EXPECT_EQ(w.painter().dinoNumberClicked, 1);
  ASSERT_TRUE(w.Select(3));
  EXPECT_EQ(w.painter().dinoShowcase->sprite, PainterWorld::Colour(3, 4));
  EXPECT_TRUE(S::Shown(w.painter().allPaints[4]->chosenMark));
}

TEST(Painter, WithoutAChoiceNewcomersTakeRandomColoursAndEggsKeepTheirOwn) {
  PainterWorld w;
  for (int i = 0; i < 20; ++i) w.Spawn(2);
  std::set<std::string> seen;
  for (const std::string& s : w.Pictures(2)) {
    seen.insert(s);
    EXPECT_EQ(s.rfind("dino_2_color_", 0), 0u) << s;
  }
  EXPECT_GT(seen.size(), 5u);
  w.Run("spawn 0\nspawn 99");
  for (const Dino* d : w.hub().dinosInPool) {
    if (d->dinoNumber != 0 && d->dinoNumber != 99) continue;
    EXPECT_EQ(PainterWorld::SpriteOf(d).find("_color_"), std::string::npos) << d->dinoNumber;
  }
}

TEST(Painter, AChoiceOfAColourThePaletteNoLongerHasFallsBackToRandomColoursWithALogLine) {
  PainterWorld w(StoreWith([](Prefs& p) { p.SetInt("colorsSaved3", 40); }));
  ASSERT_EQ(w.save().colorsSaved[3], 40);
  w.Spawn(3);
  const std::vector<std::string> pictures = w.Pictures(3);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].rfind("dino_3_color_", 0), 0u);
  EXPECT_LT(std::stoi(pictures[0].substr(13)), static_cast<int>(w.content.palette.size()));
  EXPECT_TRUE(w.engine.log.Contains("PAINTER: Colour 40 of dino 3 is not in the palette; it keeps a random colour"));
}

}  // namespace
}  // namespace qt::test
