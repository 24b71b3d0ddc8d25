// Collects the visible widgets under every UIRoot in hierarchy order, with their folded
// alpha and mask clip, sorts them by depth and lets each draw (private to the renderer).
#pragma once
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/UIDrawContext.h"

namespace eng {
class World;
class Object;
class UIWidget;
}  // namespace eng

namespace eng::detail {

class UIPass {
 public:
  void Draw(World& world, DrawList& list, TextSource* text);
  int WidgetCount() const { return static_cast<int>(entries.size()); }

 private:
  struct Entry {
    UIWidget* widget;
    float alpha;
    int clip;
    int depth;
    int order;
  };
  void Visit(const Object& o, float alphaAbove, int clip, const Rect* clipRect, bool underRoot, DrawList& list);
  std::vector<Entry> entries;
};

}  // namespace eng::detail
