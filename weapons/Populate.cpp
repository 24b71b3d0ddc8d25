/*
 * Destroys the entries of the last run, then makes new copies of the template under this object
 * and records them in list, which UpdateChild later indexes to show or hide one. With a
 * targetObject included, that object takes entry 0 and the copies follow.
 */
#include "weapons/Populate.h"

#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"

namespace game {

void Populate::DoPopulate() {
  eng::World& world = GetWorld();
  for (const eng::Ref<eng::Object>& o : list) {
    // Entries may have been destroyed elsewhere since the last run, so each is checked first. An
    // included targetObject is an entry like any other here.
    if (eng::Object* obj = o.Get(); obj && !obj->IsDestroyed()) world.Destroy(*obj);
  }
  list.clear();
  eng::Object* model = targetObject.Get();
  if (includeTargetInList && model) list.emplace_back(model);
  if (target.empty() || !eng::Templates::Has(target)) return;
  const eng::Vec3 at = model ? model->GetTransform().Position() : GetTransform().Position();
  const eng::Vec3 scale = model ? model->GetTransform().LocalScale() : eng::Vec3{1, 1, 1};
  for (int i = 0; i < times; ++i) {
    eng::Object& copy = world.Instantiate(target, at, GetTransform().Rotation(), &GetTransform());
    copy.GetTransform().SetLocalScale(scale);
    if (setTargetsActive) copy.SetActive(true);
    list.emplace_back(&copy);
  }
}

void Populate::UpdateChild(int i, bool active) {
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  if (eng::Object* o = list[static_cast<size_t>(i)].Get()) o->SetActive(active);
}

}  // namespace game
