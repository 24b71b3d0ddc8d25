// What both singleton helpers share: the stored instance of T and finding (or creating) it.
#pragma once
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace game {

template <class T>
class SingletonLookup : public eng::Component {
 public:
  // The instance, found among the loaded objects or created on an object named after T.
  static T* Instance() {
    if (!Find()) instance = eng::World::Current().CreateObject(eng::TypeNameOf<T>()).template Add<T>();
    return instance.Get();
  }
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
