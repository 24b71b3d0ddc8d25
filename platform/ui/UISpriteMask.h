// Clips the drawing of its descendants to its own rect (scroll views, card windows). The
// clip is the mask's axis-aligned window rect: a rotated mask clips to its bounding box.
#pragma once
#include "platform/ui/UIWidget.h"

namespace eng {

class UISpriteMask : public UIWidget {
 public:
  bool ClipsChildren() const override { return true; }
};

}  // namespace eng
