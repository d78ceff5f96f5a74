#pragma once
// The images stored in the printer, on the files page: the list and its four
// buttons, all served by DoActive_Bitmap. Each action speaks the printer's
// command language where the model supports it for images, else the text
// protocol (StoredFileIo.h).
#include <QWidget>

#include "downloads/StoredFileIo.h"
#include "downloads/StoredFileLists.h"
#include "main_window/ui/WindowParts.h"

class QListWidget;
class QPushButton;

namespace downloads {

class StoredImagesPage : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit StoredImagesPage(QWidget* parent = nullptr);

  // The four buttons' handler, told apart by Sender.
  void DoActive_Bitmap(QPushButton* sender);
  // Reads the list on the open port (only for btnGetAllImage); false when the line failed under it.
  bool GetImage(QPushButton* sender);
  // The earlier printer's names would be printed and deleted on the next one.
  void PrinterChanged() override;
  // 0 until a printer-language list was parsed, then -1.
  int ImageListRead = 0;

  QListWidget* lsbImage;
  QPushButton* btnGetAllImage;
  QPushButton* btnDelCurImage;
  QPushButton* btnDelAllImage;
  QPushButton* btnPrintImage;

 private:
  // Reads the list of Language into lsbImage, or says why it could not.
  ListRead<StoredList> ShowImageList(StoredLanguage language);
  void DeleteAll();
  void DeleteSelected();
};

}  // namespace downloads
