// SDL2 back end of the renderer: window, hidden GL window or software surface, textures,
// letterbox, batch submission and capture.
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/Font.h"
#include "platform/render/Screen.h"
#include "platform/render/detail/Atlas.h"
#include "platform/render/detail/ImageLibrary.h"
#include "platform/render/detail/LibraryPin.h"
#include "platform/render/detail/PaintedPage.h"
#include "platform/render/detail/SoftwareGeometry.h"
#include "platform/render/detail/StringSink.h"
#include "platform/render/detail/TextCache.h"
#include "platform/render/detail/UIPass.h"

namespace eng {

namespace {
// Draws the world into a window, a hidden GL frame texture or a software surface, all through one
// SDL renderer. Create picks the back end, then builds the atlas, the text cache and the layout; a
// Renderer object exists only once these have succeeded. Each drawn frame collects geometry from
// the enabled drawables and the UI, maps the sorted vertices to output pixels, submits them batch
// by batch and serves a pending capture before presenting. The renderer made last is the
// process-wide current one.
Renderer* gCurrent = nullptr;
// Set once a headless GL renderer could not be made: later renderers in this process go
// straight to the software surface, and the reason is logged only the first time.
bool gHeadlessGlFailed = false;

// The GL renderers in order of preference: the mobile one the game ships with first.
constexpr const char* kHeadlessGlDrivers[] = {"opengles2", "opengl"};

// The EGL library SDL's offscreen driver loads, held before SDL opens it, so that an EGL that
// loads its vendor library and then finds no driver keeps the vendor mapped too (see
// LibraryPin.h).
void PinEglLibrary() {
  const char* egl = SDL_getenv("SDL_VIDEO_EGL_DRIVER");
  detail::LibraryPin::Pin(egl && *egl ? egl : "libEGL.so.1");
}

// Looks the driver up by name because its index depends on how SDL was built; -1 makes
// OpenHeadlessGl skip that name.
int RenderDriverIndex(std::string_view name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

void SetDrawColor(SDL_Renderer* r, Color c) { SDL_SetRenderDrawColor(r, c.R8(), c.G8(), c.B8(), 255); }

// Only `s` is lowered, so the suffix must be passed in lower case: "shot.JPG" matches ".jpg".
bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}
}  // namespace

struct Renderer::Impl {
  RenderSettings settings;
  SDL_Window* window = nullptr;  // a visible window
  SDL_Renderer* sdl = nullptr;
  bool headless = false;
  bool ownsVideo = false;         // this renderer started SDL's video subsystem
  SDL_Window* hidden = nullptr;   // headless on GL: the offscreen driver's hidden window
  SDL_Texture* frame = nullptr;   // headless on GL: the frame drawn into, the view's size
  SDL_Surface* target = nullptr;  // headless fallback: the software renderer's surface
  SDL_Texture* atlas = nullptr;
  SDL_Texture* painted = nullptr;    // the painted pictures' page, made on first use
  uint64_t paintedVersion = 0;       // of the page, as last copied into `painted`
  std::vector<SDL_Texture*> images;  // by image index, made on first use
  Font* font = nullptr;
  std::unique_ptr<detail::TextCache> text;
  DrawList list;
  detail::UIPass ui;
  Letterbox output;                    // logical -> output pixels
  Letterbox windowFit;                 // logical -> window points (differs from output on high-DPI)
  SDL_Surface* lastCapture = nullptr;  // GL frames read back: at the last capture, or for ReadLastFrame
  bool drewFrame = false;
  bool capturePending = false;
  bool captureOk = false;
  std::string capturePath;
  int drawCalls = 0, items = 0, vertices = 0;

