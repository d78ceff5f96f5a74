// The dialog helpers of TQeltVar on real widgets.
#include <QDialog>
#include <QPushButton>

#include "QeltFixture.h"

namespace {

TEST_F(QeltFixture, ButtonsArePlacedInTheGridAndTheDialogGetsAFixedFrame) {
  QDialog dialog;
  dialog.resize(300, 200);
  TQeltVar& q = Qelt();
  q.ResetGridLayout();
  // Declared after the dialog so that they are destroyed first; a dialog going earlier would
  // delete these stack objects as its children.
  QPushButton buttons[4];
  for (QPushButton& button : buttons) {
    button.setParent(&dialog);
    button.resize(90, 30);
    q.PlaceInGrid(&button);
  }
  // The third button starts at 6 + 2 * (90 + 6) = 198; the fourth wraps to y = 6 + 30 + 6 = 42.
  EXPECT_EQ(buttons[2].pos(), QPoint(198, 6));
  EXPECT_EQ(buttons[3].pos(), QPoint(6, 42));
  TQeltVar::SetDialogBorder(&dialog);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Dialog));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

}  // namespace
