#include "config_pages/ParamAccess.h"

#include "config_pages/ConfigLists.h"
#include "config_pages/LangTexts.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/mdlFunction.h"
#include "platform/GuiThread.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"

namespace {

constexpr int kDrainBytes = 256;
constexpr int kDrainTries = 2;
constexpr int kDrainIntervalMs = 100;
const QString kFallbackDpi = QStringLiteral("203");

}  // namespace

QString NotWholeNumberText(const QString& text) {
  QString message = config::LangText(QStringLiteral("Lang_Err_NotWholeNumber"));
  if (message.isEmpty()) message = QStringLiteral("'%s' is not a valid whole number.");
  return FormatPercent(message, {text});
}

int ProtocolFromVersionText(const QString& version) {
  if (version.contains(QLatin1String("V20"))) return 1;
  if (version.contains(QLatin1String("V10"))) return 2;
  return 1;
}

int DetectParamProtocol() {
  int result = 2;
  if (config::ModelIn("PrinterVersionModels")) {
    int count = 0;
    QString reply;
    GetVal(CmdName_printer_version, count, reply);
    if (reply.isEmpty()) return 1;
    result = ProtocolFromVersionText(reply);
  } else if (config::ModelIn("BinaryProtocolModels")) {
    result = 1;
  }
  ParamProtocolMode = result;
  return result;
}

QString ReadPrinterDpi() {
  if (ParamProtocolMode == 1 && config::ModelIn("KeyResolutionModels")) {
    bool ok = false;
    std::uint16_t value = 0;
    NumKeyGetWord2(2, ok, false, static_cast<std::uint8_t>(ParamZone), KeyNo_dpi, value);
    return ok ? QString::number(static_cast<std::int16_t>(value)) : kFallbackDpi;
  }
  int count = 0;
  QString reply;
  if (config::ModelIn("ShortPollResolutionModels")) GetVal2(CmdName_dpi, count, reply);
  else GetVal(CmdName_dpi, count, reply);
  return reply.isEmpty() ? kFallbackDpi : reply;
}

bool GetDPI(QString* error) {
  const QString text = ReadPrinterDpi();
  bool ok = false;
  platform::RunOnGuiThread([&] {
    ok = core::Context().Get<config::KnownResolution>().ApplyDpiText(text);
    if (ok && config::Hooks().showDpi) config::Hooks().showDpi(text);
  });
  if (!ok && error != nullptr) *error = NotWholeNumberText(text);
  return ok;
}

bool PrepareParamAccess(QString* error) {
  DrainPortInput();
  DetectParamProtocol();
  return GetDPI(error);
}

void ReadPrinterFwVersion(bool openPort, bool& ok, bool showMsg, QString& version) {
  version.clear();
  ok = false;
  struct Opened {
    bool open = false;
    ~Opened() {
      if (open) CloseCurrentPort();
    }
  } opened;
  if (openPort) {
    QString errText;
    if (!OpenCurrentPortText(errText, showMsg)) return;
    opened.open = true;
  }
  DrainPortInput();
  QByteArray key = CmdName_version;
  if (!config::ModelIn("KeyProtocolModelsA") && config::ModelIn("PrinterVersionModels")) key = CmdName_printer_version;
  int count = 0;
  QString reply;
  GetVal(key, count, reply);
  if (reply.isEmpty() && count == 0) return;
  version = reply;
  ok = true;
}

void DrainPrinterReadBuffer() {
  QByteArray buffer(kDrainBytes, '\0');
  std::int32_t read = 0;
  LastErrorCode = PrtLibReadDataTimed(buffer.data(), kDrainBytes, read, kDrainTries, kDrainIntervalMs);
}

ScopedCurrentPort::ScopedCurrentPort(Closing closing) : closing_(closing), open_(OpenCurrentPort()) {}

ScopedCurrentPort::~ScopedCurrentPort() { Close(); }

void ScopedCurrentPort::Close() {
  if (!open_) return;
  open_ = false;
  if (closing_ == Closing::EthPause) CloseCurrentPortEth();
  else CloseCurrentPort();
}
