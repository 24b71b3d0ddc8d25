// What every scene-level test starts from: a saved-state store in a fresh temporary folder of
// its own (per process and test, since ctest runs tests side by side), installed as the run's
// store, and the engine clock back at its start.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace game::testing {

class TestSave {
 public:
  explicit TestSave(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("stickduel-" + prefix + "-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = std::make_unique<eng::KeyValueStore>((dir / "save.db").string());
    eng::Prefs::SetCurrent(store.get());
    eng::Time::Reset();
  }
  // Destroy the world first: objects may still write the store while they go.
  ~TestSave() {
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
  TestSave(const TestSave&) = delete;
  TestSave& operator=(const TestSave&) = delete;

  const std::filesystem::path& Dir() const { return dir; }
  eng::KeyValueStore& Store() { return *store; }

 private:
  std::filesystem::path dir;
  std::unique_ptr<eng::KeyValueStore> store;
};

}  // namespace game::testing
