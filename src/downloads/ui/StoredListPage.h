#pragma once
// A plain list of files of one kind stored in the printer with its list,
// delete and delete-all buttons, over the text protocol: the PDF files
// ("application", page pnlPDF) and the CSV files ("csv_file", page
// pnlTemplate). One row of kStoredListPages describes each.
#include <QByteArray>
#include <QWidget>

#include "main_window/ui/WindowParts.h"

class QListWidget;
class QPushButton;

namespace downloads {

struct StoredListPageRow {
  const char* host;  // the window's page
  const char* list;
  const char* getButton;
  const char* deleteButton;
  const char* deleteAllButton;
  QByteArray kind;  // quoted file kind
  bool sorted;
};

// PDF first, then CSV.
const QList<StoredListPageRow>& StoredListPages();

class StoredListPage : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit StoredListPage(const StoredListPageRow& row, QWidget* parent = nullptr);

  // btnGetPDFClick / btnGetCSVClick: the three buttons, told apart by Sender.
  void ButtonClick(QPushButton* sender);
  // GetPdfFileList / GetCsvFileList, on the open port; false when the line failed under it.
  bool GetFileList();
  void ApplyLanguage() override;
  // The earlier printer's names would be deleted on the next one.
  void PrinterChanged() override;

  QListWidget* list;
  QPushButton* btnGet;
  QPushButton* btnDelete;
  QPushButton* btnDeleteAll;

 private:
  void DeleteAll();
  void DeleteSelected();

  const StoredListPageRow row_;
};

}  // namespace downloads
