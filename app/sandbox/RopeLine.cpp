// Rope drawing.
#include "app/sandbox/RopeLine.h"

#include "platform/core/Object.h"
#include "platform/render/LineRenderer.h"

namespace sandbox {

void RopeLine::LateUpdate() {
  auto* line = Get<eng::LineRenderer>();
  if (!line) return;
  // Clearing keeps the capacity, so redrawing an unchanged rope need not allocate.
  points.clear();
  points.push_back(anchor);
  for (auto& link : links) {
    // A destroyed link is skipped, joining its neighbours directly.
    if (link) points.push_back(link->GetTransform().Position());
  }
  line->SetPositions(points);
}

}  // namespace sandbox
