// One instance of T per scene, found on demand; it dies with its scene, after which the next
// scene's object is found afresh.
#pragma once
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace game {

template <class T>
class SingletonBehavior : public eng::Component {
 public:
  static T* Instance() {
    if (!instance) instance = eng::World::Current().FindObjectOfType<T>();
    if (!instance) instance = eng::World::Current().CreateObject(eng::TypeNameOf<T>()).template Add<T>();
    return instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(instance); }
  // The live instance if there is one; never creates.
  static T* Find() {
    if (!instance) instance = eng::World::Current().FindObjectOfType<T>();
    return instance.Get();
  }

 protected:
  // A duplicate removes itself; the first one is not stored here (Instance finds it).
  void Awake() override {
    if (instance && !instance.Is(static_cast<T*>(this))) GetWorld().Destroy(GetObject());
  }

 private:
  static inline eng::Ref<T> instance;
};

}  // namespace game
