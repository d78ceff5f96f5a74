#include "main_window/FirmwareCheck.h"

#include <array>

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/Versions.h"
#include "models/SettingsStore.h"

namespace mainwindow {

std::optional<NewestFirmware> QueryNewestFirmware(const QString& printerName) {
  const QString serviceUrl = core::Context().Get<models::SettingsStore>().GetSysPmValues().FwServiceUrl;
  std::array<QString, 5> answer;
  if (!core::Context().Get<core::CommandsLibrary>().Cmds_GetPrtFirmwareLastOutputInfo(serviceUrl, printerName, answer))
    return std::nullopt;
  return NewestFirmware{answer[0], answer[1]};
}

bool IsNewerFirmware(const QString& newest, const QString& current) {
  return core::CompareVersionTexts(newest, current) > 0;
}

}  // namespace mainwindow
