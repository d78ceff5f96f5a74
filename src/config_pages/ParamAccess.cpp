#include "config_pages/ParamAccess.h"

#include <optional>

#include "catalog/SelectedModel.h"
#include "config_pages/LangTexts.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/PrinterResolution.h"
#include "core/TextEdits.h"
#include "platform/GuiThread.h"
#include "printer_io/Connection.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"

namespace {

constexpr int kDrainBytes = 256;
constexpr int kDrainTries = 2;
constexpr int kDrainIntervalMs = 100;
const QString kFallbackDpi = QStringLiteral("203");

}  // namespace

QString NotWholeNumberText(const QString& text) {
  QString message = config::LangText(QStringLiteral("Lang_Err_NotWholeNumber"));
  if (message.isEmpty()) message = QStringLiteral("'%s' is not a valid whole number.");
  return core::FormatPercent(message, {text});
}

ParamAccessEnv ParamAccessOf(const catalog::SelectedModel& selected, int paramZone,
                             config::KnownResolution& resolution, const config::ConfigHooks& hooks) {
  ParamAccessEnv env;
  env.profile = selected.Profile();
  env.zone = static_cast<std::uint8_t>(paramZone);
  env.resolution = &resolution;
  env.showDpi = [&hooks](const QString& dpiText) {
    if (hooks.showDpi) hooks.showDpi(dpiText);
  };
  return env;
}

int ProtocolFromVersionText(const QString& version) {
  if (version.contains(QLatin1String("V20"))) return 1;
  if (version.contains(QLatin1String("V10"))) return 2;
  return 1;
}

std::optional<int> DetectParamProtocol(const catalog::ModelProfile& model) {
  printer::Session& session = printer::CurrentSession();
  int result = 2;
  if (model.Protocol().versionDecidesProtocol) {
    const printer::Reply<QString> reply = printer::AskValue(session, printer::CmdName_printer_version);
    if (!reply.Ok()) {
      printer::ReportFailedQuestion(session, reply.status);
      return std::nullopt;
    }
    if (reply.value.isEmpty()) return 1;
    result = ProtocolFromVersionText(reply.value);
  } else if (model.Protocol().binaryProtocol) {
    result = 1;
  }
  session.SetProtocolMode(result);
  return result;
}

std::optional<int> TakeParamProtocol(const catalog::ModelProfile& model) {
  const std::optional<int> mode = DetectParamProtocol(model);
  if (mode) printer::CurrentSession().SetProtocolMode(*mode);
  return mode;
}

QString ReadPrinterDpi(const catalog::ModelProfile& model, std::uint8_t zone) {
  if (printer::CurrentSession().ProtocolMode() == 1 && model.Protocol().resolutionByKey) {
    bool ok = false;
    std::uint16_t value = 0;
    printer::NumKeyGetWord2(2, ok, false, zone, printer::KeyNo_dpi, value);
    return ok ? QString::number(static_cast<std::int16_t>(value)) : kFallbackDpi;
  }
  int count = 0;
  QString reply;
  if (model.Protocol().resolutionShortPoll) printer::GetVal2(printer::CmdName_dpi, count, reply);
  else printer::GetVal(printer::CmdName_dpi, count, reply);
  // A reply that is no whole number gives no resolution either.
  bool whole = false;
  reply.trimmed().toInt(&whole);
  return whole ? reply : kFallbackDpi;
}

bool GetDPI(const ParamAccessEnv& env, QString* error, QString* dpiText) {
  const QString text = ReadPrinterDpi(*env.profile, env.zone);
  bool ok = false;
  platform::RunOnGuiThread([&] {
    ok = env.resolution != nullptr ? env.resolution->ApplyDpiText(text) : config::ResolutionFromText(text).has_value();
    if (ok && env.showDpi) env.showDpi(text);
  });
  if (!ok && error != nullptr) *error = NotWholeNumberText(text);
  if (ok && dpiText != nullptr) *dpiText = text;
  return ok;
}

AccessPrepared PrepareParamAccess(const ParamAccessEnv& env, QString* error) {
  printer::DrainPortInput();
  if (!DetectParamProtocol(*env.profile)) return AccessPrepared::NotAsked;
  return GetDPI(env, error) ? AccessPrepared::Ready : AccessPrepared::ResolutionNotWhole;
}

void ReadPrinterFwVersion(const catalog::ModelProfile& model, bool openPort, bool& ok, bool showMsg,
                          QString& version) {
  version.clear();
  ok = false;
  std::optional<printer::Connection> port;
  if (openPort && !port.emplace(printer::ConnectCurrentPort({.report = showMsg})).IsOpen()) return;
  printer::DrainPortInput();
  QByteArray key = printer::CmdName_version;
  if (!model.Protocol().keyGroupA && model.Protocol().versionDecidesProtocol) key = printer::CmdName_printer_version;
  int count = 0;
  QString reply;
  printer::GetVal(key, count, reply);
  if (reply.isEmpty() && count == 0) return;
  version = reply;
  ok = true;
}

void DrainPrinterReadBuffer() {
  QByteArray buffer(kDrainBytes, '\0');
  std::int32_t read = 0;
  printer::CurrentSession().SetLastStatus(
      printer::PrtLibReadDataTimed(buffer.data(), kDrainBytes, read, kDrainTries, kDrainIntervalMs));
}
