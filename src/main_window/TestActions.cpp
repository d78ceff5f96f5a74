/*
 * Turns a click on a test panel button into a plan and carries it out on the current port.
 * PlanTestAction looks the button up in two tables, then in a chain of special cases, and returns
 * plain data without touching the printer. RunTestAction takes the steps in order and ends at the
 * first that fails, whereas SendLabelFolder goes on past a failed file. Plans read the protocol
 * mode from their context and not from the session, so SettleProtocolForClick has to run before
 * that context is filled.
 */
#include "main_window/TestActions.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cstdint>
#include <limits>

#include "config_pages/ParamAccess.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace mainwindow {

namespace {

using Kind = ActionStep::Kind;
namespace cmd = printer;

constexpr int kSelByte = 1;
constexpr int kAfterResetMs = 10;
constexpr int kAfterSaveMs = 1000;

ActionStep Step(Kind kind, const QByteArray& name = {}, const QByteArray& value = {}, std::uint16_t key = 0,
                int number = 0) {
  ActionStep step;
  step.kind = kind;
  step.name = name;
  step.value = value;
  step.key = key;
  step.number = number;
  return step;
}
ActionStep Do(const QByteArray& name) { return Step(Kind::Do, name); }
ActionStep SetLower(const QByteArray& name, const char* value) { return Step(Kind::SetValLower, name, value); }
ActionStep Pause(int ms) { return Step(Kind::Pause, {}, {}, 0, ms); }

// A button that sends one do line: its word in the binary key protocol and in the others.
struct DoRow {
  const char* button;
  // Both words are references to the command names themselves, so a row must not be given a
  // temporary.
  const QByteArray& binary;
  const QByteArray& text;
};

// A button that opens a service dialog, and how the port stands meanwhile.
struct DialogRow {
  const char* button;
  const char* dialog;
  DialogPort port;
};

// The result points into a static table and stays valid; null means the button has no row. For
// example, btnCalibrateSensor finds the row that sends locat_learn in mode 1 and calibrate_sensor
// in the other modes.
const DoRow* FindDoRow(const QString& button) {
  static const std::array<DoRow, 11> rows{{
      {"btnCalibrateSensor", cmd::CmdName_locat_learn, cmd::CmdName_calibrate_sensor},
      {"btnPrintLast", cmd::CmdName_print_last_label, cmd::CmdName_print_last_label},
      {"btnPrintTestPage", cmd::CmdName_graph_sensor, cmd::CmdName_graph_sensor},
      {"btnConfigPage", cmd::CmdName_configguration_page, cmd::CmdName_configguration_page},
      {"btnPrintModel", cmd::CmdName_tph_test_page, cmd::CmdName_tph_test_page},
      {"Button13", cmd::CmdName_black_block, cmd::CmdName_black_block},
      {"Button6", cmd::CmdName_cutter_test, cmd::CmdName_cutter_test},
      {"Button8", cmd::CmdName_buzzer_test, cmd::CmdName_buzzer_test},
      {"BtnHavePaperAutoLearn", cmd::CmdName_locat_learn, cmd::CmdName_rec_paper_learn},
      {"Button10", cmd::CmdName_printer_action_tray, cmd::CmdName_printer_action_tray},
      {"btnResetPrinter", cmd::CmdName_reset_printer, cmd::CmdName_reset_printer},
  }};
  for (const DoRow& row : rows)
    if (button == QLatin1String(row.button)) return &row;
  return nullptr;
}

const DialogRow* FindDialogRow(const QString& button) {
  static constexpr std::array<DialogRow, 15> rows{{
      {"btnBaddots", "TfrmBaddots", DialogPort::NotOpened},
      {"btnDownloadRfid", "TForm33", DialogPort::NotOpened},
      {"btnArmMode", "TForm1", DialogPort::NotOpened},
      {"btnMesTest", "TfrmMesMain", DialogPort::NotOpened},
      {"btnDispConfiguration", "TForm26", DialogPort::NotOpened},
      {"Button3", "Tfrm_RTC", DialogPort::NotOpened},
      {"Button21", "TForm24", DialogPort::NotOpened},
      {"btnLightprint", "TForm23", DialogPort::NotOpened},
      {"btnPressureCalibration", "TlblPressureX", DialogPort::KeptOpen},
      {"btnDisplayLang", "TfrmDisplayLang", DialogPort::ClosedFirst},
      {"Button19", "TForm12", DialogPort::ClosedFirst},
      {"btnFenza", "TForm34", DialogPort::ClosedFirst},
      {"Button20", "TForm22", DialogPort::ClosedFirst},
      {"Button50", "TForm17", DialogPort::ClosedFirst},
      {"btnPrintTestWaveData", "TFormPrintTestWaveData", DialogPort::NotOpened},
  }};
  for (const DialogRow& row : rows)
    if (button == QLatin1String(row.button)) return &row;
  return nullptr;
}

QList<ActionStep> FactoryDefault(const TestActionContext& c) {
  // This family is decided before the protocol mode is looked at. Confirm has to be the first
  // step: the runner sends as it goes, so a later question could no longer hold the command back.
  if (c.model->Protocol().quorraFamily) return {Step(Kind::Confirm), Do(cmd::CmdName_factory_default)};
  const bool keyMode = c.protocolMode == 1;
  QList<ActionStep> steps;
  // In mode 1 with the factory zone, unlock_para takes the place of factory_default. A model
  // without a tray then gets unlock_para, clr_param_zone, the zone byte, reset_printer and a 10 ms
  // pause; in mode 2 the same model gets factory_default alone.
  if (keyMode && c.run.FactoryZone()) steps << Do(cmd::CmdName_unlock_para);
  else steps << Do(cmd::CmdName_factory_default);
  if (keyMode && !c.model->Protocol().trayModel) {
    // The zone byte goes out raw, with no command name of its own, so it has to stay directly
    // behind clr_param_zone.
    steps << Do(cmd::CmdName_clr_param_zone) << Step(Kind::ZoneByte);
    if (c.run.FactoryZone()) steps << Do(cmd::CmdName_reset_printer) << Pause(kAfterResetMs);
  }
  return steps;
}

QList<ActionStep> NoPaperAutoLearn(const TestActionContext& c) {
  if (c.protocolMode != 1) return {Do(cmd::CmdName_rec_nopaper_learn)};
  if (!c.model->Protocol().versionDecidesProtocol)
    return {SetLower(cmd::CmdName_media_sensor, "continuous"), Do(cmd::CmdName_locat_learn)};
  QList<ActionStep> steps;
  if (c.run.FactoryZone()) {
    // The sensor key is set to 0 and saved before the learning starts, and the pause holds the
    // next command back for 1000 ms after the save.
    steps << Do(cmd::CmdName_unlock_para) << Step(Kind::KeyByte, {}, {}, cmd::KeyNo_media_sensor, 0)
          << Do(cmd::CmdName_save_param_zone) << Pause(kAfterSaveMs);
  }
  return steps << Do(cmd::CmdName_rec_paper_learn);
}

// The ^LH filter buttons: the setting, save and restart; the box tells the outcome.
TestAction LhFilter(const QByteArray& setting) {
  // The restart is an OpenDo, so it can open the port itself. It must stay behind the setting and
  // the save: the runner ends at a failed step, so the printer is not restarted without them.
  TestAction action;
  action.steps = {Step(Kind::SetVal, setting, "^LH"), Do(cmd::CmdName_save_param_zone),
                  Step(Kind::OpenDo, cmd::CmdName_reset_printer), Pause(kAfterResetMs)};
  action.reportsOutcome = true;
  return action;
}

// True means the step went through. The send calls answer 0 for success, hence the comparisons;
// the key step reports through its ok flag instead, which starts as false.
bool RunStep(const ActionStep& step, const TestAction& action) {
  const std::uint8_t zone = action.zone;
  switch (step.kind) {
    case Kind::Do: return printer::SendDoCmd(step.name) == 0;
    // An action whose box tells whether the printer took its commands says a
    // port gone under them there; the open adds no box of its own.
    case Kind::OpenDo:
      return (action.reportsOutcome ? printer::OpenSendDoCmdUnreported(step.name)
                                    : printer::OpenSendDoCmd(step.name)) == 0;
    case Kind::SetVal: return printer::SendSetVal(step.name, step.value) == 0;
    case Kind::SetValLower: return printer::SendSetValLower(step.name, step.value) == 0;
    case Kind::KeyByte: {
      bool ok = false;
      // The number is cut to one byte: 0 to 255 pass unchanged, 256 would arrive as 0.
      printer::NumKeySetByte(kSelByte, ok, false, zone, step.key, static_cast<std::uint8_t>(step.number));
      return ok;
    }
    case Kind::ZoneByte: return printer::PrtLibWriteData(&zone, 1) == 0;
    case Kind::Pause: platform::Clock().Sleep(step.number); return true;
    // RunTestAction has asked before it calls this, so nothing is left to send.
    case Kind::Confirm: return true;
  }
  return true;
}

}  // namespace

