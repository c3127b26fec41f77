#pragma once

namespace qt {

// Writes "NOT BUILT: Class.operation" to the debug log, once per run, for an operation whose feature is not in the
// game yet.
void NotBuilt(const char* classAndOperation);

}  // namespace qt
