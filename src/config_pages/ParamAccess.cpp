/*
 * Prepares the open port for parameter access: it drains old input, settles the protocol mode and
 * asks for the resolution. The order matters, because the mode stored in the current session
 * decides whether the resolution is asked by binary key or by text. A failed line is kept apart
 * from an unusable answer: the first leaves the known resolution alone, the second falls back to a
 * default text. The resolution is stored and shown on the GUI thread, whichever thread asked.
 */
#include "config_pages/ParamAccess.h"

#include <QtEndian>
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
  // The result holds a pointer to the resolution and a reference to the hooks, so both have to
  // outlive it.
  ParamAccessEnv env;
  env.profile = selected.Profile();
  env.zone = static_cast<std::uint8_t>(paramZone);
  env.resolution = &resolution;
  env.showDpi = [&hooks](const QString& dpiText) {
    // Tested at call time, so a hook set after this environment was built is still used.
    if (hooks.showDpi) hooks.showDpi(dpiText);
  };
  return env;
}

int ProtocolFromVersionText(const QString& version) {
  // V20 is tested first, so a text holding both markers gives 1.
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
    // Returns before SetProtocolMode, so an empty answer leaves the session's mode untouched
    // although the caller gets 1.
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
  // Matters for the empty answer, where detection returned 1 without storing it; on the other
  // paths it stores the same mode again.
  if (mode) printer::CurrentSession().SetProtocolMode(*mode);
  return mode;
}

printer::Reply<QString> AskPrinterDpi(const catalog::ModelProfile& model, std::uint8_t zone) {
  printer::Session& session = printer::CurrentSession();
  printer::Reply<QString> dpi;
  if (session.ProtocolMode() == 1 && model.Protocol().resolutionByKey) {
    const printer::Reply<QByteArray> reply = printer::GetKey(session, zone, printer::KeyNo_dpi, 2);
    dpi.status = reply.status;
    // The two bytes are a signed number, low byte first: 0x2C 0x01 is 0x012C, so the text is
    // "300".
    dpi.value = reply.Ok() ? QString::number(qFromLittleEndian<std::int16_t>(reply.value.constData())) : kFallbackDpi;
    return dpi;
  }
  const printer::Reply<QString> reply =
      printer::AskValue(session, printer::CmdName_dpi, {.slowPollsFromTwelfth = !model.Protocol().resolutionShortPoll});
  dpi.status = reply.status;
  // A reply that is no whole number gives no resolution either.
  bool whole = false;
  // Only the flag is of use here; the number is dropped. An empty reply fails the conversion as
  // well and so ends in the fallback.
  reply.value.trimmed().toInt(&whole);
  dpi.value = whole ? reply.value : kFallbackDpi;
  return dpi;
}

namespace {

// Keeps Text as the resolution and shows it; false with the conversion error
// when it is no whole number.
bool TakeDpi(const ParamAccessEnv& env, const QString& text, QString* error, QString* dpiText) {
  bool ok = false;
  // The lambda writes ok by reference and the next lines read it, so the call has to be finished
  // when RunOnGuiThread returns.
  platform::RunOnGuiThread([&] {
    // With no resolution to keep it in, the text is still checked, so the result means the same in
    // both cases.
    ok = env.resolution != nullptr ? env.resolution->ApplyDpiText(text) : config::ResolutionFromText(text).has_value();
    if (ok && env.showDpi) env.showDpi(text);
  });
  if (!ok && error != nullptr) *error = NotWholeNumberText(text);
  if (ok && dpiText != nullptr) *dpiText = text;
  return ok;
}

}  // namespace

DpiRead GetDPI(const ParamAccessEnv& env, QString* error, QString* dpiText) {
  const printer::Reply<QString> dpi = AskPrinterDpi(*env.profile, env.zone);
  // A line that failed under the question gave no resolution: the one known stays.
  if (dpi.status.LineFailed()) return {false, dpi.status};
  return {TakeDpi(env, dpi.value, error, dpiText), {}};
}

AccessPrepared PrepareParamAccess(const ParamAccessEnv& env, QString* error) {
  // Bytes left from an earlier exchange would otherwise be read as the answer to the protocol
  // question.
  printer::DrainPortInput();
  // Has to come before the resolution query, which reads the mode stored here. A failure was
  // already reported inside, so none is reported again.
  if (!DetectParamProtocol(*env.profile)) return AccessPrepared::NotAsked;
  const printer::Reply<QString> dpi = AskPrinterDpi(*env.profile, env.zone);
  if (printer::ReportIfLineFailed(printer::CurrentSession(), dpi.status)) return AccessPrepared::NotAsked;
  return TakeDpi(env, dpi.value, error, nullptr) ? AccessPrepared::Ready : AccessPrepared::ResolutionNotWhole;
}

void ReadPrinterFwVersion(const catalog::ModelProfile& model, bool openPort, bool& ok, bool showMsg,
                          QString& version) {
  // Both outputs are reset first, so each early return leaves an empty version and false.
  version.clear();
  ok = false;
  std::optional<printer::Connection> port;
  // The optional keeps the connection until the function returns. Without openPort nothing is
  // opened here, and the caller has to hold the port.
  if (openPort && !port.emplace(printer::ConnectCurrentPort({.report = showMsg})).IsOpen()) return;
  printer::DrainPortInput();
  QByteArray key = printer::CmdName_version;
  if (!model.Protocol().keyGroupA && model.Protocol().versionDecidesProtocol) key = printer::CmdName_printer_version;
  int count = 0;
  QString reply;
  printer::GetVal(key, count, reply);
  // Both signs of silence are needed: an empty text with a nonzero count still succeeds, with an
  // empty version.
  if (reply.isEmpty() && count == 0) return;
  version = reply;
  ok = true;
}

void DrainPrinterReadBuffer() {
  QByteArray buffer(kDrainBytes, '\0');
  std::int32_t read = 0;
  // What arrives is dropped with the local buffer; just the status is kept, as the session's last
  // one.
  printer::CurrentSession().SetLastStatus(
      printer::PrtLibReadDataTimed(buffer.data(), kDrainBytes, read, kDrainTries, kDrainIntervalMs));
}
