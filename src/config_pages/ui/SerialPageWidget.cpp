/*
 * Shows the printer's serial settings and links them to the read and write flows. The controls are
 * copied into a plain state, which the page functions work on without touching widgets, and the
 * result is copied back. The constructor registers the handlers and the destructor removes them,
 * so the page can be reached by the flows for as long as it exists.
 */
#include "config_pages/ui/SerialPageWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"

namespace config::ui {

SerialPageWidget::SerialPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlRS232"));
  PageGrid grid(this);
  cbbBaudRate = grid.Combo("lblBaudRate", "cbbBaudRate", "chkRwFlag_CommBaudRate");
  cbbDataBits = grid.Combo("lblDataBits", "cbbDataBits", "chkRwFlag_CommDataBits");
  cbbParity = grid.Combo("lblParity", "cbbParity", "chkRwFlag_CommParity");
  cmbFlowControl = grid.Combo("lblFlowControl", "cmbFlowControl", "chkRwFlag_CommFlowControl");
  cbbStopBits = grid.Combo("Label16", "cbbStopBits", "chkRwFlag_CommStopBits");
  grid.Buttons(Button30, "Button30", Button31, "Button31");
  // Starting lists; cmbFlowControl gets none here, because its entries come with the model in
  // ApplyModel.
  LoadItems(cbbBaudRate, {"9600", "19200", "38400", "57600", "115200"});
  LoadItems(cbbDataBits, {"7", "8"});
  LoadItems(cbbParity, {"None", "Odd", "Even"});
  LoadItems(cbbStopBits, {"0.5", "1", "1.5", "2"});
  ApplyLanguageTexts();
  // Last, since the handlers capture the controls, which must exist by then.
  RegisterWithFlows();
}

SerialPageWidget::~SerialPageWidget() { config::UnregisterPage(config::Page::Serial); }

config::SerialPageState SerialPageWidget::CaptureState() const {
  config::SerialPageState s;
  s.baudRate = CaptureCombo(cbbBaudRate);
  s.dataBits = CaptureCombo(cbbDataBits);
  s.parity = CaptureCombo(cbbParity);
  s.flowControl = CaptureCombo(cmbFlowControl);
  s.stopBits = CaptureCombo(cbbStopBits);
  s.flags = CaptureFlags(this);
  return s;
}

// The read/write ticks in s.flags are not put back, so a read or a change of model leaves the
// user's ticks alone.
void SerialPageWidget::ApplyState(const config::SerialPageState& s) {
  ApplyCombo(cbbBaudRate, s.baudRate);
  ApplyCombo(cbbDataBits, s.dataBits);
  ApplyCombo(cbbParity, s.parity);
  ApplyCombo(cmbFlowControl, s.flowControl);
  ApplyCombo(cbbStopBits, s.stopBits);
}

config::SerialPageEnv SerialPageWidget::CaptureEnv() const {
  config::SerialPageEnv env = config::SerialModelEnv(ProgramLists(), ProgramPageEnv());
  // The labels are taken as shown now, so names handed to the page functions are in the current
  // language.
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

// The present choices go into the list change along with the environment, so it works on what the
// user sees.
void SerialPageWidget::ApplyModel() {
  config::SerialPageState s = CaptureState();
  config::ApplySerialModelLists(s, CaptureEnv());
  ApplyState(s);
}

void SerialPageWidget::ApplyLanguageTexts() {
  // Labels missing from the table, such as lblBaudRate, take the text of their own name.
  ApplyPageCaptions(this, {{"lblFlowControl", "FormCOM_lblFlowControl"}, {"Label16", "lblStopBits"},
                           {"Button30", "btnReadCurrenetPage"}, {"Button31", "btnSetCurrenetPage"}});
}

void SerialPageWidget::RegisterWithFlows() {
  QPointer<SerialPageWidget> self(this);
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadRs232Page, &config::WriteRs232Page);
  config::RegisterPage(config::Page::Serial, std::move(h));
}

}  // namespace config::ui
