#pragma once
// The download controls plugged into the main window: the file, font, PDF,
// CSV and RFID download rows on their pages, the fonts page's memory choice
// above its row, the inner-font page, the
// environment-variable group and the switch to the test program on the
// firmware page. The screen-file group's storage label is the group's own. Registered before the
// stored-file pages, so each row stands above its page's lists.
namespace downloads {

void RegisterFileDownloadParts();

}  // namespace downloads
