#pragma once
// The download frames' entry points: the key and font file dialogs behind the
// main window's menu items, the PDF and CSV download rows on their pages and
// the compact window's auto-template frame.
namespace downloads {

void RegisterDownloadFrames();

}  // namespace downloads
