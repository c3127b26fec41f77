#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qt {

// Listeners of one kind of event, told synchronously in the order they subscribed.
template <class Event>
class EventChannel {
 public:
  using Listener = std::function<void(const Event&)>;

  // Adds a listener; the number it returns removes it again.
  int Subscribe(Listener listener) {
    listeners_.push_back(std::make_unique<Entry>(Entry{++lastId_, false, std::move(listener)}));
    return lastId_;
  }
  // Removes a listener; one removed while an event is being told hears no more of it.
  void Unsubscribe(int id) {
    for (auto& e : listeners_)
      if (e->id == id) e->removed = true;
    if (telling_ == 0) Compact();
  }
  // Tells every listener; one that subscribes meanwhile hears the next event.
  void Publish(const Event& event) {
    ++telling_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i)
      if (!listeners_[i]->removed) listeners_[i]->listener(event);
    if (--telling_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    bool removed;
    Listener listener;
  };
  // Removed listeners go only once no event is being told: one may be removing itself. Entries stay where they
  // are while a listener runs, whatever it subscribes.
  void Compact() {
    std::erase_if(listeners_, [](const auto& e) { return e->removed; });
  }
  std::vector<std::unique_ptr<Entry>> listeners_;
  int lastId_ = 0;
  int telling_ = 0;
};

}  // namespace qt
