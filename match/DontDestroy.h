// One instance of T for the whole run, surviving scene switches. A later copy (for example the
// one placed in the next scene) removes itself at creation.
#pragma once
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace game {

template <class T>
class DontDestroy : public eng::Component {
 public:
  // The instance, found among the loaded objects or created on demand.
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
  // Derived classes that override Awake call this first and stop if IsDestroyed().
  void Awake() override {
    if (instance && !instance.Is(static_cast<T*>(this))) {
      GetWorld().Destroy(GetObject());
      return;
    }
    instance = static_cast<T*>(this);
    GetObject().DontDestroyOnLoad();
  }

 private:
  static inline eng::Ref<T> instance;
};

}  // namespace game
