// The pen's ambient effects: hearts flying from hatched eggs to the heart counter, trees that sway now and then, the
// drifting background, and all of them holding still while the application is paused.
#include <algorithm>

#include "CreatureWorld.h"
#include "core/DiagonalParallax.h"
#include "core/HeartFX.h"
#include "core/Tree.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Ui.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class AmbientWorld : public CreatureWorld {
 public:
  explicit AmbientWorld(bool eggs = false) : CreatureWorld(eggs) {}
  // The hearts in flight.
  std::vector<HeartFX*> Hearts() const {
    std::vector<HeartFX*> hearts;
    for (GameObject* o : gm().heartParent->Children())
      if (auto* h = o->GetComponent<HeartFX>(); h && !o->destroyed) hearts.push_back(h);
    return hearts;
  }
  int Sounds(const std::string& name) const {
    const auto& played = engine.audio->Played();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  Animator& Counter() const { return *gm().finalHeartPos->GetComponent<Animator>(); }
  Vec2 CounterPoint() const { return HeartFX::ScreenPoint(*gm().finalHeartPos); }
  // Frames a heart at `from` takes to reach the counter.
  int FlightFrames(Vec2 from) const {
    return static_cast<int>(std::ceil((CounterPoint() - from).Length() / HeartFX::kSpeed * 60));
  }
  // The Zoo's trees, in child order.
  std::vector<Tree*> ZooTrees() const {
    std::vector<Tree*> trees;
    for (GameObject* o : dm().envZoo->Children())
      if (auto* t = o->GetComponent<Tree>()) trees.push_back(t);
    return trees;
  }
  DiagonalParallax& ZooBackground() const {
    return *dm().envZoo->Find("CloudShadows")->GetComponent<DiagonalParallax>();
  }
  // Two eggs hatched by a finger: the heart's first point and the egg it left from are recorded as the merge ends.
  void HatchByHand() {
    Dino* held = Spawn(0);
    Dino* other = Spawn(0);
    Advance(kFrame);
    gm().events.Subscribe<DinosMerged>([this, held](const DinosMerged&) {
      launchedAt = Hearts().back()->Position();
      eggAt = HeartFX::ScreenPoint(*held->gameObject);
    });
    DropOnto(held, other);
  }
  Vec2 launchedAt, eggAt;
};

TEST(AmbientHearts, AHandHatchSendsOneHeartFromTheEggThatLandsOnTheCounterAndGoes) {
  AmbientWorld w;
  w.HatchByHand();
  ASSERT_EQ(w.Hearts().size(), 1u);
  HeartFX& heart = *w.Hearts()[0];
  EXPECT_EQ(heart.gameObject->name, "HeartFX(Clone)");
  EXPECT_EQ(w.launchedAt, w.eggAt) << "it starts where the held egg shows on screen";
  EXPECT_EQ(heart.finalPosition, w.gm().finalHeartPos);
  EXPECT_EQ(w.gm().specialEggCounter, 1) << "the hatch raised the counter the heart flies to";
  EXPECT_EQ(w.gm().specialEggText->text, "1/30");

  const int frames = w.FlightFrames(heart.Position());
  ASSERT_GT(frames, 2);
  w.Advance((frames - 1) * kFrame);
  ASSERT_EQ(w.Hearts().size(), 1u) << "still on its way a frame before the counter";
  EXPECT_EQ(w.Sounds("Heart Sound"), 0);
  w.Advance(kFrame);
  EXPECT_TRUE(w.Hearts().empty());
  EXPECT_EQ(w.gm().heartParent->ChildCount(), 0) << "hearts are destroyed, not pooled";
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);
  EXPECT_EQ(w.Counter().StateName(), "Pulse") << "the counter pulses as the heart lands";
  w.Advance(1);
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);
  EXPECT_EQ(w.Counter().StateName(), "Rest");
}

