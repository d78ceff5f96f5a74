#pragma once
// The pages of files stored in the printer, plugged into the main window: the
// images and templates on the files page, the fonts on the fonts page, the PDF
// files on their page and the CSV files on the template page.
namespace downloads {

void RegisterStoredFileParts();

}  // namespace downloads
