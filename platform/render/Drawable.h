// Base of world drawables (sprites, lines, trails, particles): while enabled they are on
// the renderer's list, and each frame they append their geometry to the draw list.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace eng {

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;

  int sortingLayer = 0;
  int orderInLayer = 0;

  // Appends this frame's geometry. `toLogical` maps world x-y to logical pixels.
  virtual void Submit(DrawList& list, const CameraView& view, const Affine2& toLogical) = 0;
  // Sort key for an item of this drawable at world depth z.
  SortKey WorldKey(float z) const { return {0, sortingLayer, orderInLayer, z, serial}; }
  uint64_t CreationSerial() const { return serial; }

  // Every enabled drawable, in no particular order (the sort key orders drawing). Entries
  // leave the list the moment their drawable is disabled or destroyed.
  static const std::vector<Drawable*>& All();

 protected:
  // Subclasses that override these must call the base.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unlist();
  uint64_t serial;
  int listIndex = -1;
};

}  // namespace eng
