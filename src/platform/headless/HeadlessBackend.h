#pragma once
#include "platform/app/Backend.h"

namespace qt {

// The backend of headless runs, tests and benchmarks: no window, no drawing, recorded sound.
Backend MakeHeadlessBackend();

}  // namespace qt
