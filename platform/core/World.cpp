// The world's object bookkeeping, lifecycle passes and the frame order.
#include "platform/core/World.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/TaskEntry.h"

namespace eng {
namespace {
// Keeps objects, components, timers and sequences in lists and walks them in a fixed order in each
// frame. A component enters through Register, is awoken at once or when the innermost BuildScope
// closes, waits in pendingStart for Start and is then driven from the per-pass run lists.
// Destroying only unlinks and flags; FreeDestroyed releases the memory later, so raw pointers stay
// usable while callbacks run. Many loops go by index or over a copy because callbacks can create,
// destroy or stop things in mid-walk.
World* gCurrent = nullptr;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

World::World() {
  gCurrent = this;
  Time::Reset();
}

// Objects go first, while this is still the current world, so their OnDestroy can reach it.
World::~World() {
  quitting = true;
  Clear();
  for (auto& t : tasks) {
    if (t->root) t->root.destroy();
  }
  tasks.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

void World::Clear() {
  // A copy, because each Destroy takes its object out of roots.
  std::vector<Object*> snapshot = roots;
  for (Object* o : snapshot) Destroy(*o);
  FreeDestroyed();
}

World& World::Current() { return *gCurrent; }
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- objects

Object& World::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *o;
  ref.serial = nextSerial++;
  objects.push_back(std::move(o));
  // A destroyed parent counts as none: the new object becomes a root.
  if (parent && !parent->GetObject().destroyed) {
    ref.transform.parent = parent;
    parent->children.push_back(&ref.transform);
    ref.activeInHierarchy = parent->GetObject().activeInHierarchy;
  } else {
    roots.push_back(&ref);
  }
  return ref;
}

void World::RelinkRoot(Object& o, bool isRoot) {
  auto it = std::find(roots.begin(), roots.end(), &o);
  if (isRoot && it == roots.end()) roots.push_back(&o);
  if (!isRoot && it != roots.end()) roots.erase(it);
}

// Builds the copy as a root and attaches it afterwards, keeping the local placement the builder
// gave it. An unknown name still yields a live, empty object.
Object& World::BuildFromTemplate(std::string_view templateName, Transform* parent) {
  Object& root = CreateObject(std::string(templateName));
  if (const Templates::Builder* build = Templates::Find(templateName)) {
    (*build)(root);
  } else {
    Log::Error("Unknown template \"" + std::string(templateName) + "\": created an empty object");
  }
  if (parent) root.transform.SetParent(parent, false);
  return root;
}

Object& World::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
  // Closes on return, so Awake and OnEnable see the final parent, position and rotation, yet run
  // before the caller gets the reference.
  BuildScope scope(*this);
  Object& root = BuildFromTemplate(templateName, parent);
  root.transform.SetPosition(position);
  root.transform.SetRotation(rotation);
  return root;
}

Object& World::Instantiate(std::string_view templateName, Transform* parent) {
  BuildScope scope(*this);
  return BuildFromTemplate(templateName, parent);
}

// Every shot is a template copy, so the scopes' queues are kept and reused rather than made anew.
World::BuildScope::BuildScope(World& w) : world(w) {
  if (world.spareQueues.empty()) {
    world.buildQueues.emplace_back();
  } else {
    world.buildQueues.push_back(std::move(world.spareQueues.back()));
    world.spareQueues.pop_back();
  }
}

// Takes the queue off the stack before waking anything. What an Awake creates then goes to the
// enclosing scope, or wakes at once if there is none, and cannot grow the vector being walked.
World::BuildScope::~BuildScope() {
  std::vector<Component*> queue = std::move(world.buildQueues.back());
  world.buildQueues.pop_back();
  for (Component* c : queue) {
    if (!c->destroyed) world.AwakeAndEnable(*c);
  }
  queue.clear();
  world.spareQueues.push_back(std::move(queue));
}

void World::Register(Component& c) {
  incoming.push_back(&c);
  if (c.owner->activeInHierarchy) RequestAwake(c);
}

void World::RequestAwake(Component& c) {
  if (!buildQueues.empty()) {
    buildQueues.back().push_back(&c);
  } else {
    AwakeAndEnable(c);
  }
}

void World::AwakeAndEnable(Component& c) {
  if (c.destroyed || !c.owner->activeInHierarchy) return;
  if (!c.awoken) {
    // Set before the call so that a re-entrant activation cannot run Awake twice or queue a second
    // Start.
    c.awoken = true;
    pendingStart.push_back(&c);
    c.Awake();
  }
  // Tested again because Awake may have destroyed or disabled the component or switched its object
  // off.
  if (!c.destroyed && c.enabled && c.owner->activeInHierarchy && !c.enableCalled) {
    c.enableCalled = true;
    c.OnEnable();
  }
}

void World::DisableComponent(Component& c) {
  if (c.enableCalled) {
    c.enableCalled = false;
    c.OnDisable();
  }
}

// Carries a change of the effective state down the tree. A child whose own activeSelf is false
// stays off when its parent turns on, so the walk ends there: its stored state already equals now.
void World::OnActivationChanged(Object& o, bool parentActive) {
  if (o.destroyed) return;
  bool now = o.activeSelf && parentActive;
  if (now == o.activeInHierarchy) return;
  o.activeInHierarchy = now;
  // Index loops: callbacks may add components to this very object.
  for (size_t i = 0; i < o.components.size(); ++i) {
    Component& c = *o.components[i];
    if (c.destroyed) continue;
    if (now) {
      RequestAwake(c);
    } else {
      DisableComponent(c);
      StopTasksOf(c);
    }
  }
  // A copy, since callbacks may change the children. The check in the loop ends the descent if a
  // callback has switched this object back.
  const PooledVector<Transform*> kids = o.transform.children;
  for (Transform* k : kids) {
    if (o.activeInHierarchy == now) OnActivationChanged(k->GetObject(), now);
  }
}

void World::Destroy(Object& obj) {
  if (obj.destroyed) return;
  bool wasRoot = obj.transform.parent == nullptr;
  obj.transform.Unlink();
  if (wasRoot) RelinkRoot(obj, false);
  DestroyTree(obj);
  needsFree = true;
}

// The delay runs on scaled time, so it stands still while timeScale is 0.
void World::Destroy(Object& obj, float delaySeconds) {
  if (delaySeconds <= 0) {
    Destroy(obj);
    return;
  }
  delayedDestroys.push_back({Ref<Object>(&obj), Time::time + delaySeconds});
}

void World::Destroy(Component& c) {
  DestroyComponentNow(c);
  needsFree = true;
}

void World::DestroyTree(Object& o) {
  // Flagged before any callback, so destroying the same object again from OnDisable or OnDestroy
  // returns at once.
  o.destroyed = true;
  o.MarkDead();
  for (size_t i = 0; i < o.components.size(); ++i) DestroyComponentNow(*o.components[i]);
  for (FrameSystem* s : systems) s->OnObjectDestroyed(o);
  const PooledVector<Transform*> kids = o.transform.children;
  for (Transform* k : kids) {
    if (!k->GetObject().destroyed) DestroyTree(k->GetObject());
  }
}

// With destroyed set first, StartTask and Invoke refuse this component, so its callbacks cannot
// add work after the cancels. OnDestroy runs only if Awake was called, OnDisable only if OnEnable
// was.
void World::DestroyComponentNow(Component& c) {
  if (c.destroyed) return;
  c.destroyed = true;
  DisableComponent(c);
  StopTasksOf(c);
  CancelInvokesOf(c);
  if (c.awoken) c.OnDestroy();
  c.MarkDead();
}

Object* World::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Object* r : roots) {
    if (r->destroyed || r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    // For "A/B/C" the root is matched by A and Find gets "B/C". Roots may share a name, so a miss
    // goes on to the next.
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* World::FindByName(std::string_view name) const {
  for (auto& o : objects) {
    if (!o->destroyed && o->name == name) return o.get();
  }
  return nullptr;
}

size_t World::LiveObjectCount() const {
  size_t n = 0;
  for (auto& o : objects) n += o->destroyed ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------- frame

void World::AddSystem(FrameSystem* s) {
  if (std::find(systems.begin(), systems.end(), s) == systems.end()) systems.push_back(s);
}

void World::RemoveSystem(FrameSystem* s) { std::erase(systems, s); }

void World::PostToMainThread(std::function<void()> fn) {
  std::lock_guard lock(mainQueueMutex);
  mainQueue.push_back(std::move(fn));
}

void World::DrainMainQueue() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mainQueueMutex);
    if (mainQueue.empty()) return;
    batch.swap(mainQueue);
  }
  // Run outside the lock, because a function may post another. That one lands in the emptied
  // mainQueue and waits for the next frame.
  for (auto& fn : batch) fn();
}

