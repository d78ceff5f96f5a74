#pragma once
// The firmware page's parts of the main window and the newer-firmware window's
// opener.
namespace downloads {

// Registers the firmware group and the OTA frame with "grpDownDFU", the
// version check with "grpCheckPrtFwVer" and the unlock button with
// "grpDownScreenFile" for the next main window, and opens the newer-firmware
// window for "TfrmCheckPrtFwVer".
void RegisterFirmwareParts();

}  // namespace downloads
