#pragma once
// The test panel: the scroll box sboxTest with the buttons that run printer
// tests, calibrations and sensor learning and open the service dialogs. Which
// buttons show and where is the layout's (main_window/TestButtonLayout.h);
// every button's click goes to the window's DoAct.
#include <QHash>
#include <QList>

#include "main_window/TestButtonLayout.h"
#include "main_window/ui/WorkPanel.h"

class QPushButton;
class QScrollArea;

namespace mainwindow {

class TestPanel : public WorkPanel {
  Q_OBJECT
 public:
  explicit TestPanel(QWidget* parent);

  QPushButton* Button(const QString& name) const { return buttons_.value(name); }
  const QList<QPushButton*>& Buttons() const { return ordered_; }
  // The two-column grid the buttons are placed on.
  void SetGrid(const TestGrid& grid) { grid_ = grid; }
  // Shows, hides, enables and places the buttons as the layout decided;
  // Disabled names the buttons that stay disabled whatever it decided.
  void Apply(const QList<TestButtonState>& states, const QStringList& disabled);
  // The RFID test button takes the size of the calibration button.
  void AlignRfidTestButton();

  QScrollArea* sboxTest;

 private:
  QWidget* content_;
  TestGrid grid_;
  QHash<QString, QPushButton*> buttons_;
  QList<QPushButton*> ordered_;
};

}  // namespace mainwindow
