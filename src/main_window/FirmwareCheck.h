#pragma once
// The firmware version check of the option dialogs: the newest firmware the
// companion library knows for a model, and whether it is newer than the
// version the printer reports (ReadPrinterFwVersion of ParamAccess.h reads that one).
#include <QString>
#include <optional>

namespace core {
class CommandsLibrary;
}

namespace mainwindow {

struct NewestFirmware {
  QString version;
  QString link;  // where the firmware is downloaded; opened only when it is a web address
};

// The companion library's answer for PrinterName at ServiceUrl (the user
// settings' service address); nothing when the library is missing or its query failed.
std::optional<NewestFirmware> QueryNewestFirmware(core::CommandsLibrary& cmds, const QString& serviceUrl,
                                                  const QString& printerName);

// Newest is a newer firmware than the printer's Current: their numbers are
// compared part by part, so "1.00.10" is newer than "1.00.9".
bool IsNewerFirmware(const QString& newest, const QString& current);

}  // namespace mainwindow
