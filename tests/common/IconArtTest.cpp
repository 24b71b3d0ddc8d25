// The icon table: every icon is painted whole inside its picture (nothing cut at the border),
// covers enough of it to read at phone size, and differs from every other icon; unknown names
// have no picture, so the data loaders can refuse them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/IconArt.h"

namespace game {
namespace {

TEST(IconArtTest, EveryIconFitsItsPictureAndReads) {
  const std::vector<std::string_view> names = IconArt::Names();
  ASSERT_FALSE(names.empty());
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    const std::optional<eng::Canvas> c = IconArt::Paint(name);
    ASSERT_TRUE(c.has_value());
    const bool gun = name.starts_with("weapon_");
    EXPECT_EQ(c->Width(), gun ? 320 : 160);
    EXPECT_EQ(c->Height(), 160);
    float border = 0, area = 0;
    for (int y = 0; y < c->Height(); ++y) {
      for (int x = 0; x < c->Width(); ++x) {
        const float a = c->At(x, y).a;
        area += a;
        if (x == 0 || y == 0 || x == c->Width() - 1 || y == c->Height() - 1) border = std::max(border, a);
      }
    }
    // A part poking past the edge would be cut straight, outline and all.
    EXPECT_LT(border, 0.05f) << "a part reaches the picture's edge";
    const float share = area / static_cast<float>(c->Width() * c->Height());
    EXPECT_GT(share, 0.12f) << "too small to read";
    EXPECT_LT(share, 0.9f) << "a block, not a silhouette";
  }
}

TEST(IconArtTest, NoTwoIconsAreTheSamePicture) {
  const std::vector<std::string_view> names = IconArt::Names();
  std::vector<std::vector<uint8_t>> pictures;
  for (std::string_view name : names) pictures.push_back(IconArt::Paint(name)->Pixels());
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_NE(names[i], names[j]);
      EXPECT_NE(pictures[i], pictures[j]) << names[i] << " and " << names[j] << " are drawn alike";
    }
  }
}

TEST(IconArtTest, SpritesArePaintedOnceAndUnknownNamesHaveNone) {
  const eng::Sprite a = IconArt::Get("offhand_ring");
  ASSERT_TRUE(a.IsValid());
  EXPECT_EQ(a, IconArt::Get("offhand_ring"));
  EXPECT_EQ(a.NativeSize(), (eng::Vec2{160, 160}));
  EXPECT_EQ(IconArt::Get("weapon_3").NativeSize(), (eng::Vec2{320, 160}));
  for (const char* unknown : {"", "offhand_Ring", "weapon_12", "icon/offhand_ring"}) {
    EXPECT_FALSE(IconArt::Has(unknown)) << unknown;
    EXPECT_FALSE(IconArt::Get(unknown).IsValid()) << unknown;
    EXPECT_FALSE(IconArt::Paint(unknown).has_value()) << unknown;
  }
}

}  // namespace
}  // namespace game
