// Named, authored object trees. A template's builder fills a fresh root object with
// children and components (usually from data in assets/); World::Instantiate copies it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;
class World;

class Templates {
 public:
  using Builder = std::function<void(Object& root)>;
  static void Register(std::string name, Builder build);
  static bool Has(std::string_view name);
  static const Builder* Find(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
};

// Scene builders by name ("menu", "game", the start-up scene, test scenes). `prepare`, if
// given, runs on a background thread before activation (decoding assets and such) and must
// not touch the world.
class Scenes {
 public:
  using Builder = std::function<void(World&)>;
  static void Register(std::string name, Builder build, std::function<void()> prepare = {});
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
  struct Entry {
    std::string name;
    Builder build;
    std::function<void()> prepare;
  };
  static const Entry* Find(std::string_view name);
};

}  // namespace eng
