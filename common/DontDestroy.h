// One instance of T for the whole run, surviving scene switches. A later copy (for example the
// one placed in the next scene) removes itself at creation.
#pragma once
#include "common/SingletonLookup.h"

namespace game {

template <class T>
class DontDestroy : public SingletonLookup<T> {
 public:
  // The instance, found among the loaded objects or created on an object named after T.
  static T* Instance() {
    if (!SingletonLookup<T>::Find())
      SingletonLookup<T>::instance = eng::World::Current().CreateObject(eng::TypeNameOf<T>()).template Add<T>();
    return SingletonLookup<T>::instance.Get();
  }

 protected:
  // Derived classes that override Awake call this first and stop if IsDestroyed().
  void Awake() override {
    if (this->IsDuplicate()) {
      this->GetWorld().Destroy(this->GetObject());
      return;
    }
    SingletonLookup<T>::instance = static_cast<T*>(this);
    this->GetObject().DontDestroyOnLoad();
  }
};

}  // namespace game
