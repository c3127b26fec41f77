// The rests of the three timed advert rewards: the clock on each button, the end that makes the button usable again,
// a rest carried over a restart, and the times left no rest can have. A rest counts down in single precision, so
// after ten minutes of frames it may end a fraction of a second late: the checks of a whole rest allow a second.
#include <cmath>
#include <limits>

#include "TestGame.h"
#include "eggs/DinoManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

// One reward's rest as the tests see it.
struct Rest {
  const char* reward;
  bool GameManager::*resting;
  float GameManager::*left;
  Image* AdManager::*clock;
  Button* AdManager::*button;
  GameObject* AdManager::*ready;  // nullptr: none
  const char* restingKey;
  const char* leftKey;
};

const Rest kRests[] = {
    {"FASTEGGS", &GameManager::eggShowerDisabled, &GameManager::currentEggShowerDelay, &AdManager::eggShowerClock,
     &AdManager::buttonEggShower, &AdManager::readyEggShower, "eggShowerDisabled", "currentEggShowerDelay"},
    {"GOODS", &GameManager::adRewardDisabled, &GameManager::currentAdRewardDelay, &AdManager::adRewardClock,
     &AdManager::buttonAdReward, &AdManager::readyAdReward, "adRewardDisabled", "currentAdRewardDelay"},
    {"INSTA", &GameManager::upgCoinsDisabled, &GameManager::currentUpgCoinsDelay, &AdManager::upgCoinsClock,
     &AdManager::buttonUpgCoins, nullptr, "upgCoinsDisabled", "currentUpgCoinsDelay"}};

class RestWorld : public TestGame {
 public:
  RestWorld() { Advance(4); }
  GameManager& g() const { return hub(); }
  AdManager& ads() const { return *hub().ad_M; }
  void Frame() { Advance(1.0 / 60); }
  void Start(const Rest& r) { Run(std::string("call DinoManager.StartAdvertRest ") + r.reward); }
  // The offer is usable: its button answers and its ready marker (if it has one) shows.
  bool Ready(const Rest& r) const {
    const bool marker = !r.ready || (ads().*r.ready)->ActiveSelf();
    return (ads().*r.button)->interactable && marker;
  }
  float Fill(const Rest& r) const { return (ads().*r.clock)->fillAmount; }
};

TEST(Rest, EachEndsOnTheNextFrameWithItsClockEmpty) {
  for (const Rest& r : kRests) {
    SCOPED_TRACE(r.reward);
    RestWorld w;
    ASSERT_NE(w.ads().*r.button, nullptr);
    ASSERT_NE(w.ads().*r.clock, nullptr);
    w.Start(r);
    EXPECT_TRUE(w.g().*r.resting);
    EXPECT_FALSE(w.Ready(r));
    w.g().*r.left = 0.01f;
    w.Frame();
    EXPECT_FALSE(w.g().*r.resting);
    EXPECT_EQ(w.g().*r.left, 0);
    EXPECT_EQ(w.Fill(r), 0) << "empty, not below empty";
    EXPECT_TRUE(w.Ready(r));
  }
}

TEST(Rest, AShowersRestEmptiesItsClockOverTenMinutes) {
  RestWorld w;
  const Rest& shower = kRests[0];
  w.Run("call DinoManager.StartEggShower");
  w.Advance(300);
  EXPECT_NEAR(w.Fill(shower), 0.5f, 0.01f);
  EXPECT_FALSE(w.Ready(shower));
  w.Advance(299.5);
  EXPECT_TRUE(w.g().eggShowerDisabled);
  w.Advance(1);
  EXPECT_FALSE(w.g().eggShowerDisabled);
  EXPECT_TRUE(w.Ready(shower));
  EXPECT_EQ(w.Fill(shower), 0);
}

TEST(Rest, ARestGoesOnAfterARestartAndThenEnds) {
  for (const Rest& r : kRests) {
    SCOPED_TRACE(r.reward);
    RestWorld w;
    w.Start(r);
    w.Run("advance 100\nclock +100\nclose\nclock +200\nrestart");
    EXPECT_TRUE(w.g().*r.resting);
    EXPECT_EQ(w.g().*r.left, 300);
    EXPECT_FALSE(w.Ready(r)) << "no advert while the rest lasts";
    w.Advance(299.5);
    EXPECT_FALSE(w.Ready(r));
    w.Advance(1);
    EXPECT_TRUE(w.Ready(r));
  }
}

// A time left no rest can have loads as an ended rest or a whole one, never as a button that stays blocked.
TEST(Rest, ATimeLeftOutsideTheRestLoadsAsEndedOrWhole) {
  struct Case {
    const char* name;
    float stored;
    bool whole;  // else ended
  };
  const Case cases[] = {{"negative", -5.f, false},
                        {"not a number", std::numeric_limits<float>::quiet_NaN(), false},
                        {"beyond its length", 1e9f, true}};
  for (const Rest& r : kRests)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.reward) + ", " + c.name);
      RestWorld w;
      w.engine.prefs->SetInt(r.restingKey, 1);
      w.engine.prefs->SetFloat(r.leftKey, c.stored);
      w.Run("reload");
      w.Frame();
      if (c.whole) {
        EXPECT_TRUE(w.g().*r.resting);
        EXPECT_NEAR(w.g().*r.left, 600, 0.1);
        EXPECT_NEAR(w.Fill(r), 1, 0.001);
        w.Advance(601);
      }
      EXPECT_FALSE(w.g().*r.resting);
      EXPECT_TRUE(w.Ready(r));
    }
}

// A clock set back makes the stored end of a rest lie far ahead.
TEST(Rest, AnEndFarAheadRestsNoLongerThanTheRest) {
  RestWorld w;
  w.Run("call DinoManager.StartAdvertRest GOODS\nclose\nclock -86400\nrestart");
  w.Frame();
  EXPECT_NEAR(w.g().currentAdRewardDelay, 600, 0.1);
  w.Advance(601);
  EXPECT_TRUE(w.Ready(kRests[1]));
}

TEST(Rest, AnUnknownRewardStartsNoRest) {
  RestWorld w;
  w.Run("call DinoManager.StartAdvertRest COIN");
  EXPECT_TRUE(w.engine.log.Contains("DINO MANAGER: No advert reward \"COIN\" rests"));
  for (const Rest& r : kRests) EXPECT_FALSE(w.g().*r.resting);
}

}  // namespace
}  // namespace qt::test
