/*
 * Runs one object's state machine and draws the current clip on its UI element or sprite. Tick
 * either enters a state or advances the clip; Enter and Advance both write the pose before they
 * fire the events due. Listeners and events may change the state in the middle of a step, so
 * callers compare `entries_` before and after and drop the rest of their work when it moved.
 * TakeChannels decides which parts of the pose the clip owns, and ApplyPose writes only those.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

constexpr unsigned kPosition = 1, kScale = 2, kRotation = 4, kAlpha = 8, kSprite = 16;

// No clip gives 0, so entering a state without one releases every channel to rest.
unsigned ChannelsOf(const AnimClip* c) {
  if (!c) return 0;
  return (c->position.empty() ? 0u : kPosition) | (c->scale.empty() ? 0u : kScale) |
         (c->rotation.empty() ? 0u : kRotation) | (c->alpha.empty() ? 0u : kAlpha) | (c->sprite.empty() ? 0u : kSprite);
}

const std::string kNoState;
// Frame times add up in steps of 1/60: a time reached within this counts as reached.
constexpr double kEps = 1e-6;

}  // namespace

// Flags are sized by `flagDefaults` but indexed by position in the controller's flag names, so the
// two lists must match in length.
Animator::Animator(Animation& system, const AnimController& controller)
    : system_(system),
      controller_(controller),
      triggers_(controller.triggers.size(), 0),
      flags_(controller.flagDefaults.begin(), controller.flagDefaults.end()) {}

void Animator::Awake() { system_.Add(this); }

void Animator::OnDestroy() { system_.Remove(this); }

// The first enable resets nothing, so triggers and flags set before it are kept.
void Animator::OnEnable() {
  if (enabledBefore_) Reset();
  enabledBefore_ = true;
}

void Animator::Reset() {
  // Must come before the state is forgotten for good: it puts the animated channels back to rest.
  // No "left" listener is called on a reset.
  TakeChannels(0);
  state_ = -1;
  time_ = 0;
  passEnded_ = false;
  std::fill(triggers_.begin(), triggers_.end(), 0);
  flags_.assign(controller_.flagDefaults.begin(), controller_.flagDefaults.end());
}

void Animator::Warn(const std::string& what) const {
  system_.Warn(what + " (animator of " + (gameObject ? gameObject->Path() : std::string("nothing")) +
               ", controller \"" + controller_.name + "\")");
}

void Animator::SetTrigger(const std::string& trigger) {
  const int i = controller_.Trigger(trigger);
  if (i < 0) return Warn("no trigger \"" + trigger + "\"");
  triggers_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& trigger) {
  const int i = controller_.Trigger(trigger);
  if (i < 0) return Warn("no trigger \"" + trigger + "\"");
  triggers_[static_cast<size_t>(i)] = 0;
}

void Animator::SetFlag(const std::string& flag, bool value) {
  const int i = controller_.Flag(flag);
  if (i < 0) return Warn("no flag \"" + flag + "\"");
  flags_[static_cast<size_t>(i)] = value;
}

// An unknown flag reads as false, without a log line.
bool Animator::GetFlag(const std::string& flag) const {
  const int i = controller_.Flag(flag);
  return i >= 0 && flags_[static_cast<size_t>(i)];
}

void Animator::Play(const std::string& state) {
  const int i = controller_.State(state);
  if (i < 0) return Warn("no state \"" + state + "\"");
  Enter(i);
}

const std::string& Animator::StateName() const {
  return state_ < 0 ? kNoState : controller_.states[static_cast<size_t>(state_)].name;
}

float Animator::NormalizedTime() const {
  const AnimClip* c = Clip();
  return c ? static_cast<float>(time_ / c->length) : 0.f;
}

bool Animator::Subscribe(const void* owner, const std::string& state, StateCallbacks callbacks) {
  const int i = controller_.State(state);
  if (i < 0) {
    Warn("no state \"" + state + "\" to listen to");
    return false;
  }
  subscriptions_.push_back({owner, i, std::move(callbacks)});
  return true;
}

void Animator::Unsubscribe(const void* owner) {
  std::erase_if(subscriptions_, [owner](const Subscription& s) { return s.owner == owner; });
}

void Animator::Notify(int state, std::function<void(Animator&)> StateCallbacks::*which) {
  // A listener may subscribe others (they hear from the next call on) or leave (the call holds its own copy).
  const size_t n = subscriptions_.size();
  // `n` keeps out listeners added during the calls; the second test covers a list shortened by
  // Unsubscribe.
  for (size_t i = 0; i < n && i < subscriptions_.size(); ++i) {
    if (subscriptions_[i].state != state) continue;
    auto fn = subscriptions_[i].callbacks.*which;
    if (fn) fn(*this);
  }
}

const AnimClip* Animator::Clip() const {
  if (state_ < 0 || !system_.library) return nullptr;
  const int c = controller_.states[static_cast<size_t>(state_)].clip;
  return c < 0 ? nullptr : &system_.library->clips[static_cast<size_t>(c)];
}

// Within each group the first match in authored order wins. A transition from any state may lead
// to the current state, which then restarts.
const AnimTransition* Animator::NextTransition() const {
  auto holds = [&](const AnimTransition& t) {
    if (t.trigger >= 0 && !triggers_[static_cast<size_t>(t.trigger)]) return false;
    for (auto [flag, want] : t.flags)
      if (static_cast<bool>(flags_[static_cast<size_t>(flag)]) != want) return false;
    // The pass end was recorded by an earlier Advance, so such a transition is taken on the step
    // after the clip ended.
    return !t.atEnd || passEnded_;
  };
  for (const AnimTransition& t : controller_.transitions)
    if (t.from < 0 && holds(t)) return &t;
  for (const AnimTransition& t : controller_.transitions)
    if (t.from == state_ && holds(t)) return &t;
  return nullptr;
}

void Animator::Tick(float dt) {
  if (state_ < 0) return Enter(controller_.entry);
  if (const AnimTransition* t = NextTransition()) {
    // Cleared before Enter, so a listener that sets the same trigger again during the change
    // leaves it pending.
    if (t->trigger >= 0) triggers_[static_cast<size_t>(t->trigger)] = 0;
    return Enter(t->to);
  }
  const unsigned entries = entries_;
  Advance(dt * speed);
  if (entries_ == entries) Notify(state_, &StateCallbacks::updated);
}

void Animator::Enter(int state) {
  // Called while `state_` is still the old one, so these listeners read the name of the state
  // being left.
  if (state_ >= 0) Notify(state_, &StateCallbacks::left);
  state_ = state;
  time_ = 0;
  passEnded_ = false;
  const unsigned entries = ++entries_;
  Notify(state_, &StateCallbacks::entered);
  // A listener may have moved on already.
  if (entries_ != entries) return;
  // Bind finds what to draw on, TakeChannels settles ownership, and only then can ApplyPose write
  // the owned channels.
  Bind();
  TakeChannels(ChannelsOf(Clip()));
  ApplyPose();
  FireEvents(0, 0, true);
}

// A looping clip of 1 s at 0.75 with dt 1.5 reaches 2.25: it fires the events after 0.75 up to 1,
// then one whole pass, and ends at 0.25 after firing 0 to 0.25. The length must be above 0, or the
// loop over whole passes makes no progress.
void Animator::Advance(double dt) {
  const AnimClip* c = Clip();
  if (!c || dt <= 0) return;
  const double from = time_;
  double t = time_ + dt;
  passEnded_ = false;
  if (!c->loop || t < c->length - kEps) {
    passEnded_ = !c->loop && t >= c->length - kEps;
    // Held at the end, a clip that does not loop starts later steps from its length, so its last
    // events are not called again.
    time_ = passEnded_ ? c->length : t;
    ApplyPose();
    FireEvents(from, time_, false);
    return;
  }
  // A pass ended: the rest of this one, then as many whole passes as the frame covers.
  passEnded_ = true;
  const unsigned entries = entries_;
  FireEvents(from, c->length, false);
  t -= c->length;
  while (entries_ == entries && t >= c->length - kEps) {
    FireEvents(0, c->length, true);
    t -= c->length;
  }
  // Enter has already set the time and pose of the new state; going on would overwrite them.
  if (entries_ != entries) return;
  // A pass counts as ended up to kEps early, so the remainder can be slightly negative.
  time_ = std::max(0.0, t);
  ApplyPose();
  FireEvents(0, time_, true);
}

void Animator::FireEvents(double from, double to, bool fromIncluded) {
  const AnimClip* c = Clip();
  if (!c || c->events.empty()) return;
  const unsigned entries = entries_;
  for (const AnimEvent& e : c->events) {
    if (e.time > to + kEps) break;
    // Leaving out the start calls a boundary event once: with steps 0.1 to 0.2 and 0.2 to 0.3, an
    // event at 0.2 belongs to the first.
    if (fromIncluded ? e.time < from - kEps : e.time <= from + kEps) continue;
    system_.Call(*this, e);
    // An event that changed the state ends this clip's calls.
    if (entries_ != entries) return;
  }
}

// Looks until something is found, then keeps pointers into those components. A UI element is
// preferred over a sprite; without an Image its sprite channel is skipped.
void Animator::Bind() {
  if (pose_ || !gameObject) return;
  if (auto* r = gameObject->GetComponent<UIRect>()) {
    pose_ = &r->pose;
    if (auto* im = gameObject->GetComponent<Image>()) sprite_ = &im->sprite;
  } else if (auto* s = gameObject->GetComponent<SpriteRenderer>()) {
    pose_ = &s->pose;
    sprite_ = &s->sprite;
  }
}

// Channels the new clip does not animate go back to rest; the sprite to the one the object had.
void Animator::TakeChannels(unsigned channels) {
  // Example: owning position and alpha (9) and moving to alpha and sprite (24) releases position
  // (1).
  const unsigned released = owned_ & ~channels;
  if (pose_) {
    const Pose rest;
    if (released & kPosition) pose_->offset = rest.offset;
    if (released & kScale) pose_->scale = rest.scale;
    if (released & kRotation) pose_->rotation = rest.rotation;
    if (released & kAlpha) pose_->alpha = rest.alpha;
  }
  // Restored only if it still holds what the animator wrote; another value was set by the game and
  // stays.
  if (sprite_ && (released & kSprite) && *sprite_ == writtenSprite_) *sprite_ = restSprite_;
  if (sprite_ && (channels & kSprite) && !(owned_ & kSprite)) restSprite_ = writtenSprite_ = *sprite_;
  owned_ = channels;
  // Forces a write for the new clip, even if its key number equals the last one.
  spriteKey_ = kNoKey;
}

void Animator::WriteSprite(size_t key, const std::string& keyed) {
  if (key == spriteKey_) return;
  spriteKey_ = key;
  // The game changed the sprite meanwhile (a recolour): that is the object's own sprite from now on.
  if (*sprite_ != writtenSprite_) restSprite_ = *sprite_;
  std::string name = keyed;
  // With the object's sprite "oak", "{sprite}_walk_1" becomes "oak_walk_1". Only the first
  // placeholder is replaced; 8 is its length.
  if (const size_t at = name.find("{sprite}"); at != std::string::npos) name.replace(at, 8, restSprite_);
  *sprite_ = writtenSprite_ = std::move(name);
}

void Animator::ApplyPose() {
  const AnimClip* c = Clip();
  if (!c) return;
  const float t = static_cast<float>(time_);
  if (pose_) {
    if (owned_ & kPosition) pose_->offset = c->position.Sample(t);
    if (owned_ & kScale) pose_->scale = c->scale.Sample(t);
    if (owned_ & kRotation) pose_->rotation = c->rotation.Sample(t);
    if (owned_ & kAlpha) pose_->alpha = c->alpha.Sample(t);
  }
  if (sprite_ && (owned_ & kSprite)) {
    size_t next = 0;
    // A sprite switches at its key, so a time just short of it through rounding counts as reached.
    // `next` is the number of keys passed and serves as the key's identity.
    const std::string& keyed = c->sprite.At(t + static_cast<float>(kEps), next);
    WriteSprite(next, keyed);
  }
}

nlohmann::ordered_json Animator::Dump() const {
  nlohmann::ordered_json flags = nlohmann::ordered_json::object();
  for (size_t i = 0; i < controller_.flags.size(); ++i) flags[controller_.flags[i]] = static_cast<bool>(flags_[i]);
  nlohmann::ordered_json pending = nlohmann::ordered_json::array();
  for (size_t i = 0; i < controller_.triggers.size(); ++i)
    if (triggers_[i]) pending.push_back(controller_.triggers[i]);
  return {{"path", gameObject ? gameObject->Path() : std::string()},
          {"controller", controller_.name},
          {"active", gameObject && enabled && gameObject->ActiveInHierarchy()},
          {"state", StateName()},
          {"time", std::round(NormalizedTime() * 1e6) / 1e6},
          {"flags", flags},
          {"triggers", pending}};
}

}  // namespace qt
