// Text images as textures of one SDL renderer, kept while used and dropped a while after
// (private to the renderer).
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/UIDrawContext.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::detail {

class TextCache : public TextSource {
 public:
  // Frames an unused text image survives; a changing counter must not pile up textures.
  static constexpr uint64_t kKeepFrames = 90;

  TextCache(SDL_Renderer* renderer, Font* font) : renderer(renderer), font(font) {}
  ~TextCache() override;

  // Texels per reference pixel: above 1 on high-density windows so text stays crisp.
  void SetRasterScale(float s);
  TextImage Text(std::string_view text, float pixelSize, float outline, TextAlign align) override;
  SDL_Texture* Texture(TextureKey key) const;
  // Drops images unused for kKeepFrames frames; call once per drawn frame.
  void EndFrame();
  void Reset();  // after the device lost its textures
  int Size() const { return static_cast<int>(lookup.size()); }

 private:
  struct Entry {
    std::string text;
    int pixelSize = 0, outline = 0;
    TextAlign align = TextAlign::Left;
    SDL_Texture* texture = nullptr;
    TextImage image;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer;
  Font* font;
  float rasterScale = 1;
  uint64_t frame = 1;
  std::vector<Entry> slots;
  std::vector<int> freeSlots;
  std::unordered_multimap<uint64_t, int> lookup;  // hash -> slot
};

}  // namespace eng::detail
