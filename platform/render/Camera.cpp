// Orthographic projection between the world plane and the logical view.
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Screen.h"

namespace eng {

namespace {
// Kept in enable order, with `Camera::Main` taking the front. The pointers are raw and non-owning,
// so a camera must be erased before it dies.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

float CameraView::PixelsPerUnit() const {
  // The floor keeps the division finite for a zero, negative or NaN size. Size 5 gives 720 * 0.5 /
  // 5 = 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // The reference height, whatever the view's shape: a taller view shows more world, never a
  // smaller one.
  return Screen::kReferenceHeight * 0.5f / size;
}

Vec2 CameraView::ViewSizeWorld() const {
  const float ppu = PixelsPerUnit();
  return {Screen::Width() / ppu, Screen::Height() / ppu};
}

Vec3 CameraView::ScreenToWorld(Vec3 s) const {
  float ppu = PixelsPerUnit();
  // Depth is added unscaled: with the camera at z -10, `s.z` = 10 lands on the z = 0 plane.
  return {position.x + (s.x - Screen::Width() * 0.5f) / ppu, position.y + (s.y - Screen::Height() * 0.5f) / ppu,
          position.z + s.z};
}

Vec3 CameraView::WorldToScreen(Vec3 w) const {
  float ppu = PixelsPerUnit();
  return {(w.x - position.x) * ppu + Screen::Width() * 0.5f, (w.y - position.y) * ppu + Screen::Height() * 0.5f,
          w.z - position.z};
}

Affine2 CameraView::WorldToLogical() const {
  float ppu = PixelsPerUnit();
  // Negative y scale flips to a top-left origin: at size 5, a point one unit above the camera
  // lands 72 pixels above the view's middle.
  return Affine2::ScaleTranslate(ppu, -ppu, Screen::Width() * 0.5f - position.x * ppu,
                                 Screen::Height() * 0.5f + position.y * ppu);
}

Camera* Camera::Main() {
  auto& list = EnabledCameras();
  return list.empty() ? nullptr : list.front();
}

CameraView Camera::MainView() {
  Camera* c = Main();
  return c ? c->View() : CameraView{};
}

CameraView Camera::View() const { return {GetTransform().Position(), orthographicSize}; }

// Erasing an absent pointer does nothing, so this may follow `OnDisable` or `OnDestroy`.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
  auto& list = EnabledCameras();
  // A camera disabled and enabled again rejoins at the back, behind the others still enabled.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }
void Camera::OnDestroy() { std::erase(EnabledCameras(), this); }

}  // namespace eng