  ~Impl() {
    // Order matters: the text cache and the textures go before the SDL renderer they were made
    // with, the renderer before the surface or window it draws to, and the video subsystem last.
    text.reset();
    if (lastCapture) SDL_FreeSurface(lastCapture);
    for (SDL_Texture* t : images)
      if (t) SDL_DestroyTexture(t);
    if (atlas) SDL_DestroyTexture(atlas);
    if (painted) SDL_DestroyTexture(painted);
    if (frame) SDL_DestroyTexture(frame);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    if (hidden) SDL_DestroyWindow(hidden);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Headless on the same GL renderers a window gets, through SDL's offscreen video driver
  // (EGL, no display needed). Drawing goes to a target texture, so nothing depends on what
  // a hidden window's own buffer keeps. False, with the reason, when no GL context can be
  // made; everything made on the way is released again.
  bool OpenHeadlessGl(std::string& why) {
    const std::set<std::string> librariesBefore = detail::LibraryPin::Loaded();
    PinEglLibrary();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      // Only for this start-up: a later window renderer in the process picks its own driver.
      const char* before = SDL_GetHint(SDL_HINT_VIDEODRIVER);
      std::string previous = before ? before : "";
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
      SDL_SetHint(SDL_HINT_VIDEODRIVER, before ? previous.c_str() : nullptr);
      if (rc != 0) {
        why = std::string("offscreen video: ") + SDL_GetError();
        return false;
      }
    } else {
      SDL_InitSubSystem(SDL_INIT_VIDEO);  // one more reference, released with the renderer
    }
    ownsVideo = true;
    hidden = SDL_CreateWindow(settings.title.c_str(), 0, 0, Screen::Width(), Screen::Height(), SDL_WINDOW_HIDDEN);
    std::string tried;
    if (hidden) {
      for (const char* name : kHeadlessGlDrivers) {
        int index = RenderDriverIndex(name);
        if (index < 0) continue;
        sdl = SDL_CreateRenderer(hidden, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (sdl) break;
        tried += std::string(tried.empty() ? "" : "; ") + name + ": " + SDL_GetError();
      }
      if (!sdl) why = tried.empty() ? "SDL has no GL renderer" : tried;
    } else {
      why = std::string("hidden window: ") + SDL_GetError();
    }
    // Whatever GL start-up loaded stays, whether it worked or not (see LibraryPin.h).
    detail::LibraryPin::PinLoadedSince(librariesBefore);
    if (sdl) {
      frame =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Screen::Width(), Screen::Height());
      if (frame && SDL_SetRenderTarget(sdl, frame) == 0) return true;
      why = std::string("frame texture: ") + SDL_GetError();
    }
    if (frame) SDL_DestroyTexture(frame), frame = nullptr;
    if (sdl) SDL_DestroyRenderer(sdl), sdl = nullptr;
    if (hidden) SDL_DestroyWindow(hidden), hidden = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo = false;
    return false;
  }

  bool MakeAtlas() {
    // Also runs after a device reset, when an old atlas may still be held.
    if (atlas) SDL_DestroyTexture(atlas);
    std::vector<uint8_t> px = detail::GenerateAtlasPixels();
    atlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, detail::kAtlasWidth,
                              detail::kAtlasHeight);
    if (!atlas) return false;
    SDL_UpdateTexture(atlas, nullptr, px.data(), detail::kAtlasWidth * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
    return true;
  }

  // Images and the painted page are only cleared, because Resolve makes them again on next use.
  // The atlas is rebuilt at once, since Resolve hands it out without checking it.
  void DropDeviceTextures() {
    for (SDL_Texture*& t : images)
      if (t) SDL_DestroyTexture(t), t = nullptr;
    if (painted) SDL_DestroyTexture(painted), painted = nullptr;
    if (text) text->Reset();
    MakeAtlas();
  }

