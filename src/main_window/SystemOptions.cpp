/*
 * Reads and stores the system options as optional tokens: storing copies the values held in
 * memory, changes those that have a token and puts the copy back, while the files are written one
 * setting at a time.
 */
#include "main_window/SystemOptions.h"

#include "program/SettingsStore.h"

namespace mainwindow {

SystemOptionTokens StoredSystemOptions(program::SettingsStore& settings, bool offerProtocolAuto) {
  const program::SysPmValues values = settings.GetSysPmValues();
  SystemOptionTokens tokens{values.CheckPrtFwVerWhenRun, values.CheckPrtFwVerWhenSelPrt, std::nullopt};
  if (offerProtocolAuto)
    tokens.protocolAutoSupport = settings.GetUserCfg(kProtocolAutoSupportName, kProtocolAutoSupportTag);
  return tokens;
}

bool StoreSystemOptions(program::SettingsStore& settings, const SystemOptionTokens& tokens) {
  // Starts from the current values, so a setting without a token keeps its value when the whole
  // set goes back.
  program::SysPmValues values = settings.GetSysPmValues();
  bool written = true;
  if (tokens.checkWhenRun) {
    values.CheckPrtFwVerWhenRun = *tokens.checkWhenRun;
    written =
        settings.WriteSysPm(settings.SysPmSection, settings.CheckFwVerWhenRunKey, *tokens.checkWhenRun) && written;
  }
  if (tokens.checkWhenSelPrt) {
    values.CheckPrtFwVerWhenSelPrt = *tokens.checkWhenSelPrt;
    // The write stands left of && so that it runs even after an earlier failure; swapped, one
    // failed write would skip this one.
    written = settings.WriteSysPm(settings.SysPmSection, settings.CheckFwVerWhenSelPrtKey, *tokens.checkWhenSelPrt) &&
              written;
  }
  settings.SetSysPmValues(values);
  if (tokens.protocolAutoSupport)
    written =
        settings.SetUserCfg(kProtocolAutoSupportName, kProtocolAutoSupportTag, *tokens.protocolAutoSupport) && written;
  return written;
}

}  // namespace mainwindow
