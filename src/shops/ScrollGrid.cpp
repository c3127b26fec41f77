#include "shops/ScrollGrid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// How many cells of `cell` fit in `room` with `gap` between them; at least one.
int Fit(float room, float cell, float gap) {
  return cell > 0 ? std::max(1, static_cast<int>((room + gap) / (cell + gap))) : 1;
}

}  // namespace

void ScrollGrid::Update(float) {
  // Laying out touches every row; a frame that changed none of what the layout reads leaves it as it is.
  if (!LaidOut()) Layout();
}

UIRect* ScrollGrid::Area() {
  // Components are never taken off an object, so the area found once stays.
  if (!area_) area_ = gameObject->GetComponent<UIRect>();
  return area_;
}

bool ScrollGrid::LaidOut() {
  const auto& children = gameObject->Children();
  if (firstRow != laidOutFirstRow_ || children.size() != laidOut_.size()) return false;
  const UIRect* area = Area();
  const Rect room = area ? area->rect : Rect{};
  if (room.w != laidOutRoom_.w || room.h != laidOutRoom_.h) return false;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] != laidOut_[i].first || children[i]->ActiveSelf() != laidOut_[i].second) return false;
  return true;
}

void ScrollGrid::Layout() {
  UIRect* area = Area();
  laidOut_.clear();
  for (GameObject* ch : gameObject->Children()) laidOut_.emplace_back(ch, ch->ActiveSelf());
  laidOutRoom_ = area ? area->rect : Rect{};
  std::vector<UIRect*> rows;
  for (GameObject* ch : gameObject->Children())
    if (auto* r = ch->GetComponent<UIRect>(); r && ch->ActiveSelf()) rows.push_back(r);
  if (!area || rows.empty()) {
    // Recorded all the same, so a grid with nothing to place is not laid out again every frame.
    laidOutFirstRow_ = firstRow;
    return;
  }
  const Rect cell = rows.front()->rect;
  columns = Fit(area->rect.w, cell.w, spacing);
  visibleRows = Fit(area->rect.h, cell.h, spacing);
  totalRows = (static_cast<int>(rows.size()) + columns - 1) / columns;
  firstRow = std::clamp(firstRow, 0, std::max(0, totalRows - visibleRows));
  // The grid is centred across the area.
  const float left = (area->rect.w - (static_cast<float>(columns) * (cell.w + spacing) - spacing)) / 2;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) / columns - firstRow;
    const int col = static_cast<int>(i) % columns;
    rows[i]->rect.x = left + static_cast<float>(col) * (cell.w + spacing);
    rows[i]->rect.y = static_cast<float>(row) * (cell.h + spacing);
    if (auto* p = rows[i]->gameObject->GetComponent<Panel>()) p->Show(row >= 0 && row < visibleRows);
  }
  if (pageText) {
    const int pages = (totalRows + visibleRows - 1) / visibleRows;
    const int page = (firstRow + visibleRows - 1) / visibleRows + 1;
    pageText->text = std::to_string(page) + " / " + std::to_string(pages);
  }
  laidOutFirstRow_ = firstRow;
}

void ScrollGrid::_ScrollBy(int rows) {
  firstRow += rows;
  Layout();
}

void ScrollGrid::_Page(int pages) { _ScrollBy(pages * visibleRows); }

void ScrollGrid::Reflect(Reflector& r) {
  r.Field("spacing", spacing);
  r.Field("firstRow", firstRow);
  r.Field("columns", columns);
  r.Field("visibleRows", visibleRows);
  r.Field("totalRows", totalRows);
  r.Ref("pageText", pageText);
  r.Op("_ScrollBy", this, &ScrollGrid::_ScrollBy);
  r.Op("_Page", this, &ScrollGrid::_Page);
}

}  // namespace qt
