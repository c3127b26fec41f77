#pragma once

namespace qt {

class SaveManager;

// The statistics page filled from the record: the rows per dino number (named, or "---" until discovered), the
// special counters and the lifetime totals of each currency.
class StatisticsRows {
 public:
  explicit StatisticsRows(SaveManager& s) : s_(s) {}
  void PopulateStats();
  void HideStatNames();

 private:
  SaveManager& s_;
};

}  // namespace qt
