/*
 * Holds two small button groups that talk to the printer: one sends an environment variable entry,
 * the other switches the printer to its test program. The first builds a new port link and
 * exchange for each accepted click and follows the exchange's signals to show the wait cursor. The
 * second does its work within one call, closing the connection before it reports the result.
 */
#include "downloads/ui/FirmwarePageButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "core/ui/NamedWidget.h"
#include "downloads/ui/ProgramTexts.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace downloads {

EnvVarGroup::EnvVarGroup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraEnvVar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  lblEnvVar = core::Named<QLabel>("lblEnvVar", this);
  cmbEnvVar = core::Named<QComboBox>("cmbEnvVar", this);
  // Editable, so currentText can be an entry the user typed that is not in the list.
  cmbEnvVar->setEditable(true);
  btnEnvVar = core::Named<QPushButton>("btnEnvVar", this);
  row->addWidget(lblEnvVar);
  row->addWidget(cmbEnvVar, 1);
  row->addWidget(btnEnvVar);
  connect(btnEnvVar, &QPushButton::clicked, this, &EnvVarGroup::btnEnvVarClick);
}

EnvVarGroup::~EnvVarGroup() = default;

void EnvVarGroup::btnEnvVarClick() {
  // A second click during an exchange is ignored; going on would destroy the running exchange.
  if (exchange_ && exchange_->Running()) return;
  auto* device = core::Context().Find<printer::PrinterDevice>();
  if (device == nullptr) return;
  // The old exchange goes before its port is replaced, because it was built on a reference to that
  // port.
  exchange_.reset();
  port_ = std::make_unique<DevicePortLink>(*device, true);
  exchange_ = std::make_unique<EnvVarDownload>(*port_, core::Environment().appFolder, ProgramDownloadEnv());
  // Connected before the exchange is started below, so a Started signal sent during that call is
  // not missed.
  connect(exchange_.get(), &EnvVarDownload::Started, this, [this] { SetBusy(true); });
  connect(exchange_.get(), &EnvVarDownload::Finished, this, [this] { SetBusy(false); });
  exchange_->btnEnvVarClick(cmbEnvVar->currentText());
}

void EnvVarGroup::SetBusy(bool busy) {
  // The cursor is set on the button as well as the window, so a cursor of the button's own cannot
  // hide the busy state.
  for (QWidget* widget : {window(), static_cast<QWidget*>(btnEnvVar)}) {
    if (busy)
      widget->setCursor(Qt::WaitCursor);
    else
      widget->unsetCursor();
  }
}

void EnvVarGroup::Release() {
  // Same order as in the click handler: the exchange uses the port and must go first.
  exchange_.reset();
  port_.reset();
}

SwitchToTestGroup::SwitchToTestGroup(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("grpSwtToTstPgm"));
  auto* row = new QHBoxLayout(this);
  btnSwtToTstPgm = core::Named<QPushButton>("btnSwtToTstPgm", this);
  row->addWidget(btnSwtToTstPgm);
  row->addStretch();
  btnSwtToTstPgm->setVisible(core::Switches().FactoryMode());
  connect(btnSwtToTstPgm, &QPushButton::clicked, this, &SwitchToTestGroup::btnSwtToTstPgmClick);
}

void SwitchToTestGroup::btnSwtToTstPgmClick() {
  // The printer restarts into its test program, so the connection is closed:
  // kept open, the next action would reuse it and meet a printer that has
  // dropped it (a network printer) or gone (USB). A port that would not open
  // has said why; any other status but success is a failed write.
  int result = 0;
  {
    // The inner block ends the connection's lifetime right after the command, before the status is
    // stored and a message shown.
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return;
    result = printer::SendDoCmd(printer::CmdName_switch_test);
  }
  // Stored for success and failure alike; 0 is success. A port that did not open returns earlier
  // and leaves the last status unchanged here.
  printer::CurrentSession().SetLastStatus(result);
  if (result != 0)
    platform::ShowError(core::LangCurrentText("_MSG_Title_Error"), core::LangCurrentText("_Err_WriteData"));
  else
    platform::ShowInfo(core::LangCurrentText("_MSG_Title_Message"), core::LangCurrentText("msgSRP"));
}

}  // namespace downloads
