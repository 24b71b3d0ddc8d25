// One instance of T per scene, found on demand; it dies with its scene, after which the next
// scene's object is found afresh.
#pragma once
#include "common/SingletonLookup.h"

namespace game {

template <class T>
class SingletonBehavior : public SingletonLookup<T> {
 protected:
  // A duplicate removes itself; the first one is not stored here (Instance finds it).
  void Awake() override {
    if (this->IsDuplicate()) this->GetWorld().Destroy(this->GetObject());
  }
};

}  // namespace game
