#include "core/NotBuilt.h"

#include <string>

#include "platform/app/Engine.h"

namespace qt {

// Once per operation: repeating calls would otherwise fill the log.
void NotBuilt(const char* classAndOperation) { engine().log.WriteOnce(std::string("NOT BUILT: ") + classAndOperation); }

}  // namespace qt
