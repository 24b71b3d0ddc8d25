// Grid layout: cell positions per arrangement and line length, hidden children, name order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/UIGrid.h"

namespace {
using namespace eng;

// Lays out named children with a grid and compares their local positions with the expected cells.
// MakeGrid creates the children in the given order and sets a cell of 100x50; a test then changes
// settings and calls Reposition, or runs a frame to see the grid do it unasked. Positions count
// from the grid's own origin, with x growing to the right and y falling as lines go down.
struct Cell {
  float x, y;
};

class UIGridTest : public ::testing::Test {
 protected:
  UIGrid& MakeGrid(std::vector<std::string> names) {
    Object& g = world.CreateObject("Grid");
    for (auto& n : names) world.CreateObject(n, &g.GetTransform());
    UIGrid* grid = g.Add<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    return *grid;
  }
  static std::vector<std::pair<std::string, Vec3>> Placed(const UIGrid& grid) {
    std::vector<std::pair<std::string, Vec3>> out;
    // Children come in hierarchy order, which is the order the expected cells are written in.
    for (Transform* t : grid.GetTransform().Children()) out.emplace_back(t->GetObject().name, t->LocalPosition());
    return out;
  }
  World world;
};

// A maxPerLine of 0 means one unbroken line. Otherwise the index is split by it: in rows of two,
// "e" has index 4, so column 0 and row 2, at (0, -100). In columns of three, "d" has index 3 and
// opens the second column at (100, 0).
TEST_F(UIGridTest, CellPositionsPerArrangement) {
  using A = UIGrid::Arrangement;
  struct Case {
    const char* name;
    A arrangement;
    int maxPerLine;
    std::vector<Cell> cells;  // for five children in hierarchy order
  };
  const Case cases[] = {
      {"one row", A::Horizontal, 0, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
      {"rows of two", A::Horizontal, 2, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
      {"one column", A::Vertical, 0, {{0, 0}, {0, -50}, {0, -100}, {0, -150}, {0, -200}}},
      {"columns of three", A::Vertical, 3, {{0, 0}, {0, -50}, {0, -100}, {100, 0}, {100, -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIGrid& grid = MakeGrid({"a", "b", "c", "d", "e"});
    grid.arrangement = c.arrangement;
    grid.maxPerLine = c.maxPerLine;
    grid.Reposition();
    auto placed = Placed(grid);
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(placed.size(), c.cells.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].second, Vec3(c.cells[i].x, c.cells[i].y, 0)) << placed[i].first;
    }
    world.Destroy(grid.GetObject());
  }
}

TEST_F(UIGridTest, InactiveChildrenTakeNoCellUnlessAskedTo) {
  UIGrid& grid = MakeGrid({"a", "b", "c"});
  grid.GetObject().Find("b")->SetActive(false);
  grid.Reposition();
  // With "b" skipped, "c" moves up to cell 1 at x 100. Once hideInactive is off, "b" takes that
  // cell back and "c" goes to x 200.
  EXPECT_EQ(grid.GetObject().Find("c")->GetTransform().LocalPosition(), Vec3(100, 0, 0));
  EXPECT_EQ(grid.Cells().size(), 2u);

  grid.hideInactive = false;
  grid.Reposition();
  EXPECT_EQ(grid.GetObject().Find("b")->GetTransform().LocalPosition(), Vec3(100, 0, 0));
  EXPECT_EQ(grid.GetObject().Find("c")->GetTransform().LocalPosition(), Vec3(200, 0, 0));
}

TEST_F(UIGridTest, SortByNameOrdersCellsAndKeepsDepth) {
  UIGrid& grid = MakeGrid({"c", "a", "b"});
  // The sort puts "a" in cell 0 although it was created second. Its x and y of 7 are overwritten,
  // while z 3 must survive because the layout sets just the other two.
  grid.GetObject().Find("a")->GetTransform().SetLocalPosition({7, 7, 3});
  grid.sortByName = true;
  grid.Reposition();
  EXPECT_EQ(grid.GetObject().Find("a")->GetTransform().LocalPosition(), Vec3(0, 0, 3));
  EXPECT_EQ(grid.GetObject().Find("b")->GetTransform().LocalPosition(), Vec3(100, 0, 0));
  EXPECT_EQ(grid.GetObject().Find("c")->GetTransform().LocalPosition(), Vec3(200, 0, 0));
}

TEST_F(UIGridTest, AuthoredGridLaysItselfOutAtStart) {
  UIGrid& grid = MakeGrid({"a", "b"});
  grid.GetObject().Find("a")->GetTransform().SetLocalPosition({5, 5, 0});
  // Nobody calls Reposition here. The first frame alone must move "a" from (5, 5) to its cell.
  world.RunFrame(1.f / 60, 1.0 / 60);
  EXPECT_EQ(grid.GetObject().Find("a")->GetTransform().LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(grid.GetObject().Find("b")->GetTransform().LocalPosition(), Vec3(100, 0, 0));
}

}  // namespace
