#pragma once
#include <string>

namespace qt {

// How a shown advert ended.
enum class ShowCompletionState { Skipped, Completed, Unknown };

// Text of a completion state ("SKIPPED", "COMPLETED", "UNKNOWN").
const char* CompletionStateName(ShowCompletionState s);

// Told when the service has started, or could not.
class AdsInitializationListener {
 public:
  virtual ~AdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

// Told when an ad unit is ready to show, or could not be made ready.
class AdsLoadListener {
 public:
  virtual ~AdsLoadListener() = default;
  virtual void OnAdLoaded(const std::string& unit) = 0;
  virtual void OnAdFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) = 0;
};

// Told what became of a show: it failed, or it started, was tapped and ended in a completion state.
class AdsShowListener {
 public:
  virtual ~AdsShowListener() = default;
  virtual void OnShowFailure(const std::string& unit, const std::string& error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& unit) = 0;
  virtual void OnShowClick(const std::string& unit) = 0;
  virtual void OnShowComplete(const std::string& unit, ShowCompletionState state) = 0;
};

// The advertising service. Every callback arrives on the game's thread, on a later frame than the call that caused
// it, never from inside the call.
class Advertisement {
 public:
  virtual ~Advertisement() = default;
  // Whether initialisation has completed.
  virtual bool IsInitialized() const = 0;
  // Whether this device has a service at all.
  virtual bool IsSupported() const = 0;
  // Starts the service for the game `gameId`; `testMode` asks for test adverts only.
  virtual void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener) = 0;
  // Makes an advert of `unit` ready to show; a load asked for before initialisation waits for it.
  virtual void Load(const std::string& unit, AdsLoadListener* listener) = 0;
  // Shows the loaded advert of `unit`; a show consumes the load.
  virtual void Show(const std::string& unit, AdsShowListener* listener) = 0;
  // Drops every callback still due to `listener` (it is going away).
  virtual void Forget(const void* listener) = 0;
};

}  // namespace qt
