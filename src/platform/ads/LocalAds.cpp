/*
 * Acts out an advertising service inside the game, with delays and results taken from `behaviour`.
 * Initialize, Load and Show answer nothing themselves: they post callbacks through Later, and
 * Update delivers those that are due. An advert goes from StartShow through the countdown in
 * Update to Finish, and `showing` is non-empty exactly while it is on screen. Only taps and skips
 * act at once, outside the queue.
 */
#include "platform/ads/LocalAds.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

void Say(const std::string& line) { engine().log.Write("LOCAL ADS: " + line); }

// The object a listener belongs to, whichever of its interfaces it was handed over as.
template <class L>
const void* OwnerOf(L* listener) {
  // A dynamic_cast to void gives the address of the whole object, so one object with several
  // listener interfaces has a single owner address. Forget compares against that address.
  return listener ? dynamic_cast<const void*>(listener) : nullptr;
}

}  // namespace

LocalAds::~LocalAds() {
  // Another service may have been installed since; only a pointer to this one is cleared.
  if (engine().ads == this) engine().ads = nullptr;
}

void LocalAds::Later(double delay, const void* owner, std::function<void()> fn) {
  // A negative delay counts as 0. Even then, a callback posted in frame 7 is delivered in frame 8
  // at the earliest.
  pending_.push_back({now_ + std::max(0.0, delay), frame_, owner, std::move(fn)});
}

void LocalAds::Update(float dt) {
  now_ += dt;
  ++frame_;
  // One due callback at a time: a callback may post or forget others. What it posts waits for a later frame.
  for (;;) {
    // Callbacks due in the same frame go out in posting order, not by due time: after a 3 s step,
    // one posted first with delay 2 precedes one posted next with delay 1.
    auto due = std::find_if(pending_.begin(), pending_.end(),
                            [this](const Pending& p) { return p.postedFrame < frame_ && p.at <= now_; });
    if (due == pending_.end()) break;
    // Moved out and erased before the call, because a callback that posts or forgets would
    // invalidate `due`.
    auto deliver = std::move(due->deliver);
    pending_.erase(due);
    deliver();
  }
  if (showing.empty()) return;
  // This runs after the callbacks, so an advert started in this frame already loses `dt`: 5 s with
  // a step of 0.1 becomes 4.9.
  secondsLeft = std::max(0.f, secondsLeft - dt);
  DrawCountdown();
  if (secondsLeft <= 0)
    Finish(behaviour.outcome == "unknown" ? ShowCompletionState::Unknown : ShowCompletionState::Completed);
}

void LocalAds::Initialize(const std::string& id, bool test, AdsInitializationListener* listener) {
  if (!behaviour.supported || !listener) return;
  gameId = id;
  testMode = test;
  Later(behaviour.initDelay, OwnerOf(listener), [this, listener] {
    if (behaviour.failInit) return listener->OnInitializationFailed("INTERNAL_ERROR", "set to fail by the test");
    if (gameId.empty()) return listener->OnInitializationFailed("INVALID_ARGUMENT", "no game identifier");
    // This service has test adverts only; a build asking for real ones gets none rather than pretend ones.
    if (!testMode) return listener->OnInitializationFailed("INVALID_ARGUMENT", "this build serves test adverts only");
    // Set before the listener is told, so a load it asks for inside the callback is queued at once
    // instead of parked.
    initialized = true;
    Say("initialised for game " + gameId + " in test mode");
    listener->OnInitializationComplete();
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& [unit, l] : waiting) Load(unit, l);
  });
}

void LocalAds::Load(const std::string& unit, AdsLoadListener* listener) {
  // Without a service nothing ever answers, as on a device that has none.
  if (!behaviour.supported || !listener) return;
  // The load delay starts only when initialisation completes: with initDelay 1 and loadDelay 2,
  // the answer comes about 3 s after Initialize. If initialisation fails, the load stays parked.
  if (!initialized) {
    waiting_.emplace_back(unit, listener);
    return;
  }
  Later(behaviour.loadDelay, OwnerOf(listener), [this, unit, listener] { AnswerLoad(unit, listener); });
}

void LocalAds::AnswerLoad(const std::string& unit, AdsLoadListener* listener) {
  if (behaviour.failLoad) return listener->OnAdFailedToLoad(unit, "NO_FILL", "set to fail by the test");
  // A negative length means the unit is unknown or has no duration set.
  if (SecondsOf(unit) < 0) return listener->OnAdFailedToLoad(unit, "INVALID_ARGUMENT", "no ad unit of that name");
  // Loading a unit twice keeps one entry, which is good for one show.
  if (std::find(loaded.begin(), loaded.end(), unit) == loaded.end()) loaded.push_back(unit);
  listener->OnAdLoaded(unit);
}

void LocalAds::Show(const std::string& unit, AdsShowListener* listener) {
  if (!listener) return;
  // The checks are made at delivery, not here: of two shows asked for in one frame, the first can
  // start and the second then fails with ALREADY_SHOWING.
  Later(0, OwnerOf(listener), [this, unit, listener] { StartShow(unit, listener); });
}

