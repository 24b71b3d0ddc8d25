// The run's saved-state store, reachable from game code without threading it through every
// constructor. The App (or a test) opens the store and installs it here.
#pragma once
#include "platform/store/KeyValueStore.h"

namespace eng {

class Prefs {
 public:
  static KeyValueStore* Current() { return current; }
  static void SetCurrent(KeyValueStore* store) {
    current = store;
    ++installs;
  }
  // Counts SetCurrent calls: tells a newly installed store from an old one at the same address.
  static unsigned Installs() { return installs; }

 private:
  static inline KeyValueStore* current = nullptr;
  static inline unsigned installs = 0;
};

}  // namespace eng
