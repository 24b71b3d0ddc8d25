// The table of every icon, gathered from the drawing families, and the painting of each once.
#include "common/IconArt.h"

#include <map>
#include <mutex>
#include <string>

#include "common/GearIcons.h"
#include "common/GunIcons.h"
#include "common/RewardIcons.h"

namespace game {
namespace {

const std::vector<IconDrawing>& Table() {
  static const std::vector<IconDrawing> table = [] {
    std::vector<IconDrawing> all;
    for (auto family : {GunIcons::Drawings(), GearIcons::Drawings(), RewardIcons::Drawings()})
      all.insert(all.end(), family.begin(), family.end());
    return all;
  }();
  return table;
}

const IconDrawing* Find(std::string_view name) {
  for (const IconDrawing& d : Table())
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace

eng::Sprite IconArt::Get(std::string_view name) {
  const IconDrawing* d = Find(name);
  if (!d) return {};
  // Painting takes a few milliseconds an icon: once each, on first use, for the whole run.
  static std::mutex mutex;
  static std::map<std::string_view, eng::Sprite> painted;
  std::lock_guard lock(mutex);
  auto it = painted.find(d->name);
  if (it != painted.end()) return it->second;
  return painted[d->name] = Paint(name)->ToSprite("icon/" + std::string(d->name));
}

std::optional<eng::Canvas> IconArt::Paint(std::string_view name) {
  const IconDrawing* d = Find(name);
  if (!d) return std::nullopt;
  IconPainter painter(d->wide ? 320 : 160, 160);
  d->draw(painter);
  return painter.Paint();
}

bool IconArt::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string_view> IconArt::Names() {
  std::vector<std::string_view> names;
  for (const IconDrawing& d : Table()) names.push_back(d.name);
  return names;
}

}  // namespace game