TestAction PlanTestAction(const QString& button, const TestActionContext& context) {
  const bool keyMode = context.protocolMode == 1;
  TestAction action;
  // The two tables come first, so a button listed there never reaches the branches below; a new
  // special case for such a button needs its row removed or, as with btnResetPrinter, an addition
  // in this branch.
  if (const DoRow* row = FindDoRow(button)) {
    action.steps << Do(keyMode ? row->binary : row->text);
    if (button == QLatin1String("btnResetPrinter")) action.steps << Pause(kAfterResetMs);
  } else if (const DialogRow* dialog = FindDialogRow(button)) {
    action.dialog = QLatin1String(dialog->dialog);
    action.dialogPort = dialog->port;
  } else if (button == QLatin1String("btnFactoryDefault")) {
    action.steps = FactoryDefault(context);
  } else if (button == QLatin1String("BtnNoPaperAutoLearn")) {
    action.steps = NoPaperAutoLearn(context);
  } else if (button == QLatin1String("Button15")) {
    action.steps = keyMode ? QList{SetLower(cmd::CmdName_media_sensor, "gap"), Do(cmd::CmdName_locat_learn)}
                           : QList{Do(cmd::CmdName_label_learn)};
  } else if (button == QLatin1String("Button16")) {
    action.steps = keyMode ? QList{SetLower(cmd::CmdName_media_sensor, "black_mark"), Do(cmd::CmdName_locat_learn)}
                           : QList{Do(cmd::CmdName_blackmark_learn)};
  } else if (button == QLatin1String("Button12")) {
    // The same button is a command in mode 1 and a dialog in the other modes. That dialog gets no
    // steps, but KeptOpen makes the runner open the port before it.
    if (keyMode) {
      action.steps << Do(cmd::CmdName_locat_learn);
    } else {
      action.dialog = QStringLiteral("TForm3");
      action.dialogPort = DialogPort::KeptOpen;
    }
  } else if (button == QLatin1String("btnSetLhFilter")) {
    action = LhFilter(cmd::CmdName_zpl_cmd_filter);
  } else if (button == QLatin1String("btnSetLhReset")) {
    action = LhFilter(cmd::CmdName_zpl_cmd_reset);
  } else if (button == QLatin1String("btnLabelTest1")) {
    action.labelFolder = QStringLiteral("L100mm x 80mm");
  } else if (button == QLatin1String("btnLabelTest2")) {
    action.labelFolder = QStringLiteral("L105mm x 100mm");
  }
  // Set last because the LhFilter branches replace the whole action; a zone set earlier would fall
  // back to the default 1.
  action.zone = context.run.zone;
  return action;
}

