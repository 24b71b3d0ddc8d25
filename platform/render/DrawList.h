// One frame's geometry: drawables append items (a run of triangles on one texture with a
// sort key); Finish() sorts them and merges neighbours that share a texture and clip into
// batches, each of which the renderer submits as one geometry call.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace eng {

// Which texture an item samples. The renderer maps keys to its textures at submission, so
// drawables (and tests) work without a graphics device.
using TextureKey = uint32_t;
namespace texture_key {
constexpr TextureKey kNone = 0;               // untextured colour
constexpr TextureKey kAtlas = 1;              // the generated shapes
constexpr TextureKey kPainted = 2;            // the page of painted pictures
constexpr TextureKey kImageBase = 0x100;      // + image index
constexpr TextureKey kTextBase = 0x40000000;  // + text cache slot
}  // namespace texture_key

// Lexicographic draw order; earlier draws first (behind).
struct SortKey {
  int pass = 0;         // 0 world, 1 UI
  int primary = 0;      // world: sorting layer; UI: depth (batching clamps to +-32767)
  int secondary = 0;    // world: order in layer (likewise)
  float z = 0;          // world: larger z draws first (further from the camera)
  uint64_t serial = 0;  // creation order (world) or hierarchy order (UI): ties never reorder
  bool operator<(const SortKey& o) const;
};

struct Color8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color8 From(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
};

struct DrawVertex {
  Vec2 pos;  // logical pixels, top-left origin
  Color8 color;
  Vec2 uv;
};

class DrawList {
 public:
  struct Batch {
    TextureKey texture;
    int clip;  // index into Clips(), -1 for none
    int firstVertex, vertexCount, firstIndex, indexCount;
  };

  void Clear();
  // Starts an item; the vertices and triangles added until the next Begin belong to it.
  void Begin(const SortKey& key, TextureKey texture, int clip = -1);
  // Returns the vertex's number within the current item, for Triangle().
  int Vertex(Vec2 pos, Color8 color, Vec2 uv);
  void Triangle(int a, int b, int c);
  // Corners in order around the quad; uv likewise.
  void Quad(const Vec2 pos[4], const Vec2 uv[4], Color8 color);
  // A clip rect in logical pixels (top-left origin) that later items may refer to.
  int AddClip(const Rect& logical);

  // Sorts items and builds the batches; the sorted vertices and indices are rebuilt and
  // the batch index ranges point into them.
  void Finish();
  const std::vector<Batch>& Batches() const { return batches; }
  std::vector<DrawVertex>& SortedVertices() { return sortedVertices; }
  const std::vector<int>& SortedIndices() const { return sortedIndices; }
  const std::vector<Rect>& Clips() const { return clips; }
  int ItemCount() const { return static_cast<int>(items.size()); }
  int VertexCount() const { return static_cast<int>(vertices.size()); }

 private:
  struct Order {
    uint64_t packed, serial;
    int item;
  };
  struct Item {
    SortKey key;
    TextureKey texture;
    int clip;
    int firstVertex, firstIndex;
    int vertexCount = 0, indexCount = 0;
  };
  std::vector<Item> items;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // relative to their item's first vertex
  std::vector<Order> order;
  std::vector<DrawVertex> sortedVertices;
  std::vector<int> sortedIndices;
  std::vector<Batch> batches;
  std::vector<Rect> clips;
};

}  // namespace eng
