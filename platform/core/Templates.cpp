// Registries of object templates and scene builders.
#include "platform/core/Templates.h"

#include <map>

namespace eng {
namespace {
// Holds two tables keyed by name, one of object templates and one of scenes, which the static
// methods below fill, search, list and empty. Each table is a function-local static, built on
// first use, so a registration made during static initialisation finds a live map. Being ordered
// maps, they list names sorted, and a pointer from Find stays valid while other names are added,
// until Clear.
std::map<std::string, Templates::Builder, std::less<>>& TemplateMap() {
  static std::map<std::string, Templates::Builder, std::less<>> m;
  return m;
}
std::map<std::string, Scenes::Entry, std::less<>>& SceneMap() {
  static std::map<std::string, Scenes::Entry, std::less<>> m;
  return m;
}
}  // namespace

void Templates::Register(std::string name, Builder build) { TemplateMap()[name] = std::move(build); }
bool Templates::Has(std::string_view name) { return TemplateMap().count(name) > 0; }
const Templates::Builder* Templates::Find(std::string_view name) {
  auto it = TemplateMap().find(name);
  return it == TemplateMap().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : TemplateMap()) out.push_back(k);
  return out;
}
void Templates::Clear() { TemplateMap().clear(); }

void Scenes::Register(std::string name, Builder build, std::function<void()> prepare) {
  // The right side is evaluated before the subscript, so `name` is copied into the entry; moving
  // it could leave an empty key.
  SceneMap()[name] = Entry{name, std::move(build), std::move(prepare)};
}
bool Scenes::Has(std::string_view name) { return SceneMap().count(name) > 0; }
const Scenes::Entry* Scenes::Find(std::string_view name) {
  auto it = SceneMap().find(name);
  return it == SceneMap().end() ? nullptr : &it->second;
}
std::vector<std::string> Scenes::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : SceneMap()) out.push_back(k);
  return out;
}
void Scenes::Clear() { SceneMap().clear(); }

}  // namespace eng