// New components join the lists of all passes; ForEachRunnable later drops them where they are
// idle. Only the newcomers need sorting, as the lists are already in order: 5 runs before 10, and
// equal orders go by serial.
void World::MergeIncoming() {
  if (incoming.empty()) return;
  auto before = [](const Component* a, const Component* b) {
    return a->order != b->order ? a->order < b->order : a->serial < b->serial;
  };
  std::erase_if(incoming, [](const Component* c) { return c->destroyed; });
  std::sort(incoming.begin(), incoming.end(), before);
  for (std::vector<Component*>& list : runLists) {
    // Merged through a kept buffer: std::inplace_merge would take a fresh one from the heap.
    mergeBuffer.clear();
    mergeBuffer.reserve(list.size() + incoming.size());
    std::merge(list.begin(), list.end(), incoming.begin(), incoming.end(), std::back_inserter(mergeBuffer), before);
    list.swap(mergeBuffer);
  }
  incoming.clear();
}

// Calls f on the runnable components and compacts the list in the same walk: keep trails i, and
// what is not written back falls off at the resize. From A, B, C with B idle, A and C remain.
// Components that are disabled or not yet started stay listed without a call.
template <class F>
void World::ForEachRunnable(detail::FramePass pass, F&& f) {
  MergeIncoming();
  // Components added during this pass wait in `incoming`, so the list cannot move under us.
  std::vector<Component*>& list = runLists[pass];
  const uint8_t idle = static_cast<uint8_t>(1u << pass);
  const size_t n = list.size();
  size_t keep = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->destroyed) continue;  // it never runs again
    if (c->started && c->enabled && c->owner->activeInHierarchy) {
      f(*c);
      if (c->idlePasses & idle) continue;  // its hook for this pass is the empty one
    }
    list[keep++] = c;
  }
  list.resize(keep);
}

