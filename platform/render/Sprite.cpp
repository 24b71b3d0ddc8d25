// Sprite handles: atlas cells for generated shapes, decoded files for images.
#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/render/detail/Atlas.h"
#include "platform/render/detail/ImageLibrary.h"
#include "platform/render/detail/PaintedPage.h"

namespace eng {

namespace detail {
namespace {

// Keeps one process-wide table of pictures and turns Sprite handles into the texture key, uv
// corners and size that drawing needs. A picture's index in the table is its handle; entries are
// appended and not removed, so an index stays valid. Interning a path only reserves an entry, and
// the file is decoded when its surface or size is first asked for, while adopted pictures bring
// their pixels with them. Frame() then chooses between the painted page, a texture of the
// picture's own and a cell of the shape atlas. One mutex guards the table.
struct ImageEntry {
  std::string path;
  SDL_Surface* surface = nullptr;
  // Set before the load is attempted, so a file that fails is logged once and not read again.
  bool tried = false;
  std::optional<PaintedPage::Region> region;  // a painted picture on the shared page
};

struct Images {
  std::mutex mutex;
  std::vector<std::unique_ptr<ImageEntry>> entries;
  ~Images() {
    for (auto& e : entries)
      if (e->surface) SDL_FreeSurface(e->surface);
  }
};

Images& Lib() {
  static Images images;
  return images;
}

}  // namespace

// Equal spellings share one index, which is what makes two sprites loaded from the same path
// compare equal.
int ImageLibrary::Intern(std::string_view assetPath) {
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (size_t i = 0; i < lib.entries.size(); ++i)
    if (lib.entries[i]->path == assetPath) return static_cast<int>(i);
  lib.entries.push_back(std::make_unique<ImageEntry>());
  lib.entries.back()->path = std::string(assetPath);
  return static_cast<int>(lib.entries.size()) - 1;
}

int ImageLibrary::Adopt(std::string_view name, int width, int height, const std::vector<uint8_t>& rgba) {
  // The prefix keeps a painted name from matching a file path in the shared table. Adopting a name
  // twice returns the first entry and ignores the new pixels.
  const std::string key = "painted:" + std::string(name);
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (size_t i = 0; i < lib.entries.size(); ++i)
    if (lib.entries[i]->path == key) return static_cast<int>(i);
  auto entry = std::make_unique<ImageEntry>();
  entry->path = key;
  entry->tried = true;  // nothing to load from disk
  entry->region = PaintedPage::Place(width, height, rgba);
  // Off the page (it is full, or the picture is larger): a texture of its own.
  if (!entry->region && width > 0 && height > 0 && rgba.size() >= static_cast<size_t>(width) * height * 4) {
    entry->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (entry->surface) {
      // Copied row by row because a surface's pitch may be wider than its pixels: a picture 3 wide
      // supplies 12 bytes a row, whatever the pitch.
      for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(entry->surface->pixels) + static_cast<size_t>(y) * entry->surface->pitch,
                    rgba.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
      }
    } else {
      Log::Error("painted picture '" + std::string(name) + "' has no surface: " + SDL_GetError());
    }
  }
  // Added even when it got neither a region nor a surface, so the name still has an index; such a
  // sprite draws nothing.
  lib.entries.push_back(std::move(entry));
  return static_cast<int>(lib.entries.size()) - 1;
}

std::string ImageLibrary::PathOf(int index) {
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  return index >= 0 && index < static_cast<int>(lib.entries.size()) ? lib.entries[index]->path : std::string();
}

// The table keeps ownership of the result, so callers must not free it. Null means a bad index, a
// failed load or a picture that lives on the painted page. Decoding happens under the lock, so
// other users of the table wait for it.
SDL_Surface* ImageLibrary::Surface(int index) {
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (index < 0 || index >= static_cast<int>(lib.entries.size())) return nullptr;
  ImageEntry& e = *lib.entries[index];
  if (!e.tried) {
    e.tried = true;
    std::string full = AssetRoot::Resolve(e.path);
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
      Log::Error("image '" + e.path + "' could not be loaded (" + full + "): " + IMG_GetError());
    } else {
      e.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  return e.surface;
}

// On false the four outputs are left untouched.
bool ImageLibrary::PageRegion(int index, int& x, int& y, int& w, int& h) {
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (index < 0 || index >= static_cast<int>(lib.entries.size()) || !lib.entries[index]->region) return false;
  const PaintedPage::Region& r = *lib.entries[index]->region;
  x = r.x, y = r.y, w = r.w, h = r.h;
  return true;
}

Vec2 ImageLibrary::Size(int index) {
  int x, y, w, h;
  // The page is asked first because its pictures have no surface. Both calls take the mutex
  // themselves and it is not recursive, so it must not be held here.
  if (PageRegion(index, x, y, w, h)) return {static_cast<float>(w), static_cast<float>(h)};
  SDL_Surface* s = Surface(index);
  return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{};
}

int ImageLibrary::Count() {
  Images& lib = Lib();
  std::lock_guard lock(lib.mutex);
  return static_cast<int>(lib.entries.size());
}

}  // namespace detail

Sprite Sprite::Generated(SpriteShape shape, bool outlined) {
  Sprite s;
  s.shape = shape;
  s.outlined = outlined;
  return s;
}

Sprite Sprite::Load(std::string_view assetPath) {
  Sprite s;
  if (!assetPath.empty()) s.image = detail::ImageLibrary::Intern(assetPath);
  return s;
}

std::string Sprite::Path() const { return image >= 0 ? detail::ImageLibrary::PathOf(image) : std::string(); }

SpriteFrame Sprite::Frame() const {
  SpriteFrame f;
  if (image >= 0) {
    int x, y, w, h;
    if (detail::ImageLibrary::PageRegion(image, x, y, w, h)) {
      // Float constants, so the integer coordinates below divide without truncating to 0.
      constexpr float kW = detail::PaintedPage::kWidth, kH = detail::PaintedPage::kHeight;
      f.texture = texture_key::kPainted;
      f.uv0 = {x / kW, y / kH};
      f.uv1 = {(x + w) / kW, (y + h) / kH};
      f.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
      return f;
    }
    // For a file this triggers the first decode, so it has to come before the texture is chosen: a
    // width of 0 means there is nothing to show and selects kNone.
    f.pixelSize = detail::ImageLibrary::Size(image);
    f.texture = f.pixelSize.x > 0 ? texture_key::kImageBase + static_cast<TextureKey>(image) : texture_key::kNone;
    return f;
  }
  if (shape == SpriteShape::None) return f;
  // The plain square's picture is solid to its border, so its edge is the quad's. Sampling
  // out to the cell border would let a GPU's linear filter blend in the transparent gap and
  // fade a stretched square (a full-screen backdrop) over half a texel's width on screen.
  if (shape == SpriteShape::Square && !outlined) return SolidFrame();
  detail::AtlasCell c = detail::CellOf(shape, outlined);
  f.texture = texture_key::kAtlas;
  // Cell pixels become fractions of the atlas: a cell at x 128, 128 wide, spans u 0.125 to 0.25 of
  // the 1024.
  f.uv0 = {static_cast<float>(c.x) / detail::kAtlasWidth, static_cast<float>(c.y) / detail::kAtlasHeight};
  f.uv1 = {static_cast<float>(c.x + c.w) / detail::kAtlasWidth, static_cast<float>(c.y + c.h) / detail::kAtlasHeight};
  f.pixelSize = {static_cast<float>(c.w), static_cast<float>(c.h)};
  for (int i = 0; i < 4; ++i) f.border[i] = c.border[i];
  return f;
}

SpriteFrame SolidFrame() {
  // The middle of the solid square: filtering there can only ever see white.
  detail::AtlasCell c = detail::CellOf(SpriteShape::Square, false);
  SpriteFrame f;
  f.texture = texture_key::kAtlas;
  // Eight pixels are cut from each side, so a cell at x 0, 128 wide, is sampled from pixel 8 to
  // 120. The size below stays that of the whole cell, so a plain square's native size is
  // unaffected by the inset.
  f.uv0 = {(c.x + 8.f) / detail::kAtlasWidth, (c.y + 8.f) / detail::kAtlasHeight};
  f.uv1 = {(c.x + c.w - 8.f) / detail::kAtlasWidth, (c.y + c.h - 8.f) / detail::kAtlasHeight};
  f.pixelSize = {static_cast<float>(c.w), static_cast<float>(c.h)};
  return f;
}

}  // namespace eng
