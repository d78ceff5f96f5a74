// The grid placement of equal controls in the small dialogs.
#include <gtest/gtest.h>

#include "program/DialogLayout.h"

namespace {

// Seven buttons of 80 x 25 in a fresh layout.
TEST(GridPlacement, FillsRowsOfThree) {
  program::GridPlacement grid;
  const QPoint expected[] = {{6, 6}, {92, 6}, {178, 6}, {6, 37}, {92, 37}, {178, 37}, {6, 68}};
  for (const QPoint& at : expected) EXPECT_EQ(grid.Place(QSize(80, 25)), at);
  EXPECT_EQ(grid.Count, 7);
  EXPECT_EQ(grid.Rows, 3);
  EXPECT_EQ(grid.LastCol, 1);
  grid.HorzGap = 50;  // takes no part
  EXPECT_EQ(grid.Place(QSize(80, 25)), QPoint(92, 68));
  grid = program::GridPlacement{};
  EXPECT_EQ(grid.Count, 0);
  EXPECT_EQ(grid.Place(QSize(10, 10)), QPoint(6, 6));
}

}  // namespace
