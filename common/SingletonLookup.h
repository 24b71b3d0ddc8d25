// What both singleton helpers share: the stored instance of T and finding it among the loaded
// objects. Whether a missing one is created is each helper's own rule.
#pragma once
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace game {

template <class T>
class SingletonLookup : public eng::Component {
 public:
  // The live instance if there is one; never creates.
  static T* Find() {
    if (!instance) instance = eng::World::Current().FindObjectOfType<T>();
    return instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(instance); }

 protected:
  // Another live object already holds the instance (so this one is a duplicate).
  bool IsDuplicate() const { return instance && !instance.Is(static_cast<const T*>(this)); }
  static inline eng::Ref<T> instance;
};

}  // namespace game
