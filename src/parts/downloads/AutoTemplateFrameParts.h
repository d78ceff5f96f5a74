#pragma once
// The auto-template frame in the compact window.
namespace downloads {

// Installs the frame as the compact window's (CompactWindowFrame).
void InstallAutoTemplateFrame();

}  // namespace downloads
