#pragma once
// The storage labels of the window's download pages (lblSpace_Font,
// lblSpace_File, lblSpace, lblSpace_PDF, lblSpace_CSV, lblSpace_RFID): hidden
// until the first capacity read that succeeded, then all showing its text;
// the edition that asks for it hides the fonts, files and screen-file ones
// again. Found by name in the window; those missing are skipped.
#include "printer_io/Reply.h"

class QWidget;

namespace downloads {

struct StorageCapacity;

void ShowCapacity(QWidget* window, const StorageCapacity& capacity);
// The labels hidden again, as before the first read: they showed another printer's storage.
void HideCapacity(QWidget* window);
// GetSpace on the open port, its result shown on Window's labels; how its
// questions went (a failed line is not said here).
printer::Status ReadStorageCapacity(QWidget* window);

}  // namespace downloads
