// Base of every behaviour. The World calls the lifecycle hooks in a fixed order (see
// platform/README.md): creation (Awake) and enable run inside the call that creates the
// object, Start before its first per-frame or per-step call, then Update / FixedUpdate /
// LateUpdate, and OnDisable / OnDestroy when it is switched off or destroyed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/math/Vector.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider2D;
struct Contact;

namespace detail {
// The frame loop's passes, in the order they run.
enum FramePass : uint8_t { kFixedPass, kUpdatePass, kLatePass, kPassCount };
}  // namespace detail

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& GetObject() const { return *owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed; }
  bool HasStarted() const { return started; }

  // Lower runs earlier in every per-frame and per-step pass. The game clock uses a negative
  // value so everything reads this frame's game time.
  virtual int ExecutionOrder() const { return 0; }
  // Type name shown in dumps ("HealthHandler").
  std::string TypeName() const;

  // Timed sequences owned by this component: the first step runs inside StartTask; they end
  // when the component is destroyed or its object is deactivated (not when it is disabled).
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  bool IsTaskRunning(TaskHandle handle) const;
  // A one-shot delayed call on engine time. It survives deactivation and ends with the component.
  void Invoke(std::function<void()> fn, float seconds);
  void CancelInvokes();

  // Shortcuts to the owning object's lookups.
  template <class T>
  T* Get() const;
  template <class T>
  T* GetInParent() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;

 protected:
  friend class World;
  friend class Object;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The base hooks of the three passes do nothing and say so: a component whose type does not
  // write its own is taken out of that pass after the first call, so the frame loop walks only
  // components with work to do. An override must not call these (it would take itself out).
  virtual void FixedUpdate() { idlePasses |= 1u << detail::kFixedPass; }
  virtual void Update() { idlePasses |= 1u << detail::kUpdatePass; }
  virtual void LateUpdate() { idlePasses |= 1u << detail::kLatePass; }
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

 public:
  // Contact and trigger reports, dispatched after the physics step (never inside it).
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnTriggerStay(Collider2D&) {}
  virtual void OnTriggerExit(Collider2D&) {}

 private:
  Object* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool started = false;
  bool destroyed = false;
  uint8_t idlePasses = 0;  // a bit per pass whose hook is the empty one
  int order = 0;
  uint64_t createdFrame = 0;
  uint64_t serial = 0;
};

}  // namespace eng

// The lookup shortcuts are defined at the end of Object.h.
