// Lays out its children in rows or columns of fixed-size cells, the first cell at the grid's
// own origin, rows going down and columns going right.
#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class Transform;

class UIGrid : public Component {
 public:
  // Horizontal fills a row left to right, then starts the next row below; Vertical fills a
  // column top to bottom, then starts the next column to the right.
  enum class Arrangement { Horizontal, Vertical };
  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200, cellHeight = 200;  // reference pixels
  int maxPerLine = 0;                       // cells per row/column; 0 puts all on one line
  bool sortByName = false;                  // plain string order, ties in hierarchy order
  bool hideInactive = true;                 // inactive children take no cell

  // Places the children now. Also runs once at Start, so an authored grid lays itself out.
  void Reposition();
  // The children that got a cell in the last Reposition, in cell order.
  const std::vector<Transform*>& Cells() const { return cells; }

 protected:
  void Start() override { Reposition(); }

 private:
  std::vector<Transform*> cells;
};

}  // namespace eng
