// The drawn picture of a card, one motif per card kind, made of the interface's shapes in the
// same flat look as the item pictures.
#pragma once
#include "platform/core/Object.h"

namespace game {

class CardArt {
 public:
  // Replaces whatever `holder` shows with the picture of card kind `kind` (a CardInfo value),
  // `width` reference pixels across. A number that names no kind draws nothing.
  static void Show(eng::Object& holder, int kind, float width, int depth);
};

}  // namespace game