void World::RunStarts() {
  if (pendingStart.empty()) return;
  // Start may create objects (which append to pendingStart): walk by index.
  size_t keep = 0;
  for (size_t i = 0; i < pendingStart.size(); ++i) {
    Component* c = pendingStart[i];
    if (c->destroyed || c->started) continue;
    // A component with createdFrame 10 starts in frame 11 at the earliest, so those created during
    // this walk stay queued. Disabled or inactive ones wait here until a later walk finds them
    // active.
    if (c->createdFrame < Time::frameCount && c->IsActiveAndEnabled()) {
      c->started = true;
      c->Start();
      continue;
    }
    pendingStart[keep++] = c;
  }
  pendingStart.resize(keep);
}

void World::RunFrame(float unscaledDt, double realNow) {
  ++Time::frameCount;
  // The step is limited before timeScale applies. With timeScale 0 the scaled clock stops and the
  // accumulator gains nothing, while unscaledTime goes on.
  float udt = std::clamp(unscaledDt, 0.f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = udt;
  Time::deltaTime = udt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += udt;
  Time::realtimeSinceStartup = realNow;

  DrainMainQueue();
  PollLoads();
  for (FrameSystem* s : systems) s->BeginFrame();

  accumulator += Time::deltaTime;
  int steps = 0;
  // Takes whole fixed steps out of the stored time. With 0.05 s stored and a step of 0.02 s it
  // runs twice and leaves 0.01 s, which later gives an alpha of 0.5. The small tolerance keeps
  // rounding from delaying a step that is due.
  while (accumulator + 1e-7 >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
    accumulator -= Time::fixedDeltaTime;
    ++steps;
    ++Time::fixedStepCount;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedStep = true;
    Transform::BeginFixedStep();
    RunStarts();
    ForEachRunnable(detail::kFixedPass, [](Component& c) { c.FixedUpdate(); });
    ResumeTasks(WaitKind::NextFixedStep);
    for (FrameSystem* s : systems) s->PhysicsStep();
    Transform::EndFixedStep();
    Time::inFixedStep = false;
  }
  if (steps == kMaxStepsPerFrame) accumulator = 0;  // drop a backlog rather than spiral

  RunStarts();
  ForEachRunnable(detail::kUpdatePass, [](Component& c) { c.Update(); });
  ResumeTasks(WaitKind::NextFrame);
  RunInvokesAndTimers();
  for (FrameSystem* s : systems) s->AfterUpdate();
  // Drawn placements are ready for LateUpdate (trails record them) and again, with its moves,
  // for drawing.
  const float alpha = Time::fixedDeltaTime > 0 ? static_cast<float>(accumulator / Time::fixedDeltaTime) : 1.f;
  Transform::PrepareDraw(alpha);
  ForEachRunnable(detail::kLatePass, [](Component& c) { c.LateUpdate(); });
  Transform::PrepareDraw(alpha);
  for (FrameSystem* s : systems) s->Render();
  // Raised before the pass so that earlier waits are due: one taken at count 7 resumes at 8. A
  // sequence that waits again inside the pass records 8 and is left for the next frame.
  ++eofCount;
  ResumeTasks(WaitKind::EndOfFrame);
  FreeDestroyed();
  ActivatePendingScene();
  for (FrameSystem* s : systems) s->EndFrame();
}

void World::Quit() {
  if (quitting) return;
  quitting = true;
  // Inactive components are visited too, but only awoken ones get the callback; returning true
  // keeps the walk going.
  ForEachComponent(true, [](Component& c) {
    if (c.awoken) c.OnApplicationQuit();
    return true;
  });
}

void World::RunInvokesAndTimers() {
  for (size_t i = 0; i < invokes.size(); ++i) {
    if (!invokes[i].fn) continue;
    if (!invokes[i].owner) {
      invokes[i].fn = nullptr;
      continue;
    }
    if (Time::time + 1e-6 >= invokes[i].at) {
      // Moved out first, because fn may call Invoke and reallocate the vector while it runs.
      auto fn = std::move(invokes[i].fn);
      invokes[i].fn = nullptr;
      fn();
    }
  }
  std::erase_if(invokes, [](const Delayed& d) { return !d.fn; });
  for (size_t i = 0; i < delayedDestroys.size(); ++i) {
    auto& d = delayedDestroys[i];
    if (Object* o = d.target.Get(); o && Time::time + 1e-6 >= d.at) {
      // Cleared before Destroy, since an OnDestroy may add to delayedDestroys and leave d
      // dangling.
      d.target.Reset();
      Destroy(*o);
    }
  }
  std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
}

// The raw pointer lists are purged before the owners, as their test reads the component itself.
// Components of a destroyed object go with it, so only surviving objects are swept one by one.
void World::FreeDestroyed() {
  if (!needsFree) return;
  needsFree = false;
  auto dead = [](const Component* c) { return c->destroyed; };
  for (std::vector<Component*>& list : runLists) std::erase_if(list, dead);
  std::erase_if(incoming, dead);
  std::erase_if(pendingStart, dead);
  for (auto& o : objects) {
    if (o->destroyed) continue;
    std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return c->destroyed; });
  }
  std::erase_if(objects, [](const std::unique_ptr<Object>& o) { return o->destroyed; });
}

