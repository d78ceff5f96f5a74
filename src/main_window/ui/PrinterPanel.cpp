/*
 * Builds the left-hand stack of port group, model selector, printer information and printer state,
 * and switches the last two between a compact and a tall arrangement. The constructor creates
 * every control once and starts compact; ArrangeInformation later moves the same widgets about in
 * their grid and changes the heights, so pointers to them stay valid across a switch.
 */
#include "main_window/ui/PrinterPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/ui/NamedWidget.h"
#include "main_window/ui/WorkPanel.h"

namespace mainwindow {

namespace {

// Sizes the compact state text: at a line spacing of 15 pixels it becomes 6 * 15 = 90 pixels high.
constexpr int kStateLines = 6;
// The tall variant's heights.
constexpr int kTallInfoHeight = 210;
// The text takes 110 of these, which leaves 60 pixels for the group's title, the button, the
// spacing and the margins.
constexpr int kTallStateHeight = 170;
constexpr int kTallStateTextHeight = 110;

// A fixed height sets minimum and maximum alike, so both have to be released before the layout can
// size the widget again.
void Unfix(QWidget* widget) {
  widget->setMinimumHeight(0);
  widget->setMaximumHeight(QWIDGETSIZE_MAX);
}

QLineEdit* CounterEdit(const char* name, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  edit->setEnabled(false);
  return edit;
}

}  // namespace

// The port group is made elsewhere and handed in; adding it to the column makes this panel its
// parent.
PrinterPanel::PrinterPanel(QWidget* portGroup, QWidget* parent) : QFrame(parent), grpPort(portGroup) {
  setObjectName(QStringLiteral("pnlPrinter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  Label15 = core::Named<QLabel>("Label15", this);
  Combobox5 = core::Named<QComboBox>("Combobox5", this);
  Combobox5->setMinimumWidth(180);
  // The model selector goes under the port controls.
  if (auto* box = qobject_cast<QBoxLayout*>(grpPort->layout())) {
    // Done before the selector is added, so the selector lands below the port controls and not
    // beside them.
    box->setDirection(QBoxLayout::TopToBottom);
    for (int i = 0; i < box->count(); ++i) box->setStretch(i, 0);
  }
  AddToHost(*grpPort, Label15);
  AddToHost(*grpPort, Combobox5);
  column->addWidget(grpPort);
  BuildInformationGroup();
  BuildStateGroup();
  column->addWidget(grbPrinterInfo);
  column->addWidget(grbPrinterState);
  // Takes the spare height, so the groups stay together at the top.
  column->addStretch();
}

// Version and number rows are placed here for good; the counters below them go through
// PlaceCounters, which can be called again for the other variant.
void PrinterPanel::BuildInformationGroup() {
  grbPrinterInfo = core::Named<QGroupBox>("grbPrinterInfo", this);
  auto* grid = new QGridLayout(grbPrinterInfo);
  lblVersion = core::Named<QLabel>("lblVersion", grbPrinterInfo);
  txtVersion = core::Named<QLineEdit>("txtVersion", grbPrinterInfo);
  txtVersion->setReadOnly(true);
  lblNO = core::Named<QLabel>("lblNO", grbPrinterInfo);
  txtNO = core::Named<QLineEdit>("txtNO", grbPrinterInfo);
  Button11 = core::Named<QPushButton>("Button11", grbPrinterInfo);
  lblCutTimes = core::Named<QLabel>("lblCutTimes", grbPrinterInfo);
  txtCutTimes1 = CounterEdit("txtCutTimes1", grbPrinterInfo);
  Label37 = core::Named<QLabel>("Label37", grbPrinterInfo);
  lblPrtL = core::Named<QLabel>("lblPrtL", grbPrinterInfo);
  txtMileage1 = CounterEdit("txtMileage1", grbPrinterInfo);
  Label2 = core::Named<QLabel>("Label2", grbPrinterInfo);
  btnGetPrinterInfo = core::Named<QPushButton>("btnGetPrinterInfo", grbPrinterInfo);
  grid->addWidget(lblVersion, 0, 0);
  grid->addWidget(txtVersion, 0, 1, 1, 2);
  grid->addWidget(lblNO, 1, 0);
  grid->addWidget(txtNO, 1, 1);
  grid->addWidget(Button11, 1, 2);
  grid->setColumnStretch(1, 1);
  PlaceCounters(false);
}

void PrinterPanel::PlaceCounters(bool tall) {
  // The cast relies on the grid that BuildInformationGroup installed.
  auto* grid = static_cast<QGridLayout*>(grbPrinterInfo->layout());
  for (QWidget* w : std::initializer_list<QWidget*>{lblCutTimes, txtCutTimes1, Label37, lblPrtL, txtMileage1, Label2,
                                                     btnGetPrinterInfo})
    grid->removeWidget(w);
  // Tall: each caption on its own row over its edit and unit.
  const int step = tall ? 2 : 1;
  const int editColumn = tall ? 0 : 1;
  // Compact puts the cut count in row 2, the mileage in row 3 and the button in row 4. Tall uses a
  // step of 2: captions in rows 2 and 4, edits in rows 3 and 5, the button in row 6.
  const int cutRow = 2, mileageRow = cutRow + step;
  grid->addWidget(lblCutTimes, cutRow, 0, 1, tall ? 3 : 1);
  // Spans two columns in both variants. Compact starts it at column 1, so it also covers column 2,
  // where Label37 sits.
  grid->addWidget(txtCutTimes1, cutRow + step - 1, editColumn, 1, 2);
  grid->addWidget(Label37, cutRow + step - 1, 2);
  grid->addWidget(lblPrtL, mileageRow, 0, 1, tall ? 3 : 1);
  grid->addWidget(txtMileage1, mileageRow + step - 1, editColumn, 1, tall ? 2 : 1);
  grid->addWidget(Label2, mileageRow + step - 1, 2);
  grid->addWidget(btnGetPrinterInfo, mileageRow + step, 0, 1, 3);
  // Hidden when compact, because the cut count's edit then covers its cell.
  Label37->setVisible(tall);
}

// May be called repeatedly and in either direction, but only after both groups are built, as it
// touches controls of each.
void PrinterPanel::ArrangeInformation(bool tall) {
  PlaceCounters(tall);
  if (tall) {
    grbPrinterInfo->setFixedHeight(kTallInfoHeight);
    grbPrinterState->setFixedHeight(kTallStateHeight);
    REStatus->setFixedHeight(kTallStateTextHeight);
    return;
  }
  Unfix(grbPrinterInfo);
  Unfix(grbPrinterState);
  // Unlike the groups, the text keeps a fixed height here; it is worked out again from the current
  // font and replaces the tall value.
  REStatus->setFixedHeight(REStatus->fontMetrics().lineSpacing() * kStateLines);
}

void PrinterPanel::BuildStateGroup() {
  grbPrinterState = core::Named<QGroupBox>("grbPrinterState", this);
  auto* state = new QVBoxLayout(grbPrinterState);
  btnGetState = core::Named<QPushButton>("btnGetState", grbPrinterState);
  REStatus = core::Named<QTextEdit>("REStatus", grbPrinterState);
  REStatus->setReadOnly(true);
  REStatus->setAcceptRichText(false);
  REStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  REStatus->setFixedHeight(REStatus->fontMetrics().lineSpacing() * kStateLines);
  state->addWidget(btnGetState);
  state->addWidget(REStatus);
}

}  // namespace mainwindow