  // The view takes the window's shape (headless: the frame's, fixed at start); the insets,
  // given in window points, become logical pixels at the window's scale.
  void UpdateLayout() {
    int ow = Screen::Width(), oh = Screen::Height();
    if (window) {
      SDL_GetRendererOutputSize(sdl, &ow, &oh);
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      Screen::FitTo(static_cast<float>(ww), static_cast<float>(wh));
      windowFit = Letterbox::Fit(static_cast<float>(ww), static_cast<float>(wh));
    } else {
      windowFit = Letterbox{};
    }
    output = Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh));
    const float s = windowFit.scale > 0 ? windowFit.scale : 1;
    // Insets inside the bars are already clear of the view.
    Screen::SetSafeInsets(
        {safeInsetsPoints.left / s - windowFit.offsetX / s, safeInsetsPoints.top / s - windowFit.offsetY / s,
         safeInsetsPoints.right / s - windowFit.offsetX / s, safeInsetsPoints.bottom / s - windowFit.offsetY / s});
    if (text) text->SetRasterScale(output.scale);
  }
  Insets safeInsetsPoints;

  // Pictures are painted on first use, some after the page's texture was made: a newer page is
  // copied up before it is drawn.
  SDL_Texture* PaintedTexture() {
    if (!painted) {
      painted = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, detail::PaintedPage::kWidth,
                                  detail::PaintedPage::kHeight);
      if (!painted) return nullptr;
      SDL_SetTextureBlendMode(painted, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(painted, SDL_ScaleModeLinear);
      // A new texture is blank, and the page's version is at least 1 once it holds a picture, so 0
      // forces a copy. After three pictures Upload copies the page and returns 3; later calls copy
      // nothing until a fourth is placed.
      paintedVersion = 0;
    }
    paintedVersion = detail::PaintedPage::Upload(painted, paintedVersion);
    return painted;
  }

  SDL_Texture* Resolve(TextureKey key) {
    if (key == texture_key::kNone) return nullptr;
    if (key == texture_key::kAtlas) return atlas;
    if (key == texture_key::kPainted) return PaintedTexture();
    // Text keys are tested before the subtraction below, which would otherwise turn one into a
    // huge image index.
    if (key >= texture_key::kTextBase) return text ? text->Texture(key) : nullptr;
    size_t index = key - texture_key::kImageBase;
    // Slots are filled in any order: image 3 as the first request grows the list to four, leaving
    // 0 to 2 null until they are used. A slot whose texture could not be made stays null and is
    // tried again next time.
    if (index >= images.size()) images.resize(index + 1, nullptr);
    if (!images[index]) {
      if (SDL_Surface* s = detail::ImageLibrary::Surface(static_cast<int>(index))) {
        images[index] = SDL_CreateTextureFromSurface(sdl, s);
        if (images[index]) {
          SDL_SetTextureBlendMode(images[index], SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(images[index], SDL_ScaleModeLinear);
        }
      }
    }
    return images[index];
  }

  void Build() {
    list.Clear();
    CameraView view = Camera::MainView();
    Affine2 toLogical = view.WorldToLogical();
    const auto& all = Drawable::All();
    // Indexing with a fresh size each turn keeps the loop valid if a Submit enables another
    // drawable and the list reallocates; an iterator would dangle.
    for (size_t i = 0; i < all.size(); ++i) all[i]->Submit(list, view, toLogical);
    if (World::HasCurrent()) ui.Draw(World::Current(), list, text.get());
    list.Finish();
  }

  void Submit(Color letterbox) {
    Camera* cam = Camera::Main();
    Color background = cam ? cam->backgroundColor : Palette::Sky;
    Rect vp = output.Viewport();
    SDL_Rect viewport{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                      static_cast<int>(std::lround(vp.w)), static_cast<int>(std::lround(vp.h))};
    SDL_RenderSetClipRect(sdl, nullptr);
    SetDrawColor(sdl, letterbox);
    SDL_RenderClear(sdl);
    SetDrawColor(sdl, background);
    // The whole output was just cleared to the letterbox colour, so what this fill leaves
    // uncovered becomes the bars.
    SDL_RenderFillRect(sdl, &viewport);

    std::vector<DrawVertex>& v = list.SortedVertices();
    // Positions are rewritten in place, so submitting the same list twice would scale it twice;
    // Render rebuilds the list before each call. At scale 1 without offset the pass would change
    // nothing and is skipped.
    if (output.scale != 1 || output.offsetX != 0 || output.offsetY != 0)
      for (DrawVertex& d : v) d.pos = output.LogicalToTarget(d.pos);
    const std::vector<int>& idx = list.SortedIndices();
    drawCalls = 0;
    // Starts at -2 so that a first batch with clip -1 still counts as a change and gets the
    // viewport as its clip.
    int clip = -2;
    bool clippedAway = false;
    for (const DrawList::Batch& b : list.Batches()) {
      if (b.indexCount == 0) continue;
      if (b.clip != clip) {
        clip = b.clip;
        clippedAway = false;
        if (clip < 0) {
          SDL_RenderSetClipRect(sdl, &viewport);
        } else {
          const Rect& r = list.Clips()[clip];
          Vec2 a = output.LogicalToTarget(r.Min()), z = output.LogicalToTarget(r.Max());
          // Edges round outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes
          // x = 10 with width 21 - 10 = 11.
          SDL_Rect cr{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(z.x) - std::floor(a.x)),
                      static_cast<int>(std::ceil(z.y) - std::floor(a.y))};
          SDL_Rect inside;
          // A clip wholly outside the view skips its batches until the clip changes; SDL keeps the
          // previous rectangle meanwhile, which nothing is drawn with.
          clippedAway = !SDL_IntersectRect(&cr, &viewport, &inside);
          if (!clippedAway) SDL_RenderSetClipRect(sdl, &inside);
        }
      }
      if (clippedAway) continue;
      DrawVertex* first = &v[b.firstVertex];
      // On the software renderer Prepare may supply its own triangles, which are sent without
      // indices, three vertices each. Otherwise the batch goes out as it is, with indices counted
      // from the batch's first vertex.
      if (software && softwareGeometry.Prepare(first, b.vertexCount, &idx[b.firstIndex], b.indexCount)) {
        const std::vector<DrawVertex>& split = softwareGeometry.Triangles();
        SDL_RenderGeometryRaw(sdl, Resolve(b.texture), &split[0].pos.x, sizeof(DrawVertex),
                              reinterpret_cast<const SDL_Color*>(&split[0].color), sizeof(DrawVertex), &split[0].uv.x,
                              sizeof(DrawVertex), static_cast<int>(split.size()), nullptr, 0, 0);
      } else {
        SDL_RenderGeometryRaw(sdl, Resolve(b.texture), &first->pos.x, sizeof(DrawVertex),
                              reinterpret_cast<const SDL_Color*>(&first->color), sizeof(DrawVertex), &first->uv.x,
                              sizeof(DrawVertex), b.vertexCount, &idx[b.firstIndex], b.indexCount, sizeof(int));
      }
      ++drawCalls;
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    items = list.ItemCount();
    vertices = static_cast<int>(v.size());
  }

  // Taken from the flags of the renderer SDL actually made, so it is also true for a window that
  // fell back to software.
  bool software = false;
  std::string backend;
  detail::SoftwareGeometry softwareGeometry;

  // Encoded in memory and written in one go, so a full disk or a device at the path is reported
  // and no half picture is left behind.
  bool Save(SDL_Surface* s, const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string bytes;
    SDL_RWops* sink = detail::StringSink(bytes);
    const int rc = !sink                                                           ? -1
                   : EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg") ? IMG_SaveJPG_RW(s, sink, 1, 90)
                                                                                   : IMG_SavePNG_RW(s, sink, 1);
    std::string error = rc != 0 ? std::string(IMG_GetError()) : std::string();
    if (rc == 0 && OutputFile::Write(path, bytes, error)) return true;
    Log::Error("capture '" + path + "' could not be written: " + error);
    ++captureFailures;
    return false;
  }
  int captureFailures = 0;

  // Copies the drawn view (without the bars) into lastCapture, reusing it when the size holds.
  bool ReadBack() {
    // A 1600x1000 window shows a 1600x900 view with bars of 50 above and below, so the copy is
    // 1600x900 and starts at y = 50.
    Rect vp = output.Viewport();
    SDL_Rect r{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
               static_cast<int>(std::lround(vp.w)), static_cast<int>(std::lround(vp.h))};
    if (lastCapture && (lastCapture->w != r.w || lastCapture->h != r.h)) {
      SDL_FreeSurface(lastCapture);
      lastCapture = nullptr;
    }
    if (!lastCapture) lastCapture = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!lastCapture) return false;
    if (SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, lastCapture->pixels, lastCapture->pitch) != 0) {
      Log::Error(std::string("frame read-back failed: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  bool Capture() {
    // SDL queues draw calls, so without the flush the software surface might not hold the frame
    // yet.
    SDL_RenderFlush(sdl);
    // The software surface already is the frame and needs no copy. An empty path writes no file
    // and succeeds here; on GL it still reads the frame back for ReadLastFrame.
    if (target) return capturePath.empty() || Save(target, capturePath);
    frameReadBack = ReadBack();
    return frameReadBack && (capturePath.empty() || Save(lastCapture, capturePath));
  }
  // Render clears this for each drawn frame, and Capture or ReadLastFrame sets it, so a headless
  // GL frame that was read back successfully is not read again.
  bool frameReadBack = false;  // lastCapture holds the last drawn frame
};

Renderer::Renderer(std::unique_ptr<Impl> i) : impl(std::move(i)) { gCurrent = this; }

Renderer::~Renderer() {
  if (World::HasCurrent()) World::Current().RemoveSystem(this);
  if (gCurrent == this) {
    gCurrent = nullptr;
    Screen::Reset();
  }
}

Renderer* Renderer::Current() { return gCurrent; }

std::unique_ptr<Renderer> Renderer::Create(RenderSettings settings) {
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->font = Font::Default();
  if (!impl->font) {
    Log::Error("renderer not created: no usable font (" + std::string(Font::kAssetFile) + " in the asset folder)");
    return nullptr;
  }
  impl->headless = settings.headless;
  // Headless, the frame has the shape of the window it stands for, at the view's own size.
  Screen::FitTo(static_cast<float>(settings.windowWidth), static_cast<float>(settings.windowHeight));
  if (settings.headless) {
    std::string why;
    if (settings.headlessGl && !gHeadlessGlFailed && !impl->OpenHeadlessGl(why)) {
      gHeadlessGlFailed = true;
      Log::Warn("no GL context for headless frames (" + why + "), drawing them with the software renderer");
    }
    if (!impl->sdl) {
      impl->target = SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_ARGB8888);
      if (impl->target) impl->sdl = SDL_CreateSoftwareRenderer(impl->target);
    }
  } else {
    const std::set<std::string> librariesBefore = detail::LibraryPin::Loaded();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("renderer not created: SDL video failed: ") + SDL_GetError());
      return nullptr;
    }
    impl->ownsVideo = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen")
      PinEglLibrary();
    impl->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.windowWidth,
                         settings.windowHeight, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
      Log::Error(std::string("renderer not created: no window: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->sdl = SDL_CreateRenderer(impl->window, -1, flags);
    if (!impl->sdl) {
      Log::Warn(std::string("no accelerated renderer (") + SDL_GetError() + "), using the software one");
      impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    detail::LibraryPin::PinLoadedSince(librariesBefore);
  }
  if (!impl->sdl) {
    Log::Error(std::string("renderer not created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->sdl, &info) == 0) {
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl->backend = info.name;
  }
  if (!(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG)) Log::Warn(std::string("SDL2_image: ") + IMG_GetError());
  SDL_SetRenderDrawBlendMode(impl->sdl, SDL_BLENDMODE_NONE);
  if (!impl->MakeAtlas()) {
    Log::Error(std::string("renderer not created: atlas texture failed: ") + SDL_GetError());
    return nullptr;
  }
  impl->text = std::make_unique<detail::TextCache>(impl->sdl, impl->font);
  impl->UpdateLayout();
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render() {
  Impl& m = *impl;
  // Offscreen frames nobody looks at are not drawn: headless runs stay cheap.
  bool draw = !m.headless || m.capturePending || m.settings.renderEveryFrame;
  if (!draw) return;
  // A window can change size between frames; headless output is fixed, so the layout from Create
  // still holds.
  if (m.window) m.UpdateLayout();
  m.Build();
  m.Submit(letterboxColor);
  if (m.target) SDL_RenderFlush(m.sdl);  // the surface must hold the frame before anyone reads it
  m.drewFrame = true;
  m.frameReadBack = false;
  // The capture has to come before the present, after which the window's back buffer need not hold
  // this frame any more.
  if (m.capturePending) {
    m.captureOk = m.Capture();
    m.capturePending = false;
  }
  if (m.window) SDL_RenderPresent(m.sdl);
  m.text->EndFrame();
}

void Renderer::RequestCapture(std::string path) {
  impl->capturePath = std::move(path);
  impl->capturePending = true;
}
bool Renderer::CapturePending() const { return impl->capturePending; }
bool Renderer::LastCaptureSucceeded() const { return impl->captureOk; }
int Renderer::CaptureFailures() const { return impl->captureFailures; }
int Renderer::DrawCallsLastFrame() const { return impl->drawCalls; }
int Renderer::SpritesDrawnLastFrame() const { return impl->items; }
int Renderer::VerticesLastFrame() const { return impl->vertices; }
bool Renderer::ReadLastFrame(FrameImage& out) const {
  Impl& m = *impl;
  if (!m.drewFrame) return false;
  // Headless GL frames stay in their texture until someone asks.
  if (m.frame && !m.frameReadBack) m.frameReadBack = m.ReadBack();
  SDL_Surface* s = m.target ? m.target : m.lastCapture;
  if (!s || (m.frame && !m.frameReadBack)) return false;
  // Scale the window capture down to logical pixels by nearest sampling.
  out.width = Screen::Width();
  out.height = Screen::Height();
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  SDL_LockSurface(s);
  for (int y = 0; y < out.height; ++y) {
    int sy = std::min(s->h - 1, y * s->h / out.height);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    for (int x = 0; x < out.width; ++x) {
      uint32_t p = row[std::min(s->w - 1, x * s->w / out.width)];  // ARGB8888
      out.pixels[static_cast<size_t>(y) * out.width + x] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                                            static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
    }
  }
  SDL_UnlockSurface(s);
  return true;
}

bool Renderer::IsHeadless() const { return impl->headless; }
const std::string& Renderer::Backend() const { return impl->backend; }

void Renderer::HandleWindowEvent(const void* sdlEvent) {
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  if (!e || !impl->window) return;
  if (e->type == SDL_WINDOWEVENT &&
      (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e->window.event == SDL_WINDOWEVENT_RESIZED)) {
    impl->UpdateLayout();
  } else if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
    // The reset costs the textures their contents, so they are dropped here and made anew, not
    // drawn blank.
    impl->DropDeviceTextures();
  }
}

void Renderer::SetSafeAreaInsets(Insets windowPoints) {
  impl->safeInsetsPoints = windowPoints;
  impl->UpdateLayout();
}

// Without a window there are no bars or scaling to undo, so headless points pass through unchanged
// in both directions.
Vec2 Renderer::WindowToLogical(Vec2 p) const { return impl->window ? impl->windowFit.TargetToLogical(p) : p; }
Vec2 Renderer::LogicalToWindow(Vec2 p) const { return impl->window ? impl->windowFit.LogicalToTarget(p) : p; }

}  // namespace eng
