/*
 * Stacks the visible parameter rows by moving their controls to a running top position, leaving
 * horizontal places alone.
 */
#include "config_pages/ui/ParamRows.h"

#include <QWidget>

#include "core/DebugLog.h"
#include "core/DebugMarkers.h"

namespace config::ui {

// The answer is the new row's index, valid until Clear.
int ParamRows::Add(ParamRow row) {
  rows_ << std::move(row);
  return static_cast<int>(rows_.size()) - 1;
}

int ParamRows::Layout(int top) {
  visibleCount_ = 0;
  // Hiding comes first as a pass of its own, so a control listed in two rows stays shown if either
  // is visible.
  for (const ParamRow& row : rows_)
    for (QWidget* control : row.controls) control->hide();
  QString log;
  int position = top;
  for (const ParamRow& row : rows_) {
    if (!row.visible) continue;
    for (QWidget* control : row.controls) {
      control->move(control->x(), position);
      control->show();
    }
    ++visibleCount_;
    log += QStringLiteral("\r\n%1,Top:%2,TheHeight:%3,SpaceOfHeight:%4,sum:%5")
               .arg(row.name)
               .arg(position)
               .arg(row.height)
               .arg(kRowGap)
               .arg(row.height + kRowGap);
    // From top 10, a row of height 24 puts the next at 40.
    position += row.height + kRowGap;
  }
  if (core::IsDebugMode() && !log.isEmpty()) core::WriteDebugLog(log);
  return position;
}

}  // namespace config::ui