// ---------------------------------------------------------------- sequences

void detail::SuspendCurrent(co::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> pred) {
  World::Current().SuspendCurrent(leaf, kind, amount, std::move(pred));
}

// A nested sequence hands control straight to the one awaiting it. A root sequence has no
// continuation: it reports WaitKind::None, which marks the entry finished, and control returns to
// Resume, which destroys the frame.
co::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(co::coroutine_handle<promise_type> h) noexcept {
  if (h.promise().continuation) return h.promise().continuation;
  World::Current().SuspendCurrent({}, WaitKind::None, 0, {});
  return co::noop_coroutine();
}

void World::SuspendCurrent(co::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> pred) {
  TaskEntry* e = currentTask;
  if (!e) {
    Log::Error("A sequence waited outside of a running sequence; it will never resume");
    return;
  }
  if (kind == WaitKind::None) {  // the root sequence reached its end
    e->finished = true;
    return;
  }
  e->leaf = leaf;
  e->kind = kind;
  // Only the two timed kinds get a clock base: 2 seconds asked for at Time::time 10 gives a wake
  // of 12.
  e->wake = amount + (kind == WaitKind::Seconds       ? Time::time
                      : kind == WaitKind::RealSeconds ? Time::realtimeSinceStartup
                                                      : 0);
  // ResumeTasks compares these with the live counters, so a wait cannot end in the pass that began
  // it.
  e->regFrame = Time::frameCount;
  e->regStep = Time::fixedStepCount;
  e->regEof = eofCount;
  e->condition = std::move(pred);
}

