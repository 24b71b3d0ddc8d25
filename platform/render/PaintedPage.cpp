// Shelf packing of painted pictures onto the shared page.
#include "platform/render/detail/PaintedPage.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace eng::detail {
namespace {

// Transparent pixels between pictures keep linear filtering from bleeding one into the next.
constexpr int kGap = 2;

struct Page {
  std::mutex mutex;
  std::vector<uint8_t> pixels;  // made with the first picture
  int shelfX = kGap, shelfY = kGap, shelfH = 0;
  uint64_t version = 0;
};

Page& Shared() {
  static Page page;
  return page;
}

}  // namespace

std::optional<PaintedPage::Region> PaintedPage::Place(int w, int h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return std::nullopt;
  Page& p = Shared();
  std::lock_guard lock(p.mutex);
  if (p.shelfX + w + kGap > kWidth) {  // the next shelf
    p.shelfX = kGap;
    p.shelfY += p.shelfH + kGap;
    p.shelfH = 0;
  }
  if (p.shelfX + w + kGap > kWidth || p.shelfY + h + kGap > kHeight) return std::nullopt;
  if (p.pixels.empty()) p.pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  const Region r{p.shelfX, p.shelfY, w, h};
  for (int y = 0; y < h; ++y) {
    std::memcpy(&p.pixels[(static_cast<size_t>(r.y + y) * kWidth + r.x) * 4], &rgba[static_cast<size_t>(y) * w * 4],
                static_cast<size_t>(w) * 4);
  }
  p.shelfX += w + kGap;
  p.shelfH = std::max(p.shelfH, h);
  ++p.version;
  return r;
}

uint64_t PaintedPage::Upload(SDL_Texture* texture, uint64_t version) {
  Page& p = Shared();
  std::lock_guard lock(p.mutex);
  if (texture && version != p.version && !p.pixels.empty())
    SDL_UpdateTexture(texture, nullptr, p.pixels.data(), kWidth * 4);
  return p.version;
}

}  // namespace eng::detail
