// Scene objects: activation, persistence and name paths.
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace eng {

// Answers questions about the hierarchy through the transform, mapping the result back to its
// object, and passes activation changes and new components on to the world.
Object::Object(World& w, std::string n) : name(std::move(n)), world(&w), transform(*this) {}

Object::~Object() = default;

Object* Object::Parent() const {
  Transform* p = transform.Parent();
  return p ? &p->GetObject() : nullptr;
}

Object& Object::Root() { return transform.Root().GetObject(); }

void Object::SetActive(bool active) {
  if (destroyed || activeSelf == active) return;
  activeSelf = active;
  Object* p = Parent();
  // `activeSelf` is already updated here, and an object without a parent counts as having an
  // active one.
  world->OnActivationChanged(*this, p ? p->activeInHierarchy : true);
}

// Only the root carries the flag, and IsPersistent reads it there.
void Object::DontDestroyOnLoad() { Root().persistent = true; }

bool Object::IsPersistent() const { return const_cast<Object*>(this)->Root().persistent; }

void Object::Attach(std::unique_ptr<Component> c) {
  c->owner = this;
  c->serial = world->nextSerial++;
  c->createdFrame = Time::frameCount;
  c->order = c->ExecutionOrder();
  // Taken before the move empties `c`; the fields above are filled in before Register gets the
  // component.
  Component& ref = *c;
  components.push_back(std::move(c));
  world->Register(ref);
}

std::string Object::Path() const {
  std::string p = name;
  for (const Object* o = Parent(); o; o = o->Parent()) p = o->name + "/" + p;
  return p;
}

Object* Object::Find(std::string_view namePath) const {
  Transform* t = transform.Find(namePath);
  return t ? &t->GetObject() : nullptr;
}

}  // namespace eng
