// The test driver's hooks: clicking a button by name path (and every reason it refuses),
// and the JSON list of visible widgets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISpriteMask.h"

namespace {
using namespace eng;

// UIRoot / Panel (600x400) / Play (200x80 button at (0,-100)) / Caption (label "Play"),
// UIRoot / Panel / Title (label at (0,150), depth 2).
struct Menu {
  // Builds the tree from the root down, since a child needs its parent's transform at creation.
  // Caption and Title are created in this order on purpose: the tests on draw order and on label
  // lookup depend on it.
  explicit Menu(World& world) {
    Object& root = world.CreateObject("UIRoot");
    root.Add<UIRoot>();
    panel = &world.CreateObject("Panel", &root.GetTransform());
    panel->Add<UIWidget>()->SetSize({600, 400});
    Object& play = world.CreateObject("Play", &panel->GetTransform());
    play.GetTransform().SetLocalPosition({0, -100, 0});
    play.Add<UIWidget>()->SetSize({200, 80});
    button = play.Add<UIButton>();
    // The handler keeps this pointer, so a Menu has to stay at its address for as long as its
    // button can be clicked.
    button->onClick.Add([this] { ++clicks; });
    world.CreateObject("Caption", &play.GetTransform()).Add<UILabel>("Play");
    Object& title = world.CreateObject("Title", &panel->GetTransform());
    title.GetTransform().SetLocalPosition({0, 150, 0});
    title.Add<UILabel>("Stick Duel")->depth = 2;
  }
  Object* panel = nullptr;
  UIButton* button = nullptr;
  int clicks = 0;
};

class UIDriverTest : public ::testing::Test {
 protected:
  // Collects the text of error lines into errors and drops other levels, so a test can check that
  // a refusal was logged and a success was not.
  void SetUp() override {
    Log::SetQuiet(true);
    Log::SetSink([this](std::string_view level, std::string_view line) {
      if (level == "error") errors.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink points at this fixture, while Log outlives it. It has to be taken out before errors
    // is destroyed, or a later log line would write into a dead vector.
    Log::SetSink({});
    Log::SetQuiet(false);
    UIInput::CancelAll();
  }

  World world;
  // Must stay below world, because members are initialised in order of declaration and Menu's
  // constructor creates objects in that world.
  Menu menu{world};
  std::vector<std::string> errors;
};

// A single Click must make the whole round trip: one press, one click, the button up again and its
// scale back at 1, with no error logged.
TEST_F(UIDriverTest, ClickPressesAndReleasesTheButtonThroughThePointerPath) {
  int presses = 0;
  menu.button->onPress.Add([&] { ++presses; });
  EXPECT_TRUE(UIDriver::Click(world, "UIRoot/Panel/Play"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(menu.clicks, 1);
  EXPECT_FALSE(menu.button->IsPressed());
  EXPECT_EQ(menu.button->GetTransform().LocalScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(errors.empty());
}

// Checks the refusal three ways: Click returns false with the reason in why, one error naming the
// path is logged, and the button's handler does not run. The inactive and faded rows change Panel
// and not Play, so both states have to reach a button through its parent.
TEST_F(UIDriverTest, ClickRefusesWithAReason) {
  struct Case {
    const char* name;
    const char* path;
    std::function<void(World&, Menu&)> setup;
    const char* reason;  // a part of the reported reason
  };
  const Case cases[] = {
      {"missing", "UIRoot/Panel/Nope", [](World&, Menu&) {}, "no such object"},
      {"path without the root", "Panel/Play", [](World&, Menu&) {}, "no such object"},
      {"inactive", "UIRoot/Panel/Play", [](World&, Menu& m) { m.panel->SetActive(false); }, "inactive"},
      {"not a button", "UIRoot/Panel/Title", [](World&, Menu&) {}, "no UIButton"},
      {"disabled", "UIRoot/Panel/Play", [](World&, Menu& m) { m.button->isEnabled = false; }, "disabled"},
      {"faded out", "UIRoot/Panel/Play", [](World&, Menu& m) { m.panel->Get<UIWidget>()->alpha = 0; }, "not visible"},
      {"covered", "UIRoot/Panel/Play",
       [](World& w, Menu& m) {
         Object& cover = w.CreateObject("Cover", &m.panel->GetTransform());
         cover.Add<UIWidget>()->SetSize({600, 400});
         // The button is what makes Cover block; a plain widget would let the press through. At
         // equal depth Cover lies on top because it comes after Play in the hierarchy.
         cover.Add<UIButton>();
       },
       "covered by UIRoot/Panel/Cover"},
      {"masked away", "UIRoot/Panel/Window/Play",
       [](World& w, Menu& m) {
         // A window over the top half only: the button below it cannot be reached.
         Object& window = w.CreateObject("Window", &m.panel->GetTransform());
         window.GetTransform().SetLocalPosition({0, 100, 0});
         window.Add<UISpriteMask>()->SetSize({600, 200});
         // The row relies on Play keeping its place on screen under the new parent. It spans y
         // -140 to -60 while the window covers 0 to 200, so nothing of it shows. Its path now runs
         // through Window, as the row's path says.
         m.button->GetTransform().SetParent(&window.GetTransform());
       },
       "clipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    // Setups switch off, hide or reparent objects, so a row cannot reuse the menu of the one
    // before.
    World fresh;
    Menu m(fresh);
    c.setup(fresh, m);
    std::string why;
    EXPECT_FALSE(UIDriver::Click(fresh, c.path, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // Asserted rather than expected, since the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
    EXPECT_EQ(m.clicks, 0);
  }
}

// Ghost has zero alpha and Off is inactive, so neither may be listed, whereas a disabled button
// still is. Order goes by depth, then hierarchy: Panel, Play and Caption share a depth and follow
// the tree, and Title at depth 2 comes after them.
TEST_F(UIDriverTest, DumpListsVisibleWidgetsInDrawOrder) {
  Object& ghost = world.CreateObject("Ghost", &menu.panel->GetTransform());
  ghost.Add<UIWidget>()->alpha = 0;
  Object& off = world.CreateObject("Off", &menu.panel->GetTransform());
  off.Add<UIWidget>();
  off.SetActive(false);
  menu.button->isEnabled = false;

  nlohmann::json dump = UIDriver::DumpWidgets(world);
  std::vector<std::string> paths;
  for (auto& w : dump) paths.push_back(w["path"].get<std::string>());
  EXPECT_EQ(paths, (std::vector<std::string>{"UIRoot/Panel", "UIRoot/Panel/Play", "UIRoot/Panel/Play/Caption",
                                             "UIRoot/Panel/Title"}));  // Title is deepest, so last
  const nlohmann::json& play = dump[1];
  EXPECT_EQ(play["type"], "UIWidget");
  EXPECT_EQ(play["text"], "");
  // Left, top, width and height in pixels with y down. The screen centre is (640, 360), so Play's
  // centre is (640, 460); taking off half of 200x80 gives (540, 420).
  EXPECT_EQ(play["rect"], nlohmann::json({540, 420, 200, 80}));
  EXPECT_EQ(play["button"], true);
  EXPECT_EQ(play["enabled"], false);
  const nlohmann::json& caption = dump[2];
  EXPECT_EQ(caption["type"], "UILabel");
  EXPECT_EQ(caption["text"], "Play");
  EXPECT_EQ(caption["button"], false);
  // Caption has no button of its own, so it reports enabled even though the button above it is
  // disabled.
  EXPECT_EQ(caption["enabled"], true);
}

TEST_F(UIDriverTest, ButtonLabelIsTheFirstLabelBelowIt) {
  ASSERT_NE(menu.button->Label(), nullptr);
  EXPECT_EQ(menu.button->Label()->Text(), "Play");
  // Title is a direct child of Panel and Caption sits one level lower, yet Caption is found first,
  // because Play's whole branch is searched before Title.
  EXPECT_EQ(menu.panel->GetOrAdd<UIButton>()->Label()->Text(), "Play");  // depth first: Play before Title
}

}  // namespace