void World::Resume(TaskEntry& e) {
  // Saved because a sequence may start another, whose first run nests inside this one.
  TaskEntry* prev = currentTask;
  currentTask = &e;
  e.running = true;
  e.kind = WaitKind::None;
  co::coroutine_handle<> h = e.leaf ? e.leaf : co::coroutine_handle<>(e.root);
  h.resume();
  e.running = false;
  currentTask = prev;
  // A coroutine must not be destroyed while it executes, so the stop calls only mark a running one
  // and its frame is released here.
  if (e.finished || e.cancelled) {
    if (e.root) e.root.destroy();
    e.root = {};
  }
}

// Runs the sequence up to its first wait before returning, so it may already have ended. The entry
// sits behind a unique_ptr so that e stays valid when a nested start reallocates tasks.
TaskHandle World::StartTask(Component& owner, Task task) {
  if (!task.Valid()) return {};
  if (owner.destroyed || !owner.owner->activeInHierarchy) {
    Log::Warn("A sequence was not started: its object " + owner.owner->Path() + " is inactive or destroyed");
    return {};
  }
  auto entry = std::make_unique<TaskEntry>();
  entry->id = nextTaskId++;
  entry->owner = &owner;
  entry->root = task.Release();
  TaskEntry& e = *entry;
  tasks.push_back(std::move(entry));
  Resume(e);
  return TaskHandle{e.id};
}

void World::StopTask(TaskHandle h) {
  for (auto& e : tasks) {
    if (e->id != h.id || !e->root) continue;
    if (e->running) {
      e->cancelled = true;
    } else {
      e->root.destroy();
      e->root = {};
    }
  }
}

// Stopped entries stay in the list with an empty root until ResumeTasks erases them, so a walk
// over tasks that led here keeps its indexes.
void World::StopTasksOf(const Component& owner) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    TaskEntry& e = *tasks[i];
    if (e.owner != &owner || !e.root) continue;
    if (e.running) {
      e.cancelled = true;
    } else {
      e.root.destroy();
      e.root = {};
    }
  }
}

bool World::IsTaskRunning(TaskHandle h) const {
  for (auto& e : tasks) {
    if (e->id == h.id) return e->root && !e->cancelled && !e->finished;
  }
  return false;
}

