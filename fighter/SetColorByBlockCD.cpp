/*
 * Polls the block every frame but repaints the sprite only when the recharge state flips, with
 * isOnCD holding the last state seen.
 */
#include "fighter/SetColorByBlockCD.h"

#include "fighter/Block.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void SetColorByBlockCD::Start() {
  if (!block) block = GetInParent<Block>();
  // Needed because Update leaves the colour alone until the first change.
  if (eng::SpriteRenderer* sr = spriteRend.Get()) sr->color = isOnCD ? onCDColor : offCDColor;
}

void SetColorByBlockCD::Update() {
  if (!block) return;
  const bool onCD = block->IsOnCD();
  if (onCD == isOnCD) return;
  isOnCD = onCD;
  if (eng::SpriteRenderer* sr = spriteRend.Get()) sr->color = onCD ? onCDColor : offCDColor;
}

}  // namespace game
