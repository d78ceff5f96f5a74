#include "config_pages/ParamAccess.h"

#include "core/Startup.h"
#include "core/mdlFunction.h"
#include "models/FTNClass.h"
#include "models/ModelCatalog.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PrinterNumKey_CMD_Key.h"
#include "printer_io/ReplyReaders.h"

std::atomic<int> ReadProgressCount{0};
QString PrinterDpiText = QStringLiteral("203");
int PrinterDpi = 203;
int DotsPerMm = 8;
int MaxImageWidthDots = 864;

namespace {

const QString kFallbackDpi = QStringLiteral("203");

bool CurrentModelIn(const char* listName) {
  return InCommaList(FtnCurPrinterName(), CatalogText(QLatin1String(listName)));
}

}  // namespace

int ProtocolFromVersionText(const QString& version) {
  if (version.contains(QLatin1String("V20"))) return 1;
  if (version.contains(QLatin1String("V10"))) return 2;
  return 1;
}

int DetectParamProtocol() {
  int mode = 2;
  if (CurrentModelIn("PrinterVersionModels")) {
    int count = 0;
    QString version;
    GetVal(CmdName_printer_version, count, version);
    if (version.isEmpty()) return 1;
    mode = ProtocolFromVersionText(version);
  } else if (CurrentModelIn("BinaryProtocolModels")) {
    mode = 1;
  }
  ParamProtocolMode = mode;
  return mode;
}

QString ReadPrinterDpi() {
  if (ParamProtocolMode == 1 && CurrentModelIn("KeyResolutionModels")) {
    bool ok = false;
    std::uint16_t value = 0;
    NumKeyGetWord2(2, ok, false, static_cast<std::uint8_t>(ParamZone), KeyNo_dpi, value);
    return ok ? QString::number(static_cast<std::int16_t>(value)) : kFallbackDpi;
  }
  int count = 0;
  QString text;
  if (CurrentModelIn("ShortPollResolutionModels")) GetVal2(CmdName_dpi, count, text);
  else GetVal(CmdName_dpi, count, text);
  return text.isEmpty() ? kFallbackDpi : text;
}

bool ApplyPrinterDpiText(const QString& dpiText) {
  bool ok = false;
  const int dpi = dpiText.toInt(&ok);
  if (!ok) return false;
  PrinterDpiText = dpiText;
  PrinterDpi = dpi;
  DotsPerMm = dpi == 300 ? 12 : 8;
  MaxImageWidthDots = dpi == 300 ? 1248 : 864;
  return true;
}
