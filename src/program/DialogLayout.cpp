#include "program/DialogLayout.h"

namespace program {

QPoint GridPlacement::Place(const QSize& controlSize) {
  const int col = Count % Cols;
  // Columns are spaced by the horizontal margin; HorzGap takes no part.
  const QPoint at(HorzMargin + col * (controlSize.width() + HorzMargin),
                  (Count / Cols) * (controlSize.height() + VertGap) + TopMargin);
  ++Count;
  Rows = Count / Cols + (Count % Cols != 0 ? 1 : 0);
  LastCol = Count % Cols;
  return at;
}

}  // namespace program
