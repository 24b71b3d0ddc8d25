// The one texture page all painted pictures share (private to the renderer), so that icons
// batch with each other as the atlas's shapes do instead of each breaking a batch.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Texture;

namespace eng::detail {

class PaintedPage {
 public:
  static constexpr int kWidth = 2048, kHeight = 1024;
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Copies a picture (straight-alpha RGBA rows, top first) onto the page; none when it no longer
  // fits (the picture then gets a texture of its own).
  static std::optional<Region> Place(int width, int height, const std::vector<uint8_t>& rgba);
  // Brings `texture` (kWidth x kHeight, RGBA32) up to date when pictures were placed since
  // `version`, and returns the page's version now.
  static uint64_t Upload(SDL_Texture* texture, uint64_t version);
};

}  // namespace eng::detail
