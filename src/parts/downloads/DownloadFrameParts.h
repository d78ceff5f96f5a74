#pragma once
// The download frames' entry points: the key and font file dialogs behind the
// main window's menu items and the compact window's auto-template frame (the
// window's download rows are FileDownloadParts.h).
namespace downloads {

void RegisterDownloadFrames();

}  // namespace downloads
