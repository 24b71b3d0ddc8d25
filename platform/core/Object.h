// A scene object: a name, a tag, a layer, a transform and the components that give it
// behaviour. Objects are created and destroyed through their World.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace eng {

class World;

class Object : public Tracked {
 public:
  std::string name;
  std::string tag;
  int layer = 0;  // 0..31

  Object(World& world, std::string name);
  ~Object() override;

  World& GetWorld() const { return *world; }
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Object* Parent() const;
  Object& Root();

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  // Destroyed objects are unlinked at once and freed at the end of the frame.
  bool IsDestroyed() const { return destroyed; }
  // Keeps this object's root (and so this object) alive across scene switches.
  void DontDestroyOnLoad();
  bool IsPersistent() const;

  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetOrAdd() {
    if (T* t = Get<T>()) return t;
    return Add<T>();
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
  }
  // Self, then each ancestor.
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->Parent()) {
      if (T* t = o->Get<T>()) return t;
    }
    return nullptr;
  }
  // Self, then descendants in hierarchy order (depth first). Inactive objects are skipped
  // unless asked for.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const Object& o) {
      if (!found) found = o.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const Object& o) {
      for (T* t : o.GetAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Visits self and descendants depth first; the visitor returns false to stop.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform.Children()) {
      if (!child->GetObject().VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

  const PooledVector<std::unique_ptr<Component>>& Components() const { return components; }
  // "Root/Child/Leaf", for logs, dumps and the test driver.
  std::string Path() const;
  // A descendant by name path relative to this object ("Panel/PlayButton").
  Object* Find(std::string_view namePath) const;
  bool CompareTag(std::string_view t) const { return tag == t; }

 private:
  friend class World;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);

  World* world;
  Transform transform;
  PooledVector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyed = false;
  bool persistent = false;
  uint64_t serial = 0;  // creation order, for stable "first found" answers
};

}  // namespace eng

namespace eng {
template <class T>
T* Component::Get() const {
  return owner->Get<T>();
}
template <class T>
T* Component::GetInParent() const {
  return owner->GetInParent<T>();
}
template <class T>
T* Component::GetInChildren(bool inc) const {
  return owner->GetInChildren<T>(inc);
}
}  // namespace eng
