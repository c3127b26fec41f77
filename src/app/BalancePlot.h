#pragma once
#include <string>

#include "app/BalanceReport.h"

namespace qt {

// The curves of a run as a PNG: income and balances on a log scale, the best dino with the environments behind it,
// and the minutes of income the next useful purchase costs, over simulated time on a log scale.
class BalancePlot {
 public:
  BalancePlot(const BalanceRun& run, const Catalogue& catalogue) : run_(run), catalogue_(catalogue) {}
  // Throws std::runtime_error when the file cannot be written.
  void Write(const std::string& path) const;

 private:
  const BalanceRun& run_;
  const Catalogue& catalogue_;
};

}  // namespace qt
