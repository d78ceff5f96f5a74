// The dialog layout helpers on real widgets.
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include "program/DialogLayout.h"

namespace {

// Places four 90 x 30 buttons three to a row with 6-pixel gaps: the third sits at x = 6 + 2 * (90
// + 6) = 198, the fourth wraps to y = 6 + 30 + 6 = 42.
TEST(DialogLayout, ButtonsArePlacedInTheGridAndTheDialogGetsAFixedFrame) {
  QDialog dialog;
  dialog.resize(300, 200);
  program::GridPlacement grid;
  QPushButton buttons[4];
  for (QPushButton& button : buttons) {
    button.setParent(&dialog);
    button.resize(90, 30);
    grid.Place(&button);
  }
  EXPECT_EQ(buttons[2].pos(), QPoint(198, 6));
  EXPECT_EQ(buttons[3].pos(), QPoint(6, 42));
  program::SetDialogBorder(&dialog);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Dialog));
  // Equal minimum and maximum sizes are what stop the user resizing the dialog.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

}  // namespace
