/*
 * Reads and writes the Bluetooth module's settings through the device object, driven by the row
 * table in BtRows. Each operation opens the port, sends its text commands, closes the port and
 * only then shows a box or reports a failure, so the port is not held while the user reads. A mask
 * is checked before the port is opened. Writes end with a printer reset, sent on the same open
 * port for the mask alone and the parameter reset, but on a separately opened current port after
 * WriteBtFunctions.
 */
#include "service/BluetoothModule.h"

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace service {

namespace {

// The wait after a module command, before the follow-up command or the closing of the port.
constexpr int kModuleCommandPauseMs = 100;
constexpr int kMaskLength = 4;

core::Notice Info(const QString& key) { return core::Notice::Info(QStringLiteral("_MSG_Title_Message"), key); }

core::Notice BluetoothWriteError() { return core::Notice::Error(QStringLiteral("_Err_WriteData")); }


core::Notice SavedAndRestart() {
  return Info(QStringLiteral("msgSSC")).ThenLiteral(QStringLiteral("\r\n")).Then(QStringLiteral("msgSRP"));
}

core::Notice MaskInvalid(const ServiceEnv& env) { return env.SharedTextInfo({"Lang_bt_svcmask_IsNotValid"}); }

// Why the typed mask cannot go out as it stands, as its box; nothing when it
// can. A character outside the code page would reach the module as '?', and a
// double quote or line break cannot ride the command line at all.
std::optional<core::Notice> MaskRefusal(const ServiceEnv& env, const QString& mask) {
  // Length comes first, so an empty or missing mask gets this box too.
  if (!BtSvcmaskValid(mask)) return MaskInvalid(env);
  const QString sent = mask.trimmed();
  // Must come before the conversion below: once converted, a lost character looks just like a
  // typed "?" and would pass the next test.
  if (!platform::AnsiCanHold(sent)) return core::Notice::Error(QStringLiteral("Lang_Err_TextNotInCodePage"));
  if (!printer::IsSafeCommandValue(platform::ToAnsi(sent)))
    return core::Notice::Error(QStringLiteral("Lang_Err_TextNotSendable"));
  return std::nullopt;
}

// The row's value, upper-cased for the mask and the version as the device's
// getters give them; a reply with no byte and no text is none. A failed line
// is its status.
printer::Reply<std::optional<QString>> ReadRow(printer::PrinterDevice& device, const BtRowInfo& info) {
  const printer::Reply<QString> reply = device.AskVal(*info.name);
  if (reply.status.LineFailed()) return {.status = reply.status};
  // Both conditions are needed: a reply that brought bytes but an empty text is still an answer
  // and is returned as an empty value.
  if (reply.received <= 0 && reply.value.isEmpty()) return {};
  const bool upper = info.row == BtRow::Svcmask || info.row == BtRow::Version;
  // A status other than a failed line is dropped here, and the value counts as given.
  return {.value = upper ? reply.value.toUpper() : reply.value, .status = {}};
}

// SetVal answers whether the line went out (the device's setters do not).
bool WriteRow(printer::PrinterDevice& device, const BtRowInfo& info, const QString& value) {
  // Trimmed just as in the check, so what was measured is what goes out. The switch values are
  // sent unchanged.
  const QString sent = info.row == BtRow::Svcmask ? value.trimmed() : value;
  return device.SetVal(*info.name, platform::ToAnsi(sent)) == 0;
}

// The `do` line on the device's port, opened and closed here.
// The reset on the current port, held for it.
bool RestartPrinter() {
  // A named local keeps the connection alive until SendDoCmd has returned.
  const printer::Connection port = printer::ConnectCurrentPort();
  return port.IsOpen() && printer::SendDoCmd(printer::CmdName_reset_printer) == 0;
}

// Sends word and then, if given, after on one open port. When the port does not open it returns
// without a box of its own. If word goes out but after does not, the user still sees the write
// error, although the module has already been sent its command.
void ModuleCommand(const ServiceEnv& env, printer::PrinterDevice& device, const QByteArray& word,
                   const QByteArray& after, const char* doneKey) {
  if (!device.OpenIfClosed(true)) return;
  bool sent = device.DoCmd(word, false);
  platform::Clock().Sleep(kModuleCommandPauseMs);
  if (sent && !after.isEmpty()) sent = device.DoCmd(after, false);
  device.CloseIfOpen(true);
  if (!sent) {
    env.Tell(BluetoothWriteError());
    return;
  }
  env.Tell(env.SharedTextInfo({doneKey}));
}

}  // namespace

const std::array<BtRowInfo, 5>& BtRows() {
  using F = catalog::InterfaceFacts;
  // Positions matter: the mask functions take the mask row as BtRows()[3], so a row added or moved
  // before it means changing those places too.
  static const std::array<BtRowInfo, 5> rows{{
      {BtRow::SimplePairing, &F::btModulePairing, &printer::CmdName_bt_simple_pairing, "lblbt_simple_pairing",
       "cmbbt_simple_pairing"},
      {BtRow::MultiConn, &F::btModuleMultiConn, &printer::CmdName_bt_multiconn, "lblbt_multiconn", "cmbbt_multiconn"},
      {BtRow::RandomAddr, &F::btModuleRandomAddr, &printer::CmdName_bt_randomaddr, "lblbt_randomaddr",
       "cmbbt_randomaddr"},
      {BtRow::Svcmask, &F::btModuleSvcmask, &printer::CmdName_bt_svcmask, "lblbt_svcmask", "edtbt_svcmask"},
      {BtRow::Version, &F::btModuleVersion, &printer::CmdName_bt_get_version, "lblBt_get_version",
       "edtBt_get_version"},
  }};
  return rows;
}

bool BtRowShown(const BtRowInfo& info, const catalog::ModelProfile& model) { return model.Interfaces().*info.shown; }

std::optional<BtReading> ReadBtFunctions(const catalog::ModelProfile& model, printer::PrinterDevice& device) {
  if (!device.OpenIfClosed(true)) return std::nullopt;
  BtReading reading;
  printer::Status lost;
  for (const BtRowInfo& info : BtRows()) {
    // A row the model lacks is passed over and does not end the reading.
    if (!BtRowShown(info, model)) continue;
    const printer::Reply<std::optional<QString>> value = ReadRow(device, info);
    lost = value.status;
    // The first row without a value ends the loop, so lost keeps that row's status. If pairing
    // answers and the next shown row gives nothing, the values hold pairing alone, the later rows
    // are not asked, and the line does not count as failed.
    if (!value.Ok() || !value.value) break;
    reading.values.insert(info.row, *value.value);
  }
  device.CloseIfOpen(true);
  reading.lineFailed = !lost.Ok();
  if (reading.lineFailed) printer::ReportFailedQuestion(printer::CurrentSession(), lost);
  return reading;
}

// Counts QString units after trimming the ends: " AB12 " passes with 4, and an inner space counts,
// so "AB 1" passes as well.
bool BtSvcmaskValid(const QString& mask) { return mask.trimmed().size() == kMaskLength; }

BtWrite WriteBtFunctions(const ServiceEnv& env, printer::PrinterDevice& device,
                         const QMap<BtRow, QString>& values) {
  const BtRowInfo& maskRow = BtRows()[3];
  if (BtRowShown(maskRow, *env.model)) {
    // QMap::value gives an empty text for an absent key, so a caller that leaves out a shown mask
    // is refused here before anything is sent.
    if (const auto refusal = MaskRefusal(env, values.value(BtRow::Svcmask))) {
      env.Tell(*refusal);
      return BtWrite::MaskInvalid;
    }
  }
  if (!device.OpenIfClosed(true)) return BtWrite::NotOpened;
  bool written = true;
  for (const BtRowInfo& info : BtRows()) {
    // The version can only be read, so it is skipped even if the caller passes back the whole set
    // of values.
    if (info.row == BtRow::Version || !BtRowShown(info, *env.model)) continue;
    const QString value = values.value(info.row);
    // A blank value is skipped, not sent, and counts as no failure, so the printer keeps its
    // setting for that row. After a failed row the rest are not tried, while the earlier ones have
    // already gone out.
    if (!value.trimmed().isEmpty() && !WriteRow(device, info, value)) written = false;
    if (!written) break;
  }
  device.CloseIfOpen(true);
  // The device's port is closed first because RestartPrinter opens the current port for itself. A
  // failed restart gives WriteFailed even though every value went out.
  const bool restarted = written && RestartPrinter();
  if (!restarted) {
    env.Tell(BluetoothWriteError());
    return BtWrite::WriteFailed;
  }
  env.Tell(SavedAndRestart());
  return BtWrite::Written;
}

void EnterBtUpdateMode(const ServiceEnv& env, printer::PrinterDevice& device) {
  ModuleCommand(env, device, printer::CmdName_bt_enter_ota, {}, "Lang_EnterOTAUpdate");
}

void ResetBtParameters(const ServiceEnv& env, printer::PrinterDevice& device) {
  // The printer reset follows the parameter reset on the same port, after the pause.
  ModuleCommand(env, device, printer::CmdName_bt_para_reset, printer::CmdName_reset_printer, "Lang_bt_ParaReseted");
}

// The port is opened and closed here, whatever the printer gives.
std::optional<QString> ReadBtSvcmask(printer::PrinterDevice& device) {
  if (!device.OpenIfClosed(true)) return std::nullopt;
  const printer::Reply<std::optional<QString>> mask = ReadRow(device, BtRows()[3]);
  device.CloseIfOpen(true);
  if (!mask.Ok()) {
    printer::ReportFailedQuestion(printer::CurrentSession(), mask.status);
    return std::nullopt;
  }
  // Turns "no mask given" into an empty text, so that nullopt is left to mean a port or line
  // failure.
  return mask.value.value_or(QString());
}

bool WriteBtSvcmask(const ServiceEnv& env, printer::PrinterDevice& device, const QString& mask) {
  if (const auto refusal = MaskRefusal(env, mask)) {
    env.Tell(*refusal);
    return false;
  }
  if (!device.OpenIfClosed(true)) return false;
  // The reset is sent only if the mask went out, and a failed reset also counts as not written.
  const bool written = WriteRow(device, BtRows()[3], mask) && device.DoCmd(printer::CmdName_reset_printer, false);
  device.CloseIfOpen(true);
  if (!written) {
    env.Tell(BluetoothWriteError());
    return false;
  }
  env.Tell(env.SharedTextInfo({"Lang_Word_Set", "Lang_Word_Success", "Lang_Word_Exclamation"}));
  return true;
}

}  // namespace service
