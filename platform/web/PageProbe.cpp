// What the page's scripts may ask the running game (the browser test reads it): the state a
// --dump file would hold, with each widget's rectangle also in the page's CSS pixels ("page").
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Dump.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* stickduel_probe() {
  static std::string text;
  if (!eng::World::HasCurrent()) return "{}";
  nlohmann::json out = eng::Dump::Build(eng::World::Current(), eng::Prefs::Current());
  const eng::Renderer* renderer = eng::Renderer::Current();
  if (out.contains("widgets") && renderer) {
    for (nlohmann::json& w : out["widgets"]) {
      const auto& r = w["rect"];
      const eng::Vec2 a = renderer->LogicalToWindow({r[0].get<float>(), r[1].get<float>()});
      const eng::Vec2 b =
          renderer->LogicalToWindow({r[0].get<float>() + r[2].get<float>(), r[1].get<float>() + r[3].get<float>()});
      w["page"] = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
  }
  text = out.dump();
  return text.c_str();
}
