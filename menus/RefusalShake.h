// What a tap on something the player cannot afford shows: the price (or the button carrying it)
// shakes sideways and its texts flash red for a moment, with the refusal sound.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class UILabel;
}

namespace game {

class RefusalShake : public eng::Component {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kAmplitude = 10;  // reference pixels either side, fading out
  // Starts (or restarts) the shake on `target`; the sound plays each time.
  static void Play(eng::Object& target);
  bool Playing() const { return elapsed >= 0; }

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  void Begin();
  void Stop();
  float elapsed = -1;  // unscaled seconds since the start; negative when still
  eng::Vec3 rest;      // the target's local position at the start, restored at the end
  struct Tinted {
    eng::Ref<eng::UILabel> label;
    eng::Color color;
  };
  std::vector<Tinted> tinted;
};

}  // namespace game
