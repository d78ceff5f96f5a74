#pragma once
// Parameter rows: the controls of one parameter (label, edit or combo, unit,
// range tip) grouped so that a page can show a varying set of parameters and
// stack the shown ones without gaps. A page rebuilds its rows at every change
// and lays them out; only the controls' tops change.
#include <QList>
#include <QString>

class QWidget;

namespace config::ui {

struct ParamRow {
  QList<QWidget*> controls;  // in display order; they belong to the page
  bool visible = true;
  QString name;  // for the layout's debug line
  int height = 0;
};

class ParamRows {
 public:
  static constexpr int kRowGap = 6;

  void Clear() { rows_.clear(); }
  int Add(ParamRow row);
  const QList<ParamRow>& Rows() const { return rows_; }

  // Hides every control of every row, then shows the visible rows top-down
  // from Top, kRowGap pixels apart. Answers the top of the next free row
  // (Top when no row is shown); in debug mode a line per row goes to the log.
  int Layout(int top);
  int VisibleCount() const { return visibleCount_; }

 private:
  QList<ParamRow> rows_;
  int visibleCount_ = 0;
};

}  // namespace config::ui
