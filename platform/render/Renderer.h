// The frame's drawing: the world through the main camera, then the UI, batched into few
// SDL geometry calls, into a letterboxed window or (headless) an offscreen frame that is
// only drawn when a capture asks for it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/render/Palette.h"
#include "platform/render/Screen.h"

namespace eng {

struct RenderSettings {
  bool headless = false;
  // The window's size in points. Headless, only its shape counts: the frame is the logical view
  // for that shape (1280x720 at 16:9, 1560x720 at 19.5:9, 1280x960 at 4:3).
  int windowWidth = 1280, windowHeight = 720;
  std::string title = "stickduel";
  bool vsync = true;
  // Headless only: draw every frame instead of only captured ones (benchmarks, tests of
  // draw counts).
  bool renderEveryFrame = false;
  // Headless only: draw on GL, as a window does, through SDL's offscreen video driver; the
  // software renderer on a surface is used when no GL context can be made, or when false.
  bool headlessGl = true;
};

// A copy of a drawn frame in logical pixels (top-left origin), for checks and tools.
struct FrameImage {
  int width = 0, height = 0;
  std::vector<Color8> pixels;  // row by row
  Color8 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class Renderer : public FrameSystem {
 public:
  // nullptr after a logged error when SDL cannot give a window or renderer, or the font is
  // missing (text is part of every screen, so the game cannot run without it).
  static std::unique_ptr<Renderer> Create(RenderSettings settings = {});
  static Renderer* Current();  // the most recently created live renderer
  ~Renderer() override;

  void Render() override;

  // The next Render() draws the frame and writes it: .jpg/.jpeg as JPEG (quality 90),
  // anything else as PNG. Folders are created. An empty path draws without saving.
  void RequestCapture(std::string path);
  bool CapturePending() const;
  // Whether the last requested capture was written.
  bool LastCaptureSucceeded() const;
  // Captures of this renderer that could not be encoded or written (each logged once).
  int CaptureFailures() const;
  // The last drawn frame when headless, or the last captured one in a window. False when
  // there is none yet.
  bool ReadLastFrame(FrameImage& out) const;

  int DrawCallsLastFrame() const;     // SDL geometry submissions of the last drawn frame
  int SpritesDrawnLastFrame() const;  // drawn items: sprites, strips, particle systems, widget pieces
  int VerticesLastFrame() const;

  // The App forwards every SDL event; resizes and device resets matter here.
  void HandleWindowEvent(const void* sdlEvent);
  // Window coordinates (as SDL reports mouse and finger positions, top-left origin) to
  // logical pixels (top-left origin); points in the bars fall outside the view.
  Vec2 WindowToLogical(Vec2 windowPixelsTopLeft) const;
  Vec2 LogicalToWindow(Vec2 logicalTopLeft) const;
  // The platform's safe area (a notch, rounded corners, a system bar), as distances in from each
  // edge of the window in window points (the browser's env(safe-area-inset-*) in CSS pixels):
  // anchored widgets keep clear of it (Screen::SafeInsets). Kept across resizes.
  void SetSafeAreaInsets(Insets windowPoints);
  bool IsHeadless() const;
  // SDL's name of the renderer drawing the frames: "opengles2", "opengl", "software", ...
  const std::string& Backend() const;

  Color letterboxColor = Palette::Letterbox;

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
