/*
 * Turns the companion library's firmware answer into a version and a link, and compares version
 * texts to tell whether one is newer.
 */
#include "main_window/FirmwareCheck.h"

#include <array>

#include "core/CommandsLibrary.h"
#include "core/Versions.h"

namespace mainwindow {

std::optional<NewestFirmware> QueryNewestFirmware(core::CommandsLibrary& cmds, const QString& serviceUrl,
                                                  const QString& printerName) {
  std::array<QString, 5> answer;
  if (!cmds.Cmds_GetPrtFirmwareLastOutputInfo(serviceUrl, printerName, answer))
    return std::nullopt;
  // The other three of the five answers are dropped.
  return NewestFirmware{answer[0], answer[1]};
}

bool IsNewerFirmware(const QString& newest, const QString& current) {
  // Strictly greater, so a comparison result of 0 is not newer.
  return core::CompareVersionTexts(newest, current) > 0;
}

}  // namespace mainwindow
