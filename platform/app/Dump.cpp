// Builds and writes the state dump.
#include "platform/app/Dump.h"

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace eng {
namespace {
// The map is built on the first call, so a section can be registered while other files' static
// objects are still being set up. Being ordered, it runs the builders in name order, whatever
// order they were added in.
std::map<std::string, Dump::Section>& Sections() {
  static std::map<std::string, Dump::Section> s;
  return s;
}

// Walks the tree depth first and appends to one flat array, a parent before its children; only the
// path shows the nesting. A destroyed object returns before the recursion, so its whole subtree is
// left out with it.
void AddObjects(const Object& o, nlohmann::json& out) {
  if (o.IsDestroyed()) return;
  Vec3 p = o.GetTransform().Position();
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : o.Components()) {
    if (!c->IsDestroyed()) comps.push_back(c->TypeName());
  }
  out.push_back(
      {{"path", o.Path()}, {"active", o.ActiveInHierarchy()}, {"position", {p.x, p.y, p.z}}, {"components", comps}});
  for (Transform* child : o.GetTransform().Children()) AddObjects(child->GetObject(), out);
}
}  // namespace

// Registering a name again replaces its earlier builder.
void Dump::AddSection(std::string name, Section build) { Sections()[std::move(name)] = std::move(build); }
void Dump::ClearSections() { Sections().clear(); }

// With a null store, "store" is still written, as an empty object.
nlohmann::json Dump::Build(World& world, const KeyValueStore* store) {
  nlohmann::json d;
  d["scene"] = world.ActiveScene();
  d["time"] = Time::time;
  nlohmann::json objects = nlohmann::json::array();
  for (Object* root : world.Roots()) AddObjects(*root, objects);
  d["objects"] = std::move(objects);
  nlohmann::json kv = nlohmann::json::object();
  if (store) {
    for (const auto& e : store->All()) {
      switch (e.type) {
        case KeyValueStore::Type::Int:
          kv[e.key] = {{"type", "int"}, {"value", e.intValue}};
          break;
        case KeyValueStore::Type::Float:
          kv[e.key] = {{"type", "float"}, {"value", e.floatValue}};
          break;
        case KeyValueStore::Type::String:
          kv[e.key] = {{"type", "string"}, {"value", e.stringValue}};
          break;
      }
    }
  }
  d["store"] = std::move(kv);
  // A section with nothing to say (null) is left out.
  for (auto& [name, build] : Sections()) {
    // Sections are merged last, so one named like a built-in key, such as "time", takes that key's
    // place.
    if (nlohmann::json section = build(world); !section.is_null()) d[name] = std::move(section);
  }
  return d;
}

bool Dump::Write(const std::string& path, const nlohmann::json& dump) {
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string error;
  // The replace handler turns invalid UTF-8 in a name or stored string into U+FFFD, where the
  // default handler would throw.
  if (!OutputFile::Write(path, dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error)) {
    Log::Error("Could not write the dump to " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace eng
