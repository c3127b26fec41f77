#pragma once
#include "platform/app/Backend.h"

namespace qt {

// The backend of headless runs, tests and benchmarks: no window, no drawing, recorded sound, and shares whose text
// is kept instead of copied.
Backend MakeHeadlessBackend();

}  // namespace qt