TEST(AmbientHearts, AHeartAThousandPixelsAwayFliesStraightAndArrivesAfterHalfASecond) {
  AmbientWorld w;
  w.gm().PlayHeartFX(w.gm().finalHeartPos);
  ASSERT_EQ(w.Hearts().size(), 1u);
  HeartFX& heart = *w.Hearts()[0];
  const Vec2 to = w.CounterPoint(), from = to + Vec2{600, 800};
  heart.PlaceAt(from);
  w.Advance(15 * kFrame);
  EXPECT_NEAR((heart.Position() - to).Length(), 500, 0.05);
  EXPECT_NEAR(heart.Position().x, from.x - 300, 0.05) << "on the straight line to the counter";
  const Rect r = heart.gameObject->GetComponent<UIRect>()->Absolute();
  EXPECT_NEAR(r.Center().x, heart.Position().x, 0.01) << "the picture follows the flight";
  w.Advance(14 * kFrame);
  ASSERT_EQ(w.Hearts().size(), 1u);
  w.Advance(kFrame);
  EXPECT_TRUE(w.Hearts().empty());
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);
}

TEST(AmbientHearts, WithoutZooInteractionNoHeartIsLaunched) {
  AmbientWorld w;
  Dino* egg = w.Spawn(0);
  w.dm().zooEnabled = false;
  w.gm().PlayHeartFX(egg->gameObject);
  EXPECT_TRUE(w.Hearts().empty());
  w.dm().zooEnabled = true;
  w.gm().PlayHeartFX(egg->gameObject);
  EXPECT_EQ(w.Hearts().size(), 1u);
}

// The merger's hatches send their hearts from the nest while the Zoo is on screen, and none from the Country.
TEST(AmbientHearts, AutomaticHatchesSendTheirHeartFromTheNestOnlyWhileTheZooIsOnScreen) {
  AmbientWorld w;
  GameManager& g = w.gm();
  // Bought and switched off at once, the nest's animations wake before the merger's first cycle.
  for (ShopUpgButton* b : g.shop_M->allUpgButtons)
    if (b->upgradeType == UpgradeType::AutoMerger) {
      g.money = b->shopCurrentCost;
      b->_PurchaseUpgrade();
    }
  w.Run("press Canvas/AutoMerge\nframes 1");
  std::vector<Vec2> launched;
  g.events.Subscribe<DinosMerged>([&](const DinosMerged& e) {
    EXPECT_TRUE(e.automerged);
    launched.push_back(w.Hearts().empty() ? Vec2{-1, -1} : w.Hearts().back()->Position());
  });
  w.Spawn(0);
  w.Spawn(0);
  w.Run("press Canvas/AutoMerge");
  ASSERT_TRUE(g.automerge);
  w.Advance(3);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], HeartFX::ScreenPoint(*g.nestObject));
  EXPECT_EQ(g.specialEggCounter, 1);
  w.Advance(1);
  EXPECT_TRUE(w.Hearts().empty());
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);

  w.Run("set GameManager.unlockedCountry true\ncall DinoManager._EnterEnvironment COUNTRY");
  ASSERT_FALSE(w.dm().zooEnabled);
  w.Spawn(0);
  w.Spawn(0);
  w.Advance(12);
  ASSERT_EQ(launched.size(), 2u) << "the merger hatched the second pair too";
  EXPECT_EQ(launched[1], (Vec2{-1, -1})) << "no heart while the Country is on screen";
  EXPECT_EQ(g.specialEggCounter, 1);
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);
}

