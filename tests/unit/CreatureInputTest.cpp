// Pointer input on creatures: taps with the DNA lottery and the popup, the drag lift and the drop window.
#include "CreatureWorld.h"

#include "core/ClickReward.h"
#include "core/PopupAnimator.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"

namespace qt::test {
namespace {

// Sends only the press, without a release or a drag, so whatever a tap pays is paid as the pointer
// goes down.
void Tap(Dino* d) { CreatureWorld::DragOf(d).OnPointerDown({d->gameObject->position, {}, nullptr}); }

TEST(CreatureInput, ATapOnAnEggPaysItsRewardInCoinsWithThePopupAndNoRoar) {
  CreatureWorld w;
  Dino* egg = w.SpawnAt(0, {1, -2});
  w.Advance(1.0 / 60);
  // The state before the tap is kept for money, advert clicks and sounds, so the checks below
  // measure what this one tap changed and do not depend on how the world starts.
  const float before = w.gm().money;
  const int adClicks = w.gm().adClickDinoCounter;
  const size_t sounds = w.engine.audio->Played().size();
  Tap(egg);
  const float reward = w.dm().dinoMaster[0].rewardWhenClicked;
  EXPECT_FLOAT_EQ(w.gm().money, before + reward);
  EXPECT_EQ(w.gm().totalDinoClicks, 1);
  EXPECT_EQ(w.gm().adClickDinoCounter, adClicks + 1);
  EXPECT_EQ(w.ui().clickCurrencyEarnedText->text, "+ " + std::to_string(static_cast<int>(reward)));
  EXPECT_EQ(w.ui().clickCurrencyEarnedImage->sprite, w.gm().moneySprite);
  EXPECT_EQ(w.ui().animatorCurrencyEarned->played, 1);
  // Over the egg's head.
  EXPECT_EQ(w.ui().animatorCurrencyEarned->anchor.x, 1.f);
  // The egg lies at y = -2, so the popup must sit more than half a unit above its centre.
  EXPECT_GT(w.ui().animatorCurrencyEarned->anchor.y, -1.5f);
  EXPECT_EQ(w.engine.audio->Played().size(), sounds);
  EXPECT_TRUE(w.engine.log.Contains("Clicked: This is a dino and the GameObject's name is Dino 0 Zoo Egg(Clone)"));
  // The popup rises and fades without ever taking the pointer.
  w.Advance(0.8);
  const Panel* p = w.ui().animatorCurrencyEarned->gameObject->GetComponent<Panel>();
  EXPECT_LT(p->alpha, 1.f);
  EXPECT_FALSE(p->IsOpen());
}

TEST(CreatureInput, ATapOnADinoPaysItsOwnCurrencyAndRoars) {
  struct Case {
    int level;
    const char* currency;
  };
  // One level for each currency: 3 pays coins, 26 cosmodons and 33 dinochrons.
  for (const Case c : {Case{3, "COINS"}, Case{26, "COSMODONS"}, Case{33, "DINOCHRONS"}}) {
    CreatureWorld w;
    Dino* d = w.SpawnAt(c.level, {0, -1});
    const size_t sounds = w.engine.audio->Played().size();
    Tap(d);
    const float r = d->rewardWhenClicked;
    const GameManager& g = w.gm();
    // The whole balance is compared with the reward, not the difference, so the purse in question
    // has to be at 0 before the tap.
    const float got = std::string(c.currency) == "COINS"       ? g.money
                      : std::string(c.currency) == "COSMODONS" ? g.cosmodons
                                                               : g.dinochrons;
    EXPECT_FLOAT_EQ(got, r) << c.level;
    EXPECT_EQ(w.engine.audio->Played().size(), sounds + 1) << c.level;
    // A search that may match only at position 0, which tests that the name starts with "Rawr ";
    // which roar was picked does not matter.
    EXPECT_EQ(w.engine.audio->Played().back().rfind("Rawr ", 0), 0u);
  }
}

// Predicts each draw with a second generator on the same seed, so the number of wins is checked
// exactly and not just as a likely range.
TEST(CreatureInput, TheGeneticLotteryFollowsItsChance) {
  struct Case {
    int chance;
  };
  for (const Case c : {Case{0}, Case{1000}, Case{9}}) {
    CreatureWorld w;
    w.gm().currentDNAChance = c.chance;
    Dino* egg = w.Spawn(0);
    w.Advance(1.0 / 60);
    constexpr int kTaps = 2000;
    // Seeded after the world is set up and has run a frame, so draws made until then do not count.
    // The two generators stay in step only while a tap draws once from this range and nothing else
    // draws between the taps; another draw in the tap code would break the prediction for chance
    // 9.
    w.engine.random.Seed(99);
    Random replay(99);
    int expected = 0;
    // A chance of 0 is ruled out before the comparison, because a draw of 0 would otherwise win.
    // For 9 the draws 0 to 9 win.
    for (int i = 0; i < kTaps; ++i) expected += c.chance != 0 && replay.Range(0, 1001) <= c.chance;
    for (int i = 0; i < kTaps; ++i) Tap(egg);
    EXPECT_EQ(static_cast<int>(w.gm().DNA), expected) << c.chance;
    EXPECT_EQ(static_cast<int>(w.save_M().dinoEarnedDNA), expected);
    EXPECT_EQ(w.engine.log.CountPrefix("DINO: Genetic Lottery + 1 DNA!"), expected);
    // Each tap writes one of the two lines, the DNA win or the ordinary reward, so their counts
    // add up to the number of taps.
    EXPECT_EQ(w.engine.log.CountPrefix("DINO: Click rewarded, + "), kTaps - expected);
    // 0 never pays DNA, 1000 always does, 9 pays 10 in 1001 (about 20 of 2,000).
    const int low = c.chance == 0 ? 0 : c.chance == 1000 ? kTaps : 5;
    const int high = c.chance == 0 ? 0 : c.chance == 1000 ? kTaps : 45;
    // Checks the prediction itself: without these bounds a replay that never won would agree with
    // a game that never paid.
    EXPECT_GE(expected, low);
    EXPECT_LE(expected, high);
    EXPECT_EQ(w.ui().clickDNAEarnedText->text, expected > 0 ? "+ 1" : "");
  }
}

TEST(CreatureInput, ATapClearsTheAutomaticMergeChoice) {
  CreatureWorld w;
  Dino* egg = w.Spawn(0);
  egg->beingAutomerged = true;
  Tap(egg);
  EXPECT_FALSE(egg->beingAutomerged);
}

// One full environment out of the four is enough to refuse the egg, and only the marker of the
// full one may be lit.
TEST(CreatureInput, AShinyEggNeedsRoomInEveryOuterEnvironment) {
  CreatureWorld w;
  w.gm().CheatSpawn(33, w.dm().dinoMaxNumber);
  Dino* shiny = w.Spawn(kShinyEggNumber);
  Tap(shiny);
  EXPECT_TRUE(w.ui().canvasAreaSpecialFull->IsOpen());
  const auto& markers = w.ui().areaSpecialImage;
  ASSERT_EQ(markers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(markers[i]->gameObject->ActiveSelf(), i == 3) << i;
  EXPECT_EQ(w.dm().specialEggClicked, nullptr);
  // The refused egg keeps its number, so it is still unopened and can be tapped again once there
  // is room.
  EXPECT_EQ(shiny->dinoNumber, kShinyEggNumber);
  EXPECT_EQ(w.gm().totalDinoClicks, 0);
}

// Ties an egg's number to the counter, the stored key and the log line of its opening, so that the
// tests below can run the same steps for both kinds.
struct EggKind {
  int number;
  // A pointer to a member: each test reads the counter from its own world's SaveManager with
  // save_M().*k.opened.
  int SaveManager::*opened;
  const char* key;
  const char* line;
};

constexpr EggKind kEggKinds[] = {
    {kSpecialEggNumber, &SaveManager::specialClicked, "clickedSpecial", "Clicked: This is an special egg"},
    {kShinyEggNumber, &SaveManager::shinyClicked, "shinyClicked", "Clicked: This is a shiny egg"}};

TEST(CreatureInput, ASpecialOrShinyEggWithRoomIsOpenedThereAndCountedUnderItsKey) {
  for (const EggKind& k : kEggKinds) {
    SCOPED_TRACE(k.key);
    CreatureWorld w;
    Dino* egg = w.Spawn(k.number);
    // Copied before the tap, since opening must not move the egg.
    const Vec2 at = egg->gameObject->position;
    Tap(egg);
    // A special egg stays open for the reveal; a shiny egg opens in place at once. Neither leaves a position marker
    // for the next egg.
    if (k.number == kSpecialEggNumber) {
      EXPECT_EQ(w.dm().specialEggClicked, egg);
    } else {
      EXPECT_LT(egg->dinoNumber, kShinyEggNumber);
    }
    EXPECT_EQ(egg->gameObject->position, at);
    EXPECT_EQ(w.gm().dinoExactPosition, nullptr);
    EXPECT_EQ(w.save_M().*k.opened, 1);
    // The count must be in the preferences right after the tap, not only in memory, so it does not
    // wait for a later save.
    EXPECT_EQ(w.engine.prefs->GetInt(k.key, 0), 1);
    EXPECT_EQ(w.engine.log.CountPrefix(k.line), 1);
    EXPECT_FALSE(w.ui().canvasAreaSpecialFull->IsOpen());
    EXPECT_EQ(w.gm().totalDinoClicks, 0) << "opening an egg pays no tap reward";
  }
}

// Makes the stored count disagree with the world. The special egg counts again, finds room and
// opens; the shiny egg believes the stored count, shows the panel and stays shut.
TEST(CreatureInput, ASpecialEggCountsTheEnvironmentsAgainWhileAShinyEggTrustsTheLastCount) {
  for (const EggKind& k : kEggKinds) {
    SCOPED_TRACE(k.key);
    CreatureWorld w;
    Dino* egg = w.Spawn(k.number);
    // Divine is empty, but the last count says it is full.
    w.dm().popDivine = w.dm().dinoMaxNumber;
    Tap(egg);
    const bool special = k.number == kSpecialEggNumber;
    EXPECT_EQ(w.dm().specialEggClicked, special ? egg : nullptr);
    EXPECT_EQ(w.ui().canvasAreaSpecialFull->IsOpen(), !special);
    EXPECT_EQ(w.save_M().*k.opened, special ? 1 : 0);
  }
}

TEST(CreatureInput, DraggingLiftsTheCreatureAndCarriesIt) {
  CreatureWorld w;
  Dino* d = w.SpawnAt(4, {0, 0});
  Drag& drag = CreatureWorld::DragOf(d);
  // The calls come in the order a real pointer gives them: press, begin, move and, further down,
  // end.
  drag.OnPointerDown({{0, 0}, {}, nullptr});
  drag.OnBeginDrag({{0, 0}, {}, nullptr});
  drag.OnDrag({{1.5f, 2}, {}, nullptr});
  auto* sprite = d->gameObject->GetComponent<SpriteRenderer>();
  EXPECT_EQ(d->gameObject->layer, "Being Held");
  EXPECT_EQ(sprite->sortingOrder, 100);
  EXPECT_TRUE(d->gameObject->GetComponent<Collider2D>()->isTrigger);
  EXPECT_TRUE(CreatureWorld::MergeOf(d).beingHeld);
  EXPECT_FALSE(CreatureWorld::MergeOf(d).canMerge);
  // A second of game time passes without pointer input, and the creature must stay exactly where
  // it was carried: neither physics nor its own walking may move it while it is held.
  w.Advance(1);
  EXPECT_EQ(d->gameObject->position, (Vec2{1.5f, 2}));
  drag.OnEndDrag({{1.5f, 2}, {}, nullptr});
  EXPECT_EQ(d->gameObject->layer, "Dinos Zoo");
  EXPECT_EQ(sprite->sortingOrder, 1);
  // Merging is allowed again at once, but beingHeld is not checked here because it stays set for
  // half a second after a drop.
  EXPECT_TRUE(CreatureWorld::MergeOf(d).canMerge);
}

TEST(CreatureInput, ADropMayMergeOnlyForHalfASecond) {
  struct Case {
    double wait;
    bool merges;
  };
  // The two waits lie 0.05 seconds on either side of the half second.
  for (const Case c : {Case{0.45, true}, Case{0.55, false}}) {
    CreatureWorld w;
    Dino* a = w.SpawnAt(0, {-3, -1});
    Dino* b = w.SpawnAt(0, {3, -1});
    // Dropped on an empty spot away from the other egg, which opens the merge window without a
    // partner in reach.
    w.Drop(a, {0, -4});
    w.Advance(c.wait);
    EXPECT_EQ(CreatureWorld::MergeOf(a).beingHeld, c.wait < 0.5);
    // Put straight onto the other egg without a new drag, so only what is left of the first drop's
    // window can allow the merge.
    a->gameObject->position = b->gameObject->position;
    // Two frames add about 0.033 seconds; after a wait of 0.45 that makes about 0.48, still inside
    // the window.
    w.Advance(2.0 / 60);
    EXPECT_EQ(w.InWorld(1), c.merges ? 1 : 0) << c.wait;
  }
}

// The two eggs overlap for a whole second and nothing happens; the release alone lets them merge,
// on the very next frame.
TEST(CreatureInput, NothingMergesWhileTheFingerStillHolds) {
  CreatureWorld w;
  Dino* a = w.SpawnAt(0, {-3, -1});
  Dino* b = w.SpawnAt(0, {3, -1});
  Drag& drag = CreatureWorld::DragOf(a);
  drag.OnPointerDown({{-3, -1}, {}, nullptr});
  drag.OnBeginDrag({{-3, -1}, {}, nullptr});
  drag.OnDrag({b->gameObject->position, {}, nullptr});
  w.Advance(1);
  EXPECT_EQ(w.InWorld(1), 0);
  drag.OnEndDrag({b->gameObject->position, {}, nullptr});
  w.Advance(1.0 / 60);
  EXPECT_EQ(w.InWorld(1), 1);
}

TEST(CreatureInput, TheConsoleDragsAsAFingerWould) {
  CreatureWorld w;
  w.SpawnAt(0, {-3, -1});
  w.SpawnAt(0, {3, -1});
  // Both eggs have the number 0, so the target needs #2 to mean the second one. The frames before
  // and after let the world settle and the merge take place.
  w.Run("frames 1\ndrag dino 0 onto dino 0 #2\nframes 1");
  EXPECT_EQ(w.InWorld(1), 1);
  // The drag starts with a press, which counts as a tap like any other.
  EXPECT_EQ(w.gm().totalDinoClicks, 1);
  EXPECT_TRUE(w.engine.log.Contains("Dragging: Begin"));
  EXPECT_TRUE(w.engine.log.Contains("Dragging: End"));
  EXPECT_TRUE(w.engine.log.Contains("Dragging: Dropped"));
}

}  // namespace
}  // namespace qt::test
