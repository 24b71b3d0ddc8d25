// Component base: enable flag, sequences and delayed calls.
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace eng {

// Switches a component on and off, names its type for display, and forwards sequences and delayed
// calls to the World. The World is reached through the owning object, so those forwards need an
// owner, whereas SetEnabled and IsActiveAndEnabled also cope without one.
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }

World& Component::GetWorld() const { return owner->GetWorld(); }

void Component::SetEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  // The flag is already stored, but a destroyed or unattached component gets no hooks.
  if (destroyed || !owner) return;
  if (on) {
    GetWorld().RequestAwake(*this);
  } else if (enableCalled) {
    // Cleared before the hook runs, so a nested SetEnabled inside OnDisable cannot run it twice
    // for one enable.
    enableCalled = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return !destroyed && enabled && owner && owner->ActiveInHierarchy(); }

std::string Component::TypeName() const { return DemangledTypeName(typeid(*this)); }

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc memory, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string n = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespaces but keep template arguments readable: "eng::Foo" -> "Foo".
  size_t lt = n.find('<');
  // Searching back from the first '<' leaves template arguments alone: "eng::Event<eng::Foo>"
  // becomes "Event<eng::Foo>".
  size_t colon = n.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

TaskHandle Component::StartTask(Task task) { return GetWorld().StartTask(*this, std::move(task)); }
void Component::StopTask(TaskHandle h) { GetWorld().StopTask(h); }
void Component::StopAllTasks() { GetWorld().StopTasksOf(*this); }
bool Component::IsTaskRunning(TaskHandle h) const { return GetWorld().IsTaskRunning(h); }
void Component::Invoke(std::function<void()> fn, float seconds) { GetWorld().Invoke(*this, std::move(fn), seconds); }
void Component::CancelInvokes() { GetWorld().CancelInvokesOf(*this); }

}  // namespace eng
