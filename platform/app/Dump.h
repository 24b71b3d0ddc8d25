// The --dump file: one JSON object describing the final state of a run. Engine parts and the
// game add their own sections by name ("widgets", "match"); docs/dump-format.md lists them.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class World;
class KeyValueStore;

class Dump {
 public:
  using Section = std::function<nlohmann::json(World&)>;
  static void AddSection(std::string name, Section build);
  static void ClearSections();
  static nlohmann::json Build(World& world, const KeyValueStore* store);
  // Writes atomically (temp file, then rename); false with a log line on failure.
  static bool Write(const std::string& path, const nlohmann::json& dump);
};

}  // namespace eng
