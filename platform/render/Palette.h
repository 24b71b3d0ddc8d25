// The game's colours, picked to read on a small phone screen: saturated fighters and
// accents over a calm, low-contrast background, with one dark outline colour for everything.
#pragma once
#include "platform/math/Color.h"

namespace eng {

struct Palette {
  // Background: pale and desaturated so fighters and bullets pop against it.
  static constexpr Color Sky{0.80f, 0.88f, 0.91f};
  static constexpr Color SkyDeep{0.62f, 0.76f, 0.82f};
  static constexpr Color Ground{0.36f, 0.42f, 0.46f};
  static constexpr Color GroundTop{0.47f, 0.55f, 0.58f};
  // Outlines and shadows: a near-black navy rather than pure black, softer on the eye.
  static constexpr Color Outline{0.08f, 0.10f, 0.15f};
  // Fighters.
  static constexpr Color PlayerBlue{0.10f, 0.47f, 1.00f};
  static constexpr Color EnemyRed{1.00f, 0.22f, 0.24f};
  static constexpr Color EnemyOrange{1.00f, 0.55f, 0.10f};
  static constexpr Color AccentYellow{1.00f, 0.82f, 0.12f};
  static constexpr Color HealthGreen{0.25f, 0.85f, 0.42f};
  // Interface.
  static constexpr Color UIPanel{0.13f, 0.18f, 0.24f, 0.88f};
  static constexpr Color UIPanelLight{0.22f, 0.29f, 0.37f, 0.92f};
  static constexpr Color UIText{0.97f, 0.98f, 1.00f};
  static constexpr Color UITextDim{0.70f, 0.75f, 0.80f};
  // Bars around the 16:9 view in windows of another shape.
  static constexpr Color Letterbox{0.05f, 0.06f, 0.08f};
};

}  // namespace eng
