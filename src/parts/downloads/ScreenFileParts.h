#pragma once
// The screen-file group and the screen-files dialog in the main window.
namespace downloads {

// Registers the group with "grpDownScreenFile" and the screen-files dialog's
// opener ("Tfrm_Screen").
void RegisterScreenFileParts();

}  // namespace downloads
