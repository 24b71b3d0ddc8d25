/*
 * Start gathers the sprites of the direct children, looks up a skin handler if none was assigned,
 * and subscribes Colour to its skin changes. Children added after Start are not coloured, and
 * without a skin the sprites keep their own colours.
 */
#include "fighter/SegmentSlot.h"

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterSkinHandler.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void SegmentSlot::Start() {
  eng::Transform& tr = GetTransform();
  for (int i = 0; i < tr.ChildCount(); ++i) {
    if (auto* sr = tr.Child(i)->GetObject().Get<eng::SpriteRenderer>()) spriteList.emplace_back(sr);
  }
  if (!skin) {
    // On a fighter, that fighter's skin; on an attack it placed, its owner's.
    BaseCharacter* owner = GetInParent<BaseCharacter>();
    if (!owner) {
      if (const SpawnedAttack* stamp = GetInParent<SpawnedAttack>()) owner = stamp->spawner.Get();
    }
    if (owner) skin = owner->skinHandler;
  }
  if (CharacterSkinHandler* s = skin.Get()) s->onSetSkinAction.Add([this] { Colour(); }, this);
  // The subscription covers only later changes, so a skin that is already set has to be applied
  // here.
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
