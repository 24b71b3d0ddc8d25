// Grid layout of a node's children.
#include "platform/ui/UIGrid.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace eng {

void UIGrid::Reposition() {
  cells.clear();
  for (Transform* child : GetTransform().Children()) {
    if (hideInactive && !child->GetObject().ActiveSelf()) continue;
    cells.push_back(child);
  }
  if (sortByName) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Transform* a, const Transform* b) { return a->GetObject().name < b->GetObject().name; });
  }
  const int perLine = maxPerLine > 0 ? maxPerLine : static_cast<int>(cells.size());
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    int along = perLine > 0 ? i % perLine : 0;
    int line = perLine > 0 ? i / perLine : 0;
    int col = arrangement == Arrangement::Horizontal ? along : line;
    int row = arrangement == Arrangement::Horizontal ? line : along;
    Transform* t = cells[i];
    // y is up in reference space, so later rows go negative; depth (z) is left alone.
    t->SetLocalPosition({col * cellWidth, -row * cellHeight, t->LocalPosition().z});
  }
}

}  // namespace eng
