#pragma once
// The adjustments of the pages' controls to the model after every model apply
// and language change: the offset range hints, the serial-number controls,
// the firmware kinds, the printer-information and button-row variants, and the
// command page's load-method caption.
#include <QObject>

namespace mainwindow {

class MainWindow;

class PageAdjustments : public QObject {
  Q_OBJECT
 public:
  explicit PageAdjustments(MainWindow& window);

  void ApplyRangeTips();

 private:
  void ApplyLoadMethodCaption();

  MainWindow& window_;
};

}  // namespace mainwindow
