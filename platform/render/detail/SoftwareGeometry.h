// Batch geometry adjusted for SDL's software renderer (captures, and windows without a GPU),
// whose shortcuts would otherwise draw some batches differently from the GPU renderers.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace eng::detail {

class SoftwareGeometry {
 public:
  // Readies one batch (indices relative to `vertices`) for submission. Returns true when the
  // batch was rewritten into Triangles(), to be drawn without indices; otherwise the batch
  // is drawn as it is, some of its vertices possibly moved in place by a fraction of a pixel.
  bool Prepare(DrawVertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Three vertices per triangle, valid after Prepare returned true.
  const std::vector<DrawVertex>& Triangles() const { return split; }

 private:
  void Split(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int depth);
  std::vector<DrawVertex> split;
  std::vector<uint8_t> nudge;  // per batch vertex: moved this batch
};

}  // namespace eng::detail
