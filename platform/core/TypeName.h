// Readable class names ("HealthHandler") for dumps, logs and objects named after a type.
#pragma once
#include <string>
#include <typeinfo>

namespace eng {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return DemangledTypeName(typeid(T));
}

}  // namespace eng
