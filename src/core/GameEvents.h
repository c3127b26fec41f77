#pragma once
#include <string>
#include <tuple>
#include <utility>

#include "core/Dinosaur.h"
#include "core/EventChannel.h"

namespace qt {

class Dino;

// What happened in the game, for the features that follow it (achievements, index statistics, the tutorial).
// Each is told once, when the step that makes it has run to its end.

// Two creatures of `dinoNumber` became one of `newDinoNumber`, or raised the final dino's level (`final`). The pair
// is back in the pool, the new creature in the world and the census counted. `automerged`: in the nest.
struct DinosMerged {
  int dinoNumber;
  int newDinoNumber;
  bool automerged;
  bool final;
};

// A merge produced a dino number higher than any before; its unlocks have run and the record is saved. Told from
// within that merge, so before its DinosMerged.
struct NewBestDino {
  int dinoNumber;
  int previous;
};

// `amount` was added to `currency` ("COINS", "COSMODONS", "DINOCHRONS", "DNA"; negative: spent), which now holds
// `balance`. `income`: credited by the income tick.
struct CurrencyChanged {
  std::string currency;
  float amount;
  float balance;
  bool income;
};

enum class Shop { Egg, Upgrade };

// A shop row was paid for and its purchase applied and saved: `row` is the egg row's dino number or the upgrade
// row's number, `timesBought` its count after the purchase.
struct Purchased {
  Shop shop;
  int row;
  std::string currency;
  float price;
  int timesBought;
};

// A finger pressed a creature; the press has run: its reward paid, its egg opened or the reason it could not be.
struct DinoTapped {
  Dino* dino;
};

// An egg came into the Zoo by itself: the egg clock or the egg shower.
struct EggLaid {
  Dino* egg;
};

// An environment was put on screen, its creatures counted.
struct EnvironmentEntered {
  Environment environment;
};

// The game's events, one channel per kind; the hub owns them, so they last as long as the scene.
class GameEvents {
 public:
  template <class Event>
  int Subscribe(typename EventChannel<Event>::Listener listener) {
    return Channel<Event>().Subscribe(std::move(listener));
  }
  template <class Event>
  void Unsubscribe(int id) {
    Channel<Event>().Unsubscribe(id);
  }
  template <class Event>
  void Publish(const Event& e) {
    Channel<Event>().Publish(e);
  }

 private:
  template <class Event>
  EventChannel<Event>& Channel() {
    return std::get<EventChannel<Event>>(channels_);
  }
  std::tuple<EventChannel<DinosMerged>, EventChannel<NewBestDino>, EventChannel<CurrencyChanged>,
             EventChannel<Purchased>, EventChannel<DinoTapped>, EventChannel<EggLaid>, EventChannel<EnvironmentEntered>>
      channels_;
};

}  // namespace qt
