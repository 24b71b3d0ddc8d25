// Weak handles: a Ref to an object or component reads as empty once its target is destroyed,
// so no system ever follows a dangling pointer into a dead fighter or a closed panel.
#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/BlockPool.h"

namespace eng {

// Shared liveness flag. The target owns it and clears `alive` when it is destroyed; every
// Ref keeps the flag itself alive, so checking it is always safe.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at (objects and components). Their storage and their
// tokens come from the block pool, so a destroyed shot's memory is reused by the next shot. A
// handle stays correct across that reuse: it holds the old target's token, which stays dead
// and is never handed to the new occupant (its block returns to the pool only once the last
// handle lets go), so an old handle to a recycled address reads as empty.
class Tracked : public Pooled {
 public:
  Tracked() : life(std::allocate_shared<LifeToken>(PoolAllocator<LifeToken>{})) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { life->alive = false; }
  bool IsAlive() const { return life->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return life; }

 protected:
  void MarkDead() { life->alive = false; }

 private:
  std::shared_ptr<LifeToken> life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr(p), life(p ? p->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr(o.Get()), life(o.Get() ? o.Get()->Life() : nullptr) {}

  T* Get() const { return life && life->alive ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr = nullptr;
    life.reset();
  }
  // True when this handle's target is alive and is `p`. A handle whose target is destroyed
  // reads as empty, so it then matches only nullptr.
  bool Is(const T* p) const { return Get() == p; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  T* ptr = nullptr;
  std::shared_ptr<LifeToken> life;
};

}  // namespace eng
