/*
 * Gives the text of a completion state; a value outside the enum also comes out as "UNKNOWN".
 */
#include "platform/ads/Advertisement.h"

namespace qt {

const char* CompletionStateName(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::Skipped: return "SKIPPED";
    case ShowCompletionState::Completed: return "COMPLETED";
    case ShowCompletionState::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace qt
