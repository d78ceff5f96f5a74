#pragma once
// Layout helpers of the small dialogs: the fixed dialog frame, and the
// placement of equal controls in a grid of rows. The placement is a value the
// dialog keeps while it lays its controls out.
#include <QPoint>
#include <QSize>
#include <Qt>

namespace program {

// Fixed-size dialog frame for a form.
template <typename Form>
void SetDialogBorder(Form* form) {
  form->setWindowFlags((form->windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::Dialog |
                       Qt::MSWindowsFixedSizeDialogHint);
  form->setFixedSize(form->size());
}

class GridPlacement {
 public:
  int Count = 0, Cols = 3, HorzMargin = 6, TopMargin = 6, HorzGap = 6, VertGap = 6, LastCol = 0, Rows = 0;

  // The top-left of the next grid cell for a control of this size.
  QPoint Place(const QSize& controlSize);
  template <typename Control>
  void Place(Control* control) {
    control->move(Place(control->size()));
  }
};

}  // namespace program
