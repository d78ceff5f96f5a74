#pragma once
// The file download rows as parts of their pages in the main window.
namespace downloads {

// Each row as a part of its page.
void RegisterFileDownloadRows();

}  // namespace downloads
