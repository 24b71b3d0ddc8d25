// One instance of T per scene, found on demand; it dies with its scene, after which the next
// scene's object is found afresh.
#pragma once
#include "common/SingletonLookup.h"

namespace game {

template <class T>
class SingletonBehavior : public SingletonLookup<T> {
 public:
  // The scene's instance, or none. Never made on demand: a per-scene singleton's creation work
  // belongs to its scene (the match controller's resets the saved round state), and a bare one
  // made by a caller in another scene would run that work there.
  static T* Instance() { return SingletonLookup<T>::Find(); }

 protected:
  // A duplicate removes itself; the first one is not stored here (Instance finds it).
  void Awake() override {
    if (this->IsDuplicate()) this->GetWorld().Destroy(this->GetObject());
  }
};

}  // namespace game