bool SettleProtocolForClick(const catalog::ModelProfile& model) {
  printer::Session& session = printer::CurrentSession();
  // A model with both flags set takes mode 1 here and is not asked.
  if (model.Protocol().binaryProtocol) {
    session.SetProtocolMode(1);
  } else if (model.Protocol().versionDecidesProtocol) {
    const printer::Connection port = printer::ConnectCurrentPort();
    // The question is put only when the port is open, and the local connection lives until the
    // answer is in.
    return port.IsOpen() && TakeParamProtocol(model).has_value();
  } else {
    session.SetProtocolMode(2);
  }
  return true;
}

bool GoesOnUnsettled(const TestAction& action) {
  // The dialog name has to be tested too: NotOpened is also the default of a plan that only sends
  // commands, and such a plan does need the port.
  return !action.dialog.isEmpty() && action.dialogPort == DialogPort::NotOpened;
}

ActionResult RunTestAction(const TestAction& action, const TestActionUi& ui) {
  // Label folders leave before the port is opened here, because SendLabelFolder opens its own
  // connection.
  if (!action.labelFolder.isEmpty()) return SendLabelFolder(platform::paths::ProgramDir() + action.labelFolder);
  const auto openDialog = [&ui, &action] {
    if (ui.openDialog) ui.openDialog(action.dialog);
  };
  // Returns before the connect, so these dialogs open even with no printer attached; steps in such
  // a plan would not be run.
  if (!action.dialog.isEmpty() && action.dialogPort == DialogPort::NotOpened) {
    openDialog();
    return ActionResult::Done;
  }
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return ActionResult::PortNotOpened;
  for (const ActionStep& step : action.steps) {
    // A window that supplies no confirm callback counts as a refusal, so a plan that asks cannot
    // run unasked.
    if (step.kind == Kind::Confirm && !(ui.confirm && ui.confirm())) return ActionResult::Stopped;
    // A step the line did not take ends the action: the next ones would go to
    // a line that failed, or (a restart that opens the port itself) reach the
    // printer on a new connection after a setting it never got.
    if (!RunStep(step, action)) return ActionResult::Failed;
  }
  if (!action.dialog.isEmpty()) {
    // Without this call the port would stay open until the function returns, which is after the
    // dialog callback.
    if (action.dialogPort == DialogPort::ClosedFirst) port.Close();
    openDialog();
  }
  return ActionResult::Done;
}

ActionResult SendLabelFolder(const QString& folder) {
  printer::Connection port = printer::ConnectCurrentPort();
  // The port is tried before the folder is read, so a missing folder gives Done only when the port
  // opens.
  if (!port.IsOpen()) return ActionResult::PortNotOpened;
  bool sent = true;
  const QDir dir(folder);
  // Sorting by name fixes the order in which the files reach the printer. Hidden files are listed
  // too; leaving out QDir::Dirs is what skips the folders.
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    QFile file(entry.filePath());
    // One write counts its bytes in 32 bits: a larger file would go out as
    // the few bytes its wrapped length names. It is not read.
    if (entry.size() > std::numeric_limits<std::int32_t>::max() || !file.open(QIODevice::ReadOnly)) {
      sent = false;
      continue;
    }
    const QByteArray bytes = file.readAll();
    // An empty file is passed over without a write and does not count as a failure.
    if (bytes.isEmpty()) continue;
    // The write comes before && sent, so a failure does not stop the later files, yet it stays in
    // the result: with three files and the second failing, the third still goes out and the answer
    // is Failed.
    sent = printer::PrtLibWriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size())) == 0 && sent;
  }
  return sent ? ActionResult::Done : ActionResult::Failed;
}

}  // namespace mainwindow