void LocalAds::StartShow(const std::string& unit, AdsShowListener* listener) {
  if (!IsInitialized()) return listener->OnShowFailure(unit, "NOT_INITIALIZED", "the service has not started");
  if (!showing.empty()) return listener->OnShowFailure(unit, "ALREADY_SHOWING", "another advert is on screen");
  auto ready = std::find(loaded.begin(), loaded.end(), unit);
  if (ready == loaded.end()) return listener->OnShowFailure(unit, "NOT_READY", "the advert is not loaded");
  // The load is spent before the failure below, so a failed show needs a new Load too.
  loaded.erase(ready);
  if (behaviour.failShow) return listener->OnShowFailure(unit, "VIDEO_PLAYER_ERROR", "set to fail by the test");
  showing = unit;
  viewer_ = listener;
  length_ = secondsLeft = SecondsOf(unit);
  if (!behaviour.cards.empty()) {
    // Cards take turns by the number of shows so far: with three cards, the fifth show (`shows` is
    // 4) gets card 1.
    const HouseCard& c = behaviour.cards[static_cast<size_t>(shows) % behaviour.cards.size()];
    if (cardTitle) cardTitle->text = c.title;
    if (cardText) cardText->text = c.text;
    if (cardPicture) {
      cardPicture->sprite = c.picture;
      cardPicture->silhouette = c.silhouette;
    }
    if (cardBackground) cardBackground->color = c.color;
  }
  ++shows;
  DrawCountdown();
  if (card) card->Show(true);
  Say("showing " + unit + " for " + std::to_string(static_cast<int>(length_)) + " s");
  listener->OnShowStart(unit);
  // Posted under the listener, so Forget drops the skip as well and the countdown runs out
  // instead.
  if (behaviour.outcome == "skip") Later(0, OwnerOf(listener), [this] { _Skip(); });
}

void LocalAds::DrawCountdown() {
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when the time is up.
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  // 3 s left of 5 fills 0.6 of the clock; a zero length gives 0 instead of a division by zero.
  if (countdownClock) countdownClock->fillAmount = length_ > 0 ? secondsLeft / length_ : 0;
}

void LocalAds::Finish(ShowCompletionState state) {
  // The show's state is emptied before the listener hears of the end, so whatever it calls from
  // OnShowComplete finds no advert on screen.
  const std::string unit = std::exchange(showing, {});
  AdsShowListener* viewer = std::exchange(viewer_, nullptr);
  secondsLeft = 0;
  if (card) card->Show(false);
  Say(unit + " ended: " + CompletionStateName(state));
  if (viewer) viewer->OnShowComplete(unit, state);
}

void LocalAds::_Skip() {
  // Does nothing once the advert has ended, so a late or repeated skip reports no second
  // completion.
  if (!showing.empty()) Finish(ShowCompletionState::Skipped);
}

void LocalAds::_Click() {
  if (!showing.empty() && viewer_) viewer_->OnShowClick(showing);
}

void LocalAds::Forget(const void* listener) {
  std::erase_if(pending_, [listener](const Pending& p) { return p.owner == listener; });
  std::erase_if(waiting_, [listener](const auto& w) { return OwnerOf(w.second) == listener; });
  // The advert itself stays on screen and runs to its end; only the reports to this listener stop.
  if (OwnerOf(viewer_) == listener) viewer_ = nullptr;
}

float LocalAds::SecondsOf(const std::string& unit) const {
  const auto& u = behaviour.units;
  const auto it = std::find(u.begin(), u.end(), unit);
  if (it == u.end()) return -1;
  const size_t i = static_cast<size_t>(it - u.begin());
  // `units` and `unitSeconds` are matched by position: with two units and one duration, the second
  // unit gives -1, the same as an unknown name.
  return i < behaviour.unitSeconds.size() ? behaviour.unitSeconds[i] : -1;
}

void LocalAds::Reflect(Reflector& r) {
  r.Field("supported", behaviour.supported);
  r.Field("failInit", behaviour.failInit);
  r.Field("failLoad", behaviour.failLoad);
  r.Field("failShow", behaviour.failShow);
  r.Field("outcome", behaviour.outcome);
  r.Field("initDelay", behaviour.initDelay);
  r.Field("loadDelay", behaviour.loadDelay);
  r.Field("units", behaviour.units);
  r.Field("unitSeconds", behaviour.unitSeconds);
  r.Field("initialized", initialized);
  r.Field("gameId", gameId);
  r.Field("testMode", testMode);
  r.Field("loaded", loaded);
  r.Field("showing", showing);
  r.Field("secondsLeft", secondsLeft);
  r.Field("shows", shows);
  r.Ref("card", card);
  r.Ref("cardBackground", cardBackground);
  r.Ref("cardPicture", cardPicture);
  r.Ref("cardTitle", cardTitle);
  r.Ref("cardText", cardText);
  r.Ref("countdownText", countdownText);
  r.Ref("countdownClock", countdownClock);
  r.Op("_Skip", this, &LocalAds::_Skip);
  r.Op("_Click", this, &LocalAds::_Click);
}

}  // namespace qt
