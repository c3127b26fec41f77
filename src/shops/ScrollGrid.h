#pragma once
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qt {

class Text;
class UIRect;

// Lays the active rows of a scroll area out in a grid of as many columns as fit, and shows only the rows that
// fit in the area from `firstRow` on; the others are hidden, so they neither draw nor take presses.
// Every row is the same size (the first row's rect) and carries a panel.
class ScrollGrid : public Component {
 public:
  ScrollGrid() { wantsUpdate = true; }
  const char* ClassName() const override { return "ScrollGrid"; }
  void Update(float dt) override;
  void Reflect(Reflector& r) override;

  // Places every active row and hides those outside the area.
  void Layout();
  // Moves the view by whole rows (negative: up), kept inside the grid.
  void _ScrollBy(int rows);
  // Moves the view by whole pages of the rows that fit.
  void _Page(int pages);

  // Between rows and columns; the layout gives it.
  float spacing = 0;
  int firstRow = 0;
  int columns = 1;
  int visibleRows = 1;
  int totalRows = 0;
  // Shows "page / pages" when set.
  Text* pageText = nullptr;

 private:
  UIRect* Area();
  // Whether the last layout still stands: nothing it reads has changed since.
  bool LaidOut();

  UIRect* area_ = nullptr;
  // What the last layout was made for: the rows in their order and which were active, the first row and the
  // area's size.
  std::vector<std::pair<const GameObject*, bool>> laidOut_;
  int laidOutFirstRow_ = -1;
  Rect laidOutRoom_;
};

}  // namespace qt
