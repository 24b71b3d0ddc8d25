// The stand-in stick figure drawn for real: the human's limbs in blue, a computer fighter's in
// red, each with the dark outline around them, and the eye on the side the fighter faces.
#include <gtest/gtest.h>

#include <cstdlib>

#include "F1Arena.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/PlayerMovement.h"
#include "fighter/StickFigure.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace game::testing {
namespace {

class F1FigureTest : public F1Arena {
 protected:
  void SetUp() override {
    F1Arena::SetUp();
    eng::RenderSettings s;
    s.headless = true;
    renderer = eng::Renderer::Create(s);
    ASSERT_NE(renderer, nullptr);
    world->AddSystem(renderer.get());
    auto* cam = world->CreateObject("Camera").Add<eng::Camera>();
    cam->GetTransform().SetPosition({0, 2, -10});
    camera = cam;
  }
  void TearDown() override {
    if (renderer) world->RemoveSystem(renderer.get());
    F1Arena::TearDown();
  }
  // Counts pixels near `want` inside a square of the screen around a world point.
  int CountNear(const eng::FrameImage& img, eng::Vec3 at, float halfPx, eng::Color want) const {
    const eng::Vec3 s = camera->WorldToScreen(at);
    const eng::Color8 w = eng::Color8::From(want);
    int n = 0;
    for (int y = static_cast<int>(720 - s.y - halfPx); y < 720 - s.y + halfPx; ++y) {
      for (int x = static_cast<int>(s.x - halfPx); x < s.x + halfPx; ++x) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
        const eng::Color8 c = img.At(x, y);
        n += std::abs(c.r - w.r) < 16 && std::abs(c.g - w.g) < 16 && std::abs(c.b - w.b) < 16;
      }
    }
    return n;
  }

  std::unique_ptr<eng::Renderer> renderer;
  eng::Camera* camera = nullptr;
};

TEST_F(F1FigureTest, SidesAreColouredAndOutlinedAndTheEyeShowsTheFacing) {
  Floor();
  Player& human = Spawn({-2, 1}, 0);
  Player& ai = Spawn({2, 1}, 1, true);
  // What the roster and the AI controller do: dress both, and point the AI at the human.
  human.skinHandler->SetCharacterSkin();
  ai.skinHandler->SetCharacterSkin();
  ai.movement->target = &human.GetObject();
  Run(1.5f);
  renderer->RequestCapture(std::getenv("STICKDUEL_F1_CAPTURE") ? std::getenv("STICKDUEL_F1_CAPTURE") : "");
  Frame();
  eng::FrameImage img;
  ASSERT_TRUE(renderer->ReadLastFrame(img));
  const eng::Vec3 humanHip = human.GetTransform().Position();
  const eng::Vec3 aiHip = ai.GetTransform().Position();
  EXPECT_GT(CountNear(img, humanHip, 30, eng::Palette::PlayerBlue), 20);
  EXPECT_EQ(CountNear(img, humanHip, 30, eng::Palette::EnemyRed), 0);
  EXPECT_GT(CountNear(img, aiHip, 30, eng::Palette::EnemyRed), 20);
  EXPECT_GT(CountNear(img, humanHip, 30, eng::Palette::Outline), 20);
  // Each faces the other: the human's eye is right of its head's centre, the AI's left.
  auto eyeSide = [](Player& p) {
    const eng::Object* head = p.GetObject().Find("Body/Head");
    const eng::Object* eye = p.GetObject().Find("Body/Head/Face/face/eyeFront");
    if (!head || !eye) return 0.f;
    return eye->GetTransform().Position().x - head->GetTransform().Position().x;
  };
  EXPECT_GT(eyeSide(human), 0.05f);
  EXPECT_LT(eyeSide(ai), -0.05f);
}

}  // namespace
}  // namespace game::testing
