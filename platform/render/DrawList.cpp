// Sorting and batching of a frame's geometry.
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace eng {

bool SortKey::operator<(const SortKey& o) const {
  if (pass != o.pass) return pass < o.pass;
  if (primary != o.primary) return primary < o.primary;
  if (secondary != o.secondary) return secondary < o.secondary;
  if (z != o.z) return z > o.z;
  return serial < o.serial;
}

void DrawList::Clear() {
  items.clear();
  vertices.clear();
  indices.clear();
  clips.clear();
  batches.clear();
}

void DrawList::Begin(const SortKey& key, TextureKey texture, int clip) {
  // An item that got no triangles is reused rather than left to break a batch.
  if (!items.empty() && items.back().indexCount == 0) {
    vertices.resize(items.back().firstVertex);
    items.pop_back();
  }
  items.push_back({key, texture, clip, static_cast<int>(vertices.size()), static_cast<int>(indices.size())});
}

int DrawList::Vertex(Vec2 pos, Color8 color, Vec2 uv) {
  Item& it = items.back();
  vertices.push_back({pos, color, uv});
  return it.vertexCount++;
}

void DrawList::Triangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
  items.back().indexCount += 3;
}

void DrawList::Quad(const Vec2 pos[4], const Vec2 uv[4], Color8 color) {
  int v0 = Vertex(pos[0], color, uv[0]);
  Vertex(pos[1], color, uv[1]);
  Vertex(pos[2], color, uv[2]);
  Vertex(pos[3], color, uv[3]);
  Triangle(v0, v0 + 1, v0 + 2);
  Triangle(v0, v0 + 2, v0 + 3);
}

int DrawList::AddClip(const Rect& logical) {
  clips.push_back(logical);
  return static_cast<int>(clips.size()) - 1;
}

namespace {
// Pass, primary, secondary and z folded into one integer that sorts like SortKey, so the
// per-frame sort compares two integers instead of five fields. z keeps 31 of its 32 bits:
// depths one float step apart fall back to creation order.
uint64_t Pack(const SortKey& k) {
  auto field = [](int v) { return static_cast<uint64_t>(std::clamp(v, -32767, 32767) + 32768); };
  uint32_t bits;
  std::memcpy(&bits, &k.z, sizeof bits);
  uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;  // orders like the float
  uint32_t far = ~ascending;                                               // larger z first
  return (static_cast<uint64_t>(k.pass != 0) << 63) | (field(k.primary) << 47) | (field(k.secondary) << 31) |
         (far >> 1);
}
}  // namespace

void DrawList::Finish() {
  if (!items.empty() && items.back().indexCount == 0) {
    vertices.resize(items.back().firstVertex);
    items.pop_back();
  }
  order.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = {Pack(items[i].key), items[i].key.serial, static_cast<int>(i)};
  // Equal keys (the pieces of one widget) keep the order they were added in.
  std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
    if (a.packed != b.packed) return a.packed < b.packed;
    if (a.serial != b.serial) return a.serial < b.serial;
    return a.item < b.item;
  });

  sortedVertices.resize(vertices.size());
  sortedIndices.resize(indices.size());
  batches.clear();
  int nv = 0, ni = 0;
  for (const Order& o : order) {
    const Item& it = items[o.item];
    bool extend = !batches.empty() && batches.back().texture == it.texture && batches.back().clip == it.clip;
    if (!extend) batches.push_back({it.texture, it.clip, nv, 0, ni, 0});
    Batch& b = batches.back();
    int base = nv - b.firstVertex;
    std::copy_n(vertices.begin() + it.firstVertex, it.vertexCount, sortedVertices.begin() + nv);
    const int* src = indices.data() + it.firstIndex;
    int* dst = sortedIndices.data() + ni;
    for (int k = 0; k < it.indexCount; ++k) dst[k] = src[k] + base;
    nv += it.vertexCount;
    ni += it.indexCount;
    b.vertexCount += it.vertexCount;
    b.indexCount += it.indexCount;
  }
}

}  // namespace eng