TEST(AmbientTrees, TwoSwaysAskedForAtOnceWaitOnTheirOwnAndSwayTwice) {
  AmbientWorld w;
  GameObject* o = w.engine.scene->Create("Tree", w.dm().envZoo);
  o->AddComponent<SpriteRenderer>()->sprite = "tree_0";
  w.engine.animation.Attach(*o, "TreeSway");
  Tree& tree = *o->AddComponent<Tree>();
  w.Advance(kFrame);
  ASSERT_EQ(tree.ani, o->GetComponent<Animator>());
  ASSERT_EQ(tree.ani->StateName(), "Rest");
  // Numbers that draw two different waits, both before the tree's own rest would ask for a sway (3 s).
  uint64_t seed = 1;
  for (;; ++seed) {
    Random probe(seed);
    const int a = probe.Range(1, 5), b = probe.Range(1, 5);
    if (a != b && std::max(a, b) < 3) break;
  }
  tree.waits.Seed(seed);
  std::vector<double> swayedAt;
  tree.ani->Subscribe(&swayedAt, "Sway", {[&](Animator&) { swayedAt.push_back(w.engine.time.time); }, {}, {}});
  const double t0 = w.engine.time.time;
  tree._SwayNow();
  tree._SwayNow();
  w.Advance(2.5);
  ASSERT_EQ(swayedAt.size(), 2u);
  EXPECT_NEAR(swayedAt[0] - t0, 1, 2.5 * kFrame);
  EXPECT_NEAR(swayedAt[1] - t0, 2, 2.5 * kFrame);
  tree.ani->Unsubscribe(&swayedAt);
}

TEST(AmbientTrees, TheZoosTreesSwayByThemselvesNowAndThen) {
  AmbientWorld w;
  const std::vector<Tree*> trees = w.ZooTrees();
  ASSERT_EQ(trees.size(), 2u);
  std::vector<int> sways(trees.size(), 0);
  for (size_t i = 0; i < trees.size(); ++i)
    trees[i]->ani->Subscribe(&sways, "Sway", {[&sways, i](Animator&) { ++sways[i]; }, {}, {}});
  // A rest of 3 s, a wait of 1 to 4 s and a sway of 2.4 s: between 3 and 5 sways a minute.
  w.Advance(60);
  for (int n : sways) {
    EXPECT_GE(n, 6);
    EXPECT_LE(n, 10);
  }
  for (Tree* t : trees) t->ani->Unsubscribe(&sways);
}

struct Scroll {
  const char* name;
  float x, y;
  double seconds;
  Vec2 offset;
};

TEST(AmbientBackground, TheTextureDriftsBySpeedTimesTimeAndWrapsRound) {
  const Scroll cases[] = {
      {"the Zoo's own drift", -0.014f, -0.008f, 1, {0.986f, 0.992f}},
      {"still", 0, 0, 2, {0, 0}},
      {"more than a whole turn", 0.75f, 0.25f, 2, {0.5f, 0.5f}},
  };
  for (const Scroll& c : cases) {
    SCOPED_TRACE(c.name);
    AmbientWorld w;
    DiagonalParallax& p = w.ZooBackground();
    ASSERT_NE(p._img, nullptr);
    p._x = c.x;
    p._y = c.y;
    p._img->offset = {};
    w.Advance(c.seconds);
    EXPECT_NEAR(p._img->offset.x, c.offset.x, 1e-4);
    EXPECT_NEAR(p._img->offset.y, c.offset.y, 1e-4);
  }
}

// Each environment's backdrop drifts while that environment is on screen: cloud shadows on the meadows, star dust in
// the skies beyond.
TEST(AmbientBackground, EveryEnvironmentOnScreenHasABackdropThatDrifts) {
  AmbientWorld w;
  w.Run(
      "set GameManager.unlockedCountry true\nset GameManager.unlockedSpace true\nset GameManager.unlockedDivine true");
  DinoManager& m = w.dm();
  const std::pair<const char*, GameObject*> envs[] = {{"ZOO", m.envZoo},
                                                      {"COUNTRY", m.envCountry},
                                                      {"PLANET", m.envPlanet},
                                                      {"SPACE", m.envSpace},
                                                      {"DIVINE", m.envDivine}};
  for (const auto& [name, env] : envs) {
    SCOPED_TRACE(name);
    w.Run(std::string("call DinoManager._EnterEnvironment ") + name);
    DiagonalParallax* drift = nullptr;
    for (GameObject* o : env->Children())
      if (auto* p = o->GetComponent<DiagonalParallax>()) drift = p;
    ASSERT_NE(drift, nullptr);
    ASSERT_NE(drift->_img, nullptr);
    const Vec2 before = drift->_img->offset;
    w.Advance(1);
    // The offset wraps round, so the way it went is the change less whole turns.
    const Vec2 d = drift->_img->offset - before;
    EXPECT_NEAR(d.x - std::round(d.x), drift->_x, 1e-4);
    EXPECT_NEAR(d.y - std::round(d.y), drift->_y, 1e-4);
    EXPECT_GT(std::abs(drift->_x) + std::abs(drift->_y), 0.f);
  }
}