void World::ResumeTasks(WaitKind pass) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    TaskEntry& e = *tasks[i];
    if (!e.root || e.running || e.cancelled) continue;
    bool due = false;
    switch (e.kind) {
      case WaitKind::NextFixedStep:
        due = pass == WaitKind::NextFixedStep && e.regStep < Time::fixedStepCount;
        break;
      case WaitKind::EndOfFrame:
        due = pass == WaitKind::EndOfFrame && e.regEof < eofCount;
        break;
      case WaitKind::NextFrame:
        due = pass == WaitKind::NextFrame && e.regFrame < Time::frameCount;
        break;
      case WaitKind::Seconds:
        // Timed waits are tested only in the NextFrame pass, so even 0 seconds lasts until the
        // next frame.
        due = pass == WaitKind::NextFrame && e.regFrame < Time::frameCount && Time::time + 1e-6 >= e.wake;
        break;
      case WaitKind::RealSeconds:
        due =
            pass == WaitKind::NextFrame && e.regFrame < Time::frameCount && Time::realtimeSinceStartup + 1e-6 >= e.wake;
        break;
      case WaitKind::Until:
        due = pass == WaitKind::NextFrame && e.regFrame < Time::frameCount && (!e.condition || e.condition());
        break;
      case WaitKind::None:
        break;
    }
    // The condition may have stopped this very sequence, so root is tested again.
    if (due && e.root) Resume(e);
  }
  // Not while a sequence runs, since its Resume still holds a reference to the entry.
  if (!currentTask) std::erase_if(tasks, [](const std::unique_ptr<TaskEntry>& e) { return !e->root; });
}

void World::Invoke(Component& owner, std::function<void()> fn, float seconds) {
  if (owner.destroyed) return;
  invokes.push_back({Ref<Component>(&owner), Time::time + seconds, std::move(fn)});
}

// Only empties the functions: a callback may get here from inside RunInvokesAndTimers, which
// erases the entries after its walk.
void World::CancelInvokesOf(const Component& owner) {
  for (auto& d : invokes) {
    if (d.owner.Is(&owner)) d.fn = nullptr;
  }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string_view name) {
  if (!Scenes::Has(name)) {
    Log::Error("Unknown scene \"" + std::string(name) + "\"");
    return;
  }
  // The copy matters when name is a view of activeScene, which ActivateScene overwrites.
  ActivateScene(std::string(name));
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  const Scenes::Entry* entry = Scenes::Find(name);
  if (!entry) {
    Log::Error("Unknown scene \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = std::string(name);
  if (entry->prepare) {
    std::function<void()> prepare = entry->prepare;
    // The job keeps load alive through its own reference. prepared is set through the main queue,
    // so it is written on the thread that runs the frame.
    loaders.Start([this, load, prepare] {
      prepare();
      load->preparing = 1.f;
      PostToMainThread([load] { load->prepared = true; });
    });
  }
  loads.push_back(load);
  return load;
}

void World::PollLoads() {
  loaders.RunDue();
  for (auto& l : loads) {
    const Scenes::Entry* entry = Scenes::Find(l->sceneName);
    if (entry && !entry->prepare) l->prepared = true;  // nothing to prepare: ready next frame
  }
}

// Activates at most one load per frame, in request order; a front entry that is not prepared or
// not allowed holds back those behind it. isDone is set only after the new scene is built.
void World::ActivatePendingScene() {
  if (loads.empty()) return;
  auto load = loads.front();
  if (!load->prepared || !load->allowSceneActivation) return;
  loads.erase(loads.begin());
  ActivateScene(load->sceneName);
  load->isDone = true;
}

// The name must be a registered scene; LoadScene and LoadSceneAsync check this before it gets
// here.
void World::ActivateScene(const std::string& name) {
  const Scenes::Entry* entry = Scenes::Find(name);
  std::vector<Object*> snapshot = roots;
  for (Object* o : snapshot) {
    if (!o->persistent) Destroy(*o);
  }
  activeScene = name;
  // Holds back Awake until the builder has made the whole scene.
  BuildScope scope(*this);
  entry->build(*this);
}

}  // namespace eng
