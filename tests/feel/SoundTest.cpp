// Sound effects through the sound setting, every effect with a sound of its own, the menu music
// under the music setting, and the damage numbers' rounding and placement.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameScene.h"
#include "feel/MenuMusic.h"
#include "feel/ShowDamage.h"
#include "feel/Sound.h"
#include "feel/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "tests/match/MatchTestWorld.h"

namespace game::testing {
namespace {

// The loops cast 0 to 16 to SoundData, so an effect added after Denied is tested only once this is
// raised.
constexpr int kEffects = 17;  // Jump .. Denied

class SoundTest : public MatchTestWorld {
 protected:
  // All effects share the one source on the SoundManager's object. Nothing is checked for null, so
  // the manager must exist before this is called.
  eng::AudioSource& Effects() const { return *SoundManager::Instance()->GetObject().Get<eng::AudioSource>(); }
  // Looked up anew on each call, since changing scenes replaces the music object; null means that
  // the scene has none.
  MenuMusic* Music() const { return world->FindObjectOfType<MenuMusic>(); }
};

TEST_F(SoundTest, EveryEffectHasADistinctReadableSound) {
  std::set<std::string> files;
  for (int i = 0; i < kEffects; ++i) {
    const eng::ClipRef clip = Sound::Clip(static_cast<Sound::SoundData>(i));
    ASSERT_NE(clip, nullptr) << i;
    EXPECT_TRUE(clip->IsReadable()) << clip->Path();
    EXPECT_GT(clip->Length(), 0.01f) << clip->Path();
    // Two effects sharing a file collapse into one entry, which leaves the set smaller than
    // kEffects.
    files.insert(clip->Path());
  }
  EXPECT_EQ(files.size(), static_cast<size_t>(kEffects));
  // A value without an entry plays nothing and does not fail.
  EXPECT_EQ(Sound::Clip(static_cast<Sound::SoundData>(99)), nullptr);
  Sound::Play(static_cast<Sound::SoundData>(99));
  EXPECT_FALSE(Effects().IsPlaying());
}

TEST_F(SoundTest, TheSoundSettingSilencesEveryEffect) {
  OpenScene(*world, "menu");
  Frame();
  GameData::SetSound(false);
  // Every effect is tried, so a single one that bypassed the setting would leave a voice behind.
  for (int i = 0; i < kEffects; ++i) Sound::Play(static_cast<Sound::SoundData>(i));
  EXPECT_FALSE(Effects().IsPlaying());
  EXPECT_EQ(Effects().VoiceCount(), 0);
  GameData::SetSound(true);
  Sound::Play(Sound::SoundData::Jump);
  Sound::Play(Sound::SoundData::Coin);
  EXPECT_TRUE(Effects().IsPlaying());
  EXPECT_EQ(Effects().VoiceCount(), 2);  // one-shots overlap
}

TEST_F(SoundTest, TheSoundSettingSilencesTheCountdownToo) {
  // The pass with sound on proves that the countdown can be heard by this check; without it,
  // silence in the first pass would show nothing.
  for (bool on : {false, true}) {
    GameData::SetSound(on);
    OpenGame();
    BeginFirstRound();
    eng::Object* counter = world->FindByName("CounterAudio");
    ASSERT_NE(counter, nullptr);
    // Sampled once before running, as the sound may already have started with the round.
    bool heard = counter->Get<eng::AudioSource>()->IsPlaying();
    // The condition returns false every time, so the run goes its full length and the lambda
    // serves only to sample the source along the way.
    RunUntil(3, [&] {
      heard |= counter->Get<eng::AudioSource>()->IsPlaying();
      return false;
    });
    EXPECT_EQ(heard, on);
  }
}

TEST_F(SoundTest, MenuMusicMutesAtOnceAndResumesWhereItWas) {
  OpenScene(*world, "menu");
  Frame();
  MenuMusic* music = Music();
  ASSERT_NE(music, nullptr);
  eng::AudioSource& source = *music->audioSource.Get();
  ASSERT_EQ(music->clips.size(), 2u);
  // Either clip may be picked, so the test does not depend on which.
  EXPECT_TRUE(source.clip == music->clips[0] || source.clip == music->clips[1]);
  EXPECT_TRUE(source.loop);
  // Also keeps the 3 s reached below far from the loop point, where the playback time would start
  // over.
  EXPECT_GT(source.clip->Length(), 60);
  Run(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.Mute());

  GameData::SetMusic(false);
  EXPECT_TRUE(source.Mute());  // at once, not at the next frame
  Run(1);
  GameData::SetMusic(true);
  EXPECT_FALSE(source.Mute());
  // 2 s before the mute plus 1 s during it. Had muting paused the clip, this would read about 2.
  EXPECT_NEAR(source.PlaybackTime(), 3, 0.1f);  // it kept going while muted
}

TEST_F(SoundTest, MenuMusicStartsMutedWhenTheSettingIsOffAndLeavesTheSettingWhenGone) {
  GameData::SetMusic(false);
  // Other listeners may be subscribed already, so the counts below are relative to this one.
  const size_t before = GameData::onMusicChanged.Count();
  // One visit would not show a listener left behind; on the second visit it would make the count
  // before + 2.
  for (int visit = 0; visit < 3; ++visit) {
    OpenScene(*world, "menu");
    Frame();
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->audioSource->Mute()) << visit;
    EXPECT_EQ(GameData::onMusicChanged.Count(), before + 1) << "visit " << visit;
    OpenScene(*world, "game");
    Frame();
    EXPECT_EQ(Music(), nullptr);
  }
  // The match's own listener belongs to the match controller; none is the menu's.
  OpenScene(*world, "menu");
  Frame();
  EXPECT_EQ(GameData::onMusicChanged.Count(), before + 1);
}

// Quick hits on one target read as a column of numbers, not as "12 12 12" on top of each other;
// a hit elsewhere, or once the others have risen, starts where it landed.
TEST_F(SoundTest, QuickHitsOnOneTargetStackTheirNumbersInAColumn) {
  // Needed before the first Show, which builds its labels from these templates.
  ShowDamage::RegisterTemplates();
  ShowDamage& numbers = *world->CreateObject("ShowDamage").Add<ShowDamage>();
  // Gives the place where the newest number starts, not where it is now, by reading its tween. The
  // newest label is the last child, and there must be at least one, so call it only after a Show.
  const auto startOfLast = [&] {
    const auto labels = numbers.GetObject().GetAllInChildren<eng::UILabel>(true);
    return labels.back()->GetObject().Get<eng::TweenPosition>()->from;
  };
  const eng::Vec2 target{100, 50};
  for (int i = 0; i < 3; ++i) {
    // The hits land 4 units apart, so near misses of the same spot must stack too: with the target
    // at 50, they start at 50, 50 + stackStep and 50 + 2 × stackStep.
    numbers.Show(12, target + eng::Vec2{4.f * i, 0}, false);
    EXPECT_FLOAT_EQ(startOfLast().y, target.y + numbers.stackStep * i) << "hit " << i;
  }
  numbers.Show(12, target + eng::Vec2{300, 0}, false);
  EXPECT_FLOAT_EQ(startOfLast().y, target.y) << "another target's number is not pushed up";
  // Long enough for the column to rise clear of the target, though the numbers' life is not over
  // yet.
  Run(numbers.duration * 0.6f);
  numbers.Show(12, target, false);
  EXPECT_FLOAT_EQ(startOfLast().y, target.y) << "the earlier numbers have risen out of the way";
}

TEST_F(SoundTest, DamageNumbersRoundHalvesToEvenAndSitRelativeToTheLayoutCentre) {
  ShowDamage::RegisterTemplates();
  auto* cam = world->CreateObject("Main Camera").Add<eng::Camera>();
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->orthographicSize = 5;
  ShowDamage& numbers = *world->CreateObject("ShowDamage").Add<ShowDamage>();
  // OnTakeDamage is given a world position, which this camera turns into a place in the layout.
  numbers.gameMainCamera = cam;
  const struct {
    float damage;
    const char* shown;
  } rounding[] = {{12.5f, "12"}, {13.5f, "14"}, {0.4f, "0"}, {99.51f, "100"}};
  for (const auto& r : rounding) {
    numbers.OnTakeDamage(r.damage, {0, 0, 0}, false);
    const auto labels = numbers.GetObject().GetAllInChildren<eng::UILabel>(true);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->Text(), r.shown) << r.damage;
  }
  // Taken from the camera, so the cases hold for any aspect ratio. The edge of the view maps to
  // 640, half of a layout 1280 wide, and 5 below the centre, the orthographic size, maps to -360.
  const float halfWidth = cam->ViewSizeWorld().x / 2;
  const struct {
    eng::Vec3 world;
    eng::Vec2 layout;
  } places[] = {{{0, 0, 0}, {0, 0}}, {{halfWidth, 0, 0}, {640, 0}}, {{-halfWidth, -5, 0}, {-640, -360}}};
  for (const auto& p : places) {
    const eng::Vec2 at = numbers.GetBulletPosition(p.world);
    EXPECT_NEAR(at.x, p.layout.x, 0.5f);
    EXPECT_NEAR(at.y, p.layout.y, 0.5f);
  }
  // A critical hit shows the bigger label, and every number goes after its life.
  numbers.Show(7, {0, 0}, true);
  const auto labels = numbers.GetObject().GetAllInChildren<eng::UILabel>(true);
  EXPECT_NE(labels.back()->GetObject().name.find("Critical"), std::string::npos);
  // The critical number is the newest, so once its life has passed, those from the rounding cases
  // must be gone as well.
  Run(numbers.duration + 0.1f);
  EXPECT_TRUE(numbers.GetObject().GetAllInChildren<eng::UILabel>(true).empty());
}

}  // namespace
}  // namespace game::testing
