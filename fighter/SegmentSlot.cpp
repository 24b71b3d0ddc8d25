#include "fighter/SegmentSlot.h"

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterSkinHandler.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void SegmentSlot::Start() {
  eng::Transform& tr = GetTransform();
  for (int i = 0; i < tr.ChildCount(); ++i) {
    if (auto* sr = tr.Child(i)->GetObject().Get<eng::SpriteRenderer>()) spriteList.emplace_back(sr);
  }
  if (!skin) {
    if (BaseCharacter* owner = GetInParent<BaseCharacter>()) skin = owner->skinHandler;
  }
  if (CharacterSkinHandler* s = skin.Get()) s->onSetSkinAction.Add([this] { Colour(); }, this);
  Colour();
}

void SegmentSlot::Colour() {
  const CharacterSkinHandler* s = skin.Get();
  if (!s) return;
  for (const eng::Ref<eng::SpriteRenderer>& r : spriteList) {
    if (eng::SpriteRenderer* sr = r.Get()) sr->color = s->ColorForSetup();
  }
}

}  // namespace game
