#pragma once
#include "persistence/SaveRecord.h"

namespace qt {

class SaveManager;

// Every key of the save record with the field it mirrors, its default, its limits and its group: the one place a
// key is named. Adding a key is one line here.
class SaveRecordTable {
 public:
  // The record bound to the fields of this scene's managers (the rows built at start-up must exist).
  static SaveRecord Declare(SaveManager& s);
};

}  // namespace qt