// Decoration draws no number of the game's: with extra sways and hearts the same seed lays the same eggs at the
// same places.
TEST(AmbientState, SwaysAndHeartsLeaveTheGamesDrawsAlone) {
  auto play = [](bool decorated) {
    AmbientWorld w(true);
    w.gm().defaultEggSpawnTimer = w.gm().currentEggSpawnTimer = 2;
    for (int round = 0; round < 6; ++round) {
      if (decorated) {
        for (Tree* t : w.ZooTrees()) t->_SwayNow();
        w.gm().PlayHeartFX(w.gm().nestObject);
      }
      w.Advance(5);
    }
    std::vector<Vec2> laid;
    for (const Dino* d : w.gm().dinosInPool) laid.push_back(d->gameObject->position);
    return std::pair{laid, w.engine.random.Range(0, 1 << 30)};
  };
  const auto plain = play(false), decorated = play(true);
  ASSERT_GE(plain.first.size(), 3u) << "the egg clock laid eggs meanwhile";
  EXPECT_EQ(decorated.first, plain.first);
  EXPECT_EQ(decorated.second, plain.second);
}

// The game goes on earning while the window is paused (out of focus); the decoration holds still and goes on where
// it stopped once the game is resumed.
TEST(AmbientPause, APausedGameFreezesHeartsTreesAndTheBackground) {
  AmbientWorld w;
  w.HatchByHand();
  w.Advance(2 * kFrame);
  ASSERT_EQ(w.Hearts().size(), 1u);
  HeartFX& heart = *w.Hearts()[0];
  Tree& tree = *w.ZooTrees()[0];
  DiagonalParallax& background = w.ZooBackground();
  tree.ani->Play("Sway");
  w.Advance(kFrame);
  w.Run("pause");
  const Vec2 heartAt = heart.Position(), offset = background._img->offset;
  const float swayed = tree.ani->NormalizedTime();
  const float money = w.gm().money;
  w.Advance(6);
  EXPECT_GT(w.gm().money, money) << "the game itself keeps running";
  ASSERT_EQ(w.Hearts().size(), 1u);
  EXPECT_EQ(heart.Position(), heartAt);
  EXPECT_EQ(w.Sounds("Heart Sound"), 0);
  EXPECT_EQ(tree.ani->StateName(), "Sway");
  EXPECT_EQ(tree.ani->NormalizedTime(), swayed);
  EXPECT_EQ(background._img->offset, offset);

  // A sway asked for while paused, with a wait of one second, waits for the game to be resumed.
  w.engine.scheduler.StopRoutines(&tree);
  uint64_t seed = 1;
  while (Random(seed).Range(1, 5) != 1) ++seed;
  tree.waits.Seed(seed);
  tree.ani->Play("Rest");
  tree._SwayNow();
  w.Advance(6);
  EXPECT_EQ(tree.ani->StateName(), "Rest");

  std::vector<double> swayedAt;
  tree.ani->Subscribe(&swayedAt, "Sway", {[&](Animator&) { swayedAt.push_back(w.engine.time.time); }, {}, {}});
  w.Run("resume");
  const double resumed = w.engine.time.time;
  const int flight = w.FlightFrames(heartAt);
  ASSERT_LT(flight, 50);
  w.Advance(flight * kFrame);
  EXPECT_TRUE(w.Hearts().empty());
  EXPECT_EQ(w.Sounds("Heart Sound"), 1);
  EXPECT_NE(background._img->offset, offset);
  w.Advance(1.5 - flight * kFrame);
  ASSERT_EQ(swayedAt.size(), 1u);
  EXPECT_NEAR(swayedAt[0] - resumed, 1, 2.5 * kFrame) << "the wait counts from the resume";
  tree.ani->Unsubscribe(&swayedAt);
}

}  // namespace
}  // namespace qt::test
