// The renderer's cache of text textures.
#include "platform/render/detail/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/detail/TextRaster.h"

namespace eng::detail {

namespace {
// Turns strings into SDL textures once and hands out keys for them. Text hashes the string with
// its rounded size, rim and alignment, looks that up, and on a miss rasterizes into a slot whose
// index becomes the key that Texture resolves. A hit stamps the current frame; EndFrame retires
// stale slots and advances the counter, so it has to run once per drawn frame.
uint64_t HashOf(std::string_view text, int size, int outline, TextAlign align) {
  uint64_t h = std::hash<std::string_view>{}(text);
  h ^= (static_cast<uint64_t>(size) << 1) * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<uint64_t>(outline) << 17) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<uint64_t>(align) << 40;
  return h;
}
}  // namespace

TextCache::~TextCache() { Reset(); }

// A scale of 1.3 becomes 1.25, and anything below 1 becomes 1. A change empties the cache, so keys
// handed out before it no longer stand for their images.
void TextCache::SetRasterScale(float s) {
  // Quarter steps, so a window resize by a few pixels keeps the cache.
  s = std::max(1.f, std::round(s * 4) / 4);
  if (s != rasterScale) {
    Reset();
    rasterScale = s;
  }
}

void TextCache::Reset() {
  for (Entry& e : slots)
    if (e.texture) SDL_DestroyTexture(e.texture);
  slots.clear();
  freeSlots.clear();
  lookup.clear();
}

TextImage TextCache::Text(std::string_view text, float pixelSize, float outline, TextAlign align) {
  if (!font || text.empty() || pixelSize <= 0) return {};
  int size = static_cast<int>(std::lround(pixelSize * rasterScale));
  int rim = std::max(0, static_cast<int>(std::lround(outline * rasterScale)));
  uint64_t h = HashOf(text, size, rim, align);
  auto [lo, hi] = lookup.equal_range(h);
  for (auto it = lo; it != hi; ++it) {
    Entry& e = slots[it->second];
    // Different texts can share a hash, so the full key is compared before an entry counts as a
    // hit.
    if (e.pixelSize == size && e.outline == rim && e.align == align && e.text == text) {
      e.lastUsed = frame;
      return e.image;
    }
  }

  SDL_Surface* s = RasterizeText(*font, text, size, rim, align);
  if (!s) return {};
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
  int w = s->w, fullH = s->h;
  SDL_FreeSurface(s);
  if (!tex) return {};
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);

  int slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<int>(slots.size());
    slots.emplace_back();
  }
  Entry& e = slots[slot];
  e.text.assign(text);
  e.pixelSize = size;
  e.outline = rim;
  e.align = align;
  e.texture = tex;
  e.lastUsed = frame;
  TextImage& img = e.image;
  img.texture = texture_key::kTextBase + static_cast<TextureKey>(slot);
  img.hasOutline = rim > 0;
  int h1 = img.hasOutline ? fullH / 2 : fullH;
  // Dividing by the scale gives reference pixels again: at scale 1.5, a texture 90 texels wide
  // reports a width of 60.
  img.size = {w / rasterScale, h1 / rasterScale};
  img.fillUv0 = {0, 0};
  img.fillUv1 = {1, img.hasOutline ? 0.5f : 1.f};
  img.outlineUv0 = {0, 0.5f};
  img.outlineUv1 = {1, 1};
  lookup.emplace(h, slot);
  return img;
}

SDL_Texture* TextCache::Texture(TextureKey key) const {
  if (key < texture_key::kTextBase) return nullptr;
  size_t slot = key - texture_key::kTextBase;
  return slot < slots.size() ? slots[slot].texture : nullptr;
}

void TextCache::EndFrame() {
  for (auto it = lookup.begin(); it != lookup.end();) {
    Entry& e = slots[it->second];
    // An image last used in frame 10 goes when frame 101 ends, the first time the difference
    // exceeds 90.
    if (frame - e.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(e.texture);
      // The slot is emptied but stays in the vector, because the keys of other images are offsets
      // into it.
      e = Entry{};
      freeSlots.push_back(it->second);
      it = lookup.erase(it);
    } else {
      ++it;
    }
  }
  ++frame;
}

}  // namespace eng::detail
