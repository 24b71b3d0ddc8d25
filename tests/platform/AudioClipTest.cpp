// Clip loading: lengths of the committed sounds, the asset lookup and its override, silent
// clips for missing files, and Ogg lengths read without a decoder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CaptureErrors(const std::function<void()>& run) {
  std::vector<std::string> errors;
  Log::SetSink([&](std::string_view level, std::string_view line) {
    if (level == "error") errors.emplace_back(line);
  });
  run();
  Log::SetSink(nullptr);
  return errors;
}

TEST(AudioClipTest, CommittedSoundsHaveTheirIntendedLengths) {
  const struct {
    const char* name;
    float seconds;
  } sounds[] = {{"shot", 0.28f},
                {"hit", 0.22f},
                {"hit_wall", 0.3f},
                {"jump", 0.2f},
                {"land", 0.18f},
                {"death", 0.75f},
                {"click", 0.05f},
                {"explosion", 1.8f},
                {"reload", 0.5f},
                {"countdown", 0.35f},
                {"fight", 0.7f},
                {"coin", 0.4f},
                {"wheel_tick", 0.04f},
                {"level_up", 1.3f},
                // The music is Ogg; a minute or more each, so a loop is not heard to repeat soon.
                {"music_match", 70.4f},
                {"music_menu_sunny", 63.994f},
                {"music_menu_cool", 61.44f}};
  for (const auto& s : sounds) {
    ClipRef clip = Assets(std::string("sounds/") + s.name);
    EXPECT_TRUE(clip->IsReadable()) << s.name;
    EXPECT_NEAR(clip->Length(), s.seconds, 0.001f) << s.name;
  }
}

TEST(AudioClipTest, MissingFileGivesOneErrorAndASilentClip) {
  const std::string path = (fs::path(::testing::TempDir()) / "no_such_sound.wav").string();
  ClipRef first, second;
  const auto errors = CaptureErrors([&] {
    first = AudioClip::Load(path);
    second = AudioClip::Load(path);
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);  // cached, so the error is not repeated every time it is played
  EXPECT_FALSE(first->IsReadable());
  EXPECT_EQ(first->Length(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

  const auto assetErrors = CaptureErrors([] { Assets("sounds/definitely_not_there"); });
  ASSERT_EQ(assetErrors.size(), 1u);
  EXPECT_NE(assetErrors[0].find("sounds/definitely_not_there.wav"), std::string::npos) << assetErrors[0];
}

TEST(AudioClipTest, AssetFolderCanBeOverriddenAndNamesResolveToOneClip) {
  const fs::path root = fs::path(::testing::TempDir()) / ("override_assets-" + std::to_string(::getpid()));
  fs::create_directories(root / "sounds");
  fs::copy_file(fs::path(STICKDUEL_ASSET_DIR) / "sounds" / "click.wav", root / "sounds" / "tick.wav",
                fs::copy_options::overwrite_existing);
  setenv("STICKDUEL_ASSETS", root.string().c_str(), 1);
  ClipRef byName = Assets("sounds/tick");
  ClipRef byFile = Assets("sounds/tick.wav");
  unsetenv("STICKDUEL_ASSETS");
  EXPECT_TRUE(byName->IsReadable());
  EXPECT_EQ(byName, byFile);
  EXPECT_EQ(fs::path(byName->Path()).parent_path(), root / "sounds");
}

// A minimal Ogg stream: a first page holding the Vorbis identification header and a last page
// whose granule position is the stream's sample count.
std::string WriteOgg(const std::string& name, const char* codec, uint32_t rate, uint64_t samples) {
  auto page = [](std::vector<unsigned char>& out, unsigned char flags, uint64_t granule,
                 const std::vector<unsigned char>& packet) {
    const unsigned char header[] = {'O', 'g', 'g', 'S', 0, flags};
    out.insert(out.end(), header, header + 6);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    out.insert(out.end(), 12, 0);  // serial, sequence, checksum
    out.push_back(packet.empty() ? 0 : 1);
    if (!packet.empty()) out.push_back(static_cast<unsigned char>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
  };
  // Packet type 1, the codec's name, version 0, two channels, the rate; the rest stays zero.
  // Laid out in place: growing the vector from one byte trips a false bounds warning in GCC 12.
  std::vector<unsigned char> ident(30, 0);
  ident[0] = 1;
  std::copy(codec, codec + 6, ident.begin() + 1);
  ident[11] = 2;
  for (int i = 0; i < 4; ++i) ident[static_cast<size_t>(12 + i)] = static_cast<unsigned char>(rate >> (8 * i));
  std::vector<unsigned char> bytes;
  page(bytes, 2, 0, ident);
  page(bytes, 0, samples / 2, std::vector<unsigned char>(200, 0x55));
  page(bytes, 4, samples, {});
  const std::string path = (fs::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name)).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

TEST(AudioClipTest, OggLengthComesFromTheLastPage) {
  ClipRef vorbis = AudioClip::Load(WriteOgg("three_seconds.ogg", "vorbis", 22050, 3 * 22050));
  EXPECT_TRUE(vorbis->IsReadable());
  EXPECT_NEAR(vorbis->Length(), 3.f, 1e-4f);

  ClipRef other;
  const auto errors =
      CaptureErrors([&] { other = AudioClip::Load(WriteOgg("not_vorbis.ogg", "OpusHe", 48000, 48000)); });
  EXPECT_FALSE(other->IsReadable());
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace eng
