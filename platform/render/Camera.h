// The orthographic world camera: what part of the x-y plane fills the logical view (its size
// is half the height of the 1280x720 reference; a view of another shape shows more), and
// the conversions between world units and logical screen pixels (origin bottom-left).
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Affine2.h"
#include "platform/render/Palette.h"

namespace eng {

// The camera's numbers without the component, so the maths works (and is tested) with no
// scene and the renderer has a default when no camera exists.
struct CameraView {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5;  // half the view height in world units

  // Screen pixels use origin bottom-left; z is the distance in front of the camera.
  Vec3 ScreenToWorld(Vec3 screenPx) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec2 ViewSizeWorld() const;  // full width and height
  float PixelsPerUnit() const;
  // World x-y -> logical pixels with origin top-left, the renderer's drawing space.
  Affine2 WorldToLogical() const;
};

class Camera : public Component {
 public:
  ~Camera() override;

  float orthographicSize = 5;
  Color backgroundColor = Palette::Sky;

  // The first enabled camera (in enable order); nullptr when there is none.
  static Camera* Main();
  // Main()'s view, or the default camera at (0, 0, -10) with size 5.
  static CameraView MainView();

  CameraView View() const;
  Vec3 ScreenToWorld(Vec3 screenPx) const { return View().ScreenToWorld(screenPx); }
  Vec3 WorldToScreen(Vec3 world) const { return View().WorldToScreen(world); }
  Vec2 ViewSizeWorld() const { return View().ViewSizeWorld(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace eng
