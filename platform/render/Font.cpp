// Font lookup and text rasterising through SDL2_ttf.
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/render/detail/TextRaster.h"

namespace eng {

// Opens one typeface as a set of SDL2_ttf faces, one per pixel size and outline, and uses them to
// measure text, find characters without a glyph and draw blocks of lines into surfaces. Measuring
// and drawing take the mutex first and then fetch faces through Face, which does no locking
// itself, so a new caller must hold the mutex too. Both split text with ForEachLine and size it
// with LineWidth on the outline-free face, which keeps measured and drawn blocks in agreement.
// Faces stay open until the Impl goes.
struct Font::Impl {
  std::string path;
  std::mutex mutex;
  std::map<int, TTF_Font*> faces;  // key: size * 256 + outline

  ~Impl() {
    for (auto& [key, face] : faces) TTF_CloseFont(face);
  }
  // Each (size, outline) pair is its own face: changing the outline of a shared one would
  // flush its glyph cache on every label.
  TTF_Font* Face(int size, int outline) {
    size = std::clamp(size, 1, 1000);
    outline = std::clamp(outline, 0, 255);
    // The clamp of outline to 255 keeps keys unique: size 16 with outline 2 gives 4098, and size
    // 17 starts at 4352.
    int key = size * 256 + outline;
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, 0);
    // A failure is not stored, so each later request for this size tries the file and logs again.
    if (!f) {
      Log::Error("font '" + path + "' could not be opened at size " + std::to_string(size) + ": " + TTF_GetError());
      return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    faces[key] = f;
    return f;
  }
};

namespace {

// Rounds to the nearest whole pixel and turns negatives into 0; Face then raises a size of 0 to 1.
int Px(float v) { return std::max(0, static_cast<int>(std::lround(v))); }

// Calls f at least once, even for empty text, and a trailing newline adds an empty last line:
// "a\n" gives "a" and "".
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    f(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

// The code point starting at text[i], moving i past it; a malformed sequence gives U+FFFD and
// moves one byte.
char32_t Utf8Next(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload bits: five, four or three for one, two or three
  // continuation bytes. For C3 A9, 0x03 shifted by six plus 0x29 gives U+00E9.
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a possible
      // lead: E2 41 42 gives U+FFFD, A, B.
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += 1 + extra;
  return c;
}

int LineWidth(TTF_Font* face, std::string_view line, std::string& scratch) {
  if (line.empty()) return 0;
  // SDL2_ttf wants a terminated string, which a view into the middle of a text is not; the
  // caller's scratch lets lines share one buffer.
  scratch.assign(line);
  int w = 0, h = 0;
  TTF_SizeUTF8(face, scratch.c_str(), &w, &h);
  return w;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Font::~Font() = default;

const std::string& Font::Path() const { return impl->path; }

std::string Font::FindFontFile() {
  if (const char* env = std::getenv("STICKDUEL_FONT"); env && *env) {
    if (std::filesystem::exists(env)) return env;
    Log::Warn(std::string("STICKDUEL_FONT names a missing file: ") + env);
  }
  return AssetRoot::Resolve(kAssetFile);
}

std::unique_ptr<Font> Font::Open(const std::string& path) {
  if (path.empty() || !std::filesystem::exists(path)) {
    Log::Error(std::string("no font found") + (path.empty() ? "" : " at '" + path + "'") + ": the asset folder needs " +
               kAssetFile + " (or set STICKDUEL_FONT to a .ttf/.otf file); text cannot be drawn");
    return nullptr;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("SDL2_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  // Needs no lock, since nothing else can reach this Impl yet. The face stays cached for
  // MissingCharacters.
  if (!impl->Face(16, 0)) return nullptr;  // logged: the file exists but is not a usable font
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font* Font::Default() {
  static std::once_flag once;
  static std::unique_ptr<Font> font;
  // A failed open also counts as done: later calls return nullptr without another try.
  std::call_once(once, [] { font = Open(FindFontFile()); });
  return font.get();
}

float Font::LineHeight(float pixelSize) const {
  std::lock_guard lock(impl->mutex);
  TTF_Font* f = impl->Face(Px(pixelSize), 0);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.f;
}

Vec2 Font::Measure(std::string_view text, float pixelSize, float outline) const {
  if (text.empty()) return {};
  std::lock_guard lock(impl->mutex);
  TTF_Font* f = impl->Face(Px(pixelSize), 0);
  if (!f) return {};
  int widest = 0, lines = 0;
  std::string scratch;
  ForEachLine(text, [&](std::string_view line) {
    widest = std::max(widest, LineWidth(f, line, scratch));
    ++lines;
  });
  float o = static_cast<float>(Px(outline));
  // The last line counts its full height, the others the line skip: three lines with skip 20,
  // height 22 and outline 2 give 40 + 22 + 4 = 66.
  return {widest + 2 * o, (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f) + 2 * o};
}

std::u32string Font::MissingCharacters(std::string_view text) const {
  std::lock_guard lock(impl->mutex);
  TTF_Font* f = impl->Face(16, 0);
  std::u32string missing;
  for (size_t i = 0; i < text.size();) {
    char32_t c = Utf8Next(text, i);
    if (c == U'\n' || c == U'\t' || c == U'\r') continue;
    // Without a face every drawable character counts as missing.
    if ((!f || !TTF_GlyphIsProvided32(f, c)) && missing.find(c) == std::u32string::npos) missing += c;
  }
  return missing;
}

namespace detail {

// The caller owns the returned surface and must free it. With an outline it is twice the block's
// height: fill glyphs in the upper half, outlined glyphs in the lower, at matching positions.
SDL_Surface* RasterizeText(Font& font, std::string_view text, int pixelSize, int outlinePx, TextAlign align) {
  if (text.empty()) return nullptr;
  Font::Impl& impl = font.Internal();
  std::lock_guard lock(impl.mutex);
  TTF_Font* fill = impl.Face(pixelSize, 0);
  TTF_Font* rim = outlinePx > 0 ? impl.Face(pixelSize, outlinePx) : nullptr;
  if (!fill || (outlinePx > 0 && !rim)) return nullptr;

  std::string scratch;
  std::vector<std::string_view> lines;
  std::vector<int> widths;
  ForEachLine(text, [&](std::string_view line) {
    lines.push_back(line);
    widths.push_back(LineWidth(fill, line, scratch));
  });
  int o = std::max(outlinePx, 0);
  int widest = *std::max_element(widths.begin(), widths.end());
  int skip = TTF_FontLineSkip(fill);
  int w = widest + 2 * o;
  int h = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(fill) + 2 * o;
  // Text of newlines alone has no width, so without an outline it ends here.
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, rim ? 2 * h : h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);

  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    scratch.assign(lines[i]);
    int spare = widest - widths[i];
    // With the widest line at 100 and this one at 60, the shift is 0, 20 or 40 for left, centre or
    // right.
    int x = o + (align == TextAlign::Left ? 0 : align == TextAlign::Center ? spare / 2 : spare);
    int y = o + static_cast<int>(i) * skip;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, scratch.c_str(), white)) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_Rect at{x, y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, out, &at);
      SDL_FreeSurface(s);
    }
    if (rim) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(rim, scratch.c_str(), white)) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        // An outlined glyph run is o pixels larger on each side, so stepping back by o lines it up
        // with the fill; h moves it to the lower half.
        SDL_Rect at{x - o, y - o + h, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &at);
        SDL_FreeSurface(s);
      }
    }
  }
  // Blending onto transparent black darkens the colour at glyph edges; the renderer tints
  // white texels, so make every texel white and keep only the coverage.
  SDL_LockSurface(out);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    // Alpha is the top byte, so 0x80404040 becomes 0x80FFFFFF.
    for (int x = 0; x < out->w; ++x) row[x] |= 0x00FFFFFFu;
  }
  SDL_UnlockSurface(out);
  return out;
}

}  // namespace detail
}  // namespace eng
