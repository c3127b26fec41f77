#pragma once

namespace qt {

class SaveManager;

// The statistics screen filled from the record: the lifetime totals and the rows per dino number.
class StatisticsRows {
 public:
  explicit StatisticsRows(SaveManager& s) : s_(s) {}
  void PopulateStats();
  void HideStatNames();

 private:
  SaveManager& s_;
};

}  // namespace qt
