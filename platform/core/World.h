// The world: every live object, the lifecycle passes of a frame, timed sequences,
// destruction, lookups by type, template copies and scene switches.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BackgroundJobs.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Task.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"

namespace eng {

// Engine services that hook into the frame (physics, rendering, audio, the store). They are
// called at fixed points of the frame order, in registration order.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep() {}  // after FixedUpdate and NextFixedStep sequences
  virtual void AfterUpdate() {}  // after Update and the frame's sequences, before LateUpdate
  virtual void Render() {}       // after LateUpdate
  virtual void EndFrame() {}     // after EndOfFrame sequences and freeing
  virtual void OnObjectDestroyed(Object&) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this run (tests make a fresh one per case).
  static World& Current();
  static bool HasCurrent();

  // --- objects ---
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies a template at a world position and rotation, optionally under a parent. Creation
  // (Awake) and enable run inside this call, for the whole copied tree.
  Object& Instantiate(std::string_view templateName, Vec3 position, Quat rotation = {}, Transform* parent = nullptr);
  // Copies a template under a parent, keeping the template's own local placement.
  Object& Instantiate(std::string_view templateName, Transform* parent);
  // Unlinks the object and its subtree at once (no lookup finds them after this returns),
  // runs their OnDisable / OnDestroy, ends their sequences; memory is freed at frame end.
  void Destroy(Object& obj);
  void Destroy(Object& obj, float delaySeconds);
  void Destroy(Component& c);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&](Component& c) {
      if (!found) found = dynamic_cast<T*>(&c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
      return true;
    });
    return out;
  }
  // An object by name path from a root ("UIRoot/PanelMenu/PlayButton"); live, active or not.
  Object* FindByPath(std::string_view path) const;
  Object* FindByName(std::string_view name) const;
  const std::vector<Object*>& Roots() const { return roots; }
  // Destroys every object, persistent ones too, and frees them now (shutdown and tests).
  void Clear();
  size_t LiveObjectCount() const;

  // Groups creations so that Awake/OnEnable run once the whole group exists (scene builds
  // and template copies use it). Nested scopes flush separately.
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();

   private:
    World& world;
  };

  // --- frame ---
  // Runs one frame: clocks, fixed steps, Update, sequences, LateUpdate, render, end of frame.
  void RunFrame(float unscaledDt, double realNow);
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  // Thread-safe: the function runs on the main thread at the start of the next frame.
  void PostToMainThread(std::function<void()> fn);
  // Calls OnApplicationQuit on every live component; IsQuitting() is true from then on.
  void Quit();
  bool IsQuitting() const { return quitting; }
  // Whether anything will look at placements made only to be drawn (a limb's segments): a
  // window, a capture, a dump or a test. A headless run with none of those turns it off, and
  // such placement is skipped; nothing simulated may read it.
  bool DrawnPlacementsRead() const { return drawnPlacementsRead; }
  void SetDrawnPlacementsRead(bool on) { drawnPlacementsRead = on; }
  bool QuitRequested() const { return quitRequested; }
  void RequestQuit() { quitRequested = true; }

  // --- scenes ---
  // Replaces the active scene now: every non-persistent object is destroyed, then the
  // scene's builder runs.
  void LoadScene(std::string_view name);
  // Starts a background load; the scene activates at the end of the first frame in which it
  // is prepared and allowSceneActivation is set.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveScene() const { return activeScene; }

  // --- sequences (used by Component and the awaitables) ---
  TaskHandle StartTask(Component& owner, Task task);
  void StopTask(TaskHandle h);
  void StopTasksOf(const Component& owner);
  bool IsTaskRunning(TaskHandle h) const;
  void Invoke(Component& owner, std::function<void()> fn, float seconds);
  void CancelInvokesOf(const Component& owner);
  void SuspendCurrent(co::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> pred);

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  template <class F>
  void ForEachComponent(bool includeInactive, F&& f) const {
    for (auto& o : objects) {
      if (o->destroyed || (!includeInactive && !o->activeInHierarchy)) continue;
      for (auto& c : o->components) {
        if (!c->destroyed && !f(*c)) return;
      }
    }
  }
  void Register(Component& c);
  void AwakeAndEnable(Component& c);
  void RequestAwake(Component& c);
  void Resume(TaskEntry& e);
  void DrainMainQueue();
  void PollLoads();
  void OnActivationChanged(Object& o, bool nowActive);
  void DisableComponent(Component& c);
  void DestroyTree(Object& o);
  void DestroyComponentNow(Component& c);
  void RunStarts();
  void MergeIncoming();
  template <class F>
  void ForEachRunnable(detail::FramePass pass, F&& f);
  void ResumeTasks(WaitKind pass);
  void RunInvokesAndTimers();
  void FreeDestroyed();
  void ActivatePendingScene();
  void ActivateScene(const std::string& name);
  void RelinkRoot(Object& o, bool isRoot);
  Object& BuildFromTemplate(std::string_view templateName, Transform* parent);

  std::vector<std::unique_ptr<Object>> objects;  // creation order
  std::vector<Object*> roots;                    // hierarchy order of the roots
  // By execution order, then creation. A component whose type leaves a pass's hook empty
  // leaves that pass's list after its first call (see Component.h).
  std::vector<Component*> runLists[detail::kPassCount];
  std::vector<Component*> incoming;  // added since the last merge
  std::vector<Component*> pendingStart;
  std::vector<std::vector<Component*>> buildQueues;
  std::vector<std::vector<Component*>> spareQueues;  // emptied queues, kept for their capacity
  std::vector<Component*> mergeBuffer;               // a run list's previous buffer
  std::vector<std::unique_ptr<Component>> freedComponents;
  bool needsFree = false;

  std::vector<std::unique_ptr<TaskEntry>> tasks;
  TaskEntry* currentTask = nullptr;
  uint64_t nextTaskId = 1;
  struct Delayed {
    Ref<Component> owner;
    double at;
    std::function<void()> fn;
  };
  std::vector<Delayed> invokes;
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys;

  std::vector<FrameSystem*> systems;
  std::mutex mainQueueMutex;
  std::vector<std::function<void()>> mainQueue;

  std::string activeScene;
  std::vector<std::shared_ptr<SceneLoad>> loads;
  BackgroundJobs loaders;
  uint64_t eofCount = 0;
  uint64_t nextSerial = 1;
  double accumulator = 0;
  bool quitting = false;
  bool drawnPlacementsRead = true;
  bool quitRequested = false;
};

// Engine-wide shortcuts, in the spirit of the static helpers the game code expects.
inline World& CurrentWorld() { return World::Current(); }

}  // namespace eng
