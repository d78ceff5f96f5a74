#include "config_pages/FrameIo.h"

#include "config_pages/LangTexts.h"
#include "core/CurrentLanguage.h"
#include "core/MessageBoxes.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"

namespace config {
DevicePort::DevicePort(printer::PrinterDevice& device) : device_(device), open_(device.OpenIfClosed(true)) {}

DevicePort::~DevicePort() {
  if (open_) device_.CloseIfOpen(true);
}

QString AskedValue(const QByteArray& key) {
  int count = 0;
  QString reply;
  printer::GetVal(key, count, reply);
  return reply;
}

void ShowSetOutcome(bool taken, const core::CurrentLanguage& language) {
  if (taken)
    core::InfoBox(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_Success")) +
                  LangText(QStringLiteral("Lang_Word_Exclamation")));
  else
    core::ErrorBox(language.errWriteData);
}

}  // namespace config
