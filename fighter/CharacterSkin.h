// One skin's authored look and base health (read from the fighter data).
#pragma once
#include <memory>
#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"

namespace game {

struct CharacterSkin {
  int skinId = 0;
  eng::Sprite skinSprite;    // the head picture
  bool defaultSkin = false;  // plain skin: coloured by side instead of skinColor
  bool useColor = false;     // tint the head with skinColor
  eng::Color skinColor = eng::Color::White();
  std::shared_ptr<const eng::SkeletonData> faceAnim;  // the face's bones and its "idle" and "win"
  std::string skinName;
  float health = 0;  // base health before level and talent
  float speed = 0;   // a field of the fighter file; only the shop shows it (from its own copy)
};

}  // namespace game
