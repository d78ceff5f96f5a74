#pragma once
// The fonts stored in the printer, on the fonts page: the list of memory and
// name, the deletes, and a test label printed with the selected font in the
// printer's own command language (FontList.h).
#include <QList>
#include <QWidget>

#include "downloads/FontList.h"
#include "downloads/StoredFileIo.h"
#include "main_window/ui/WindowParts.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace downloads {

class StoredFontsPage : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit StoredFontsPage(QWidget* parent = nullptr);

  void btnGetAllFontClick();
  // On the open port: the list from the printer; false when the line failed under it.
  bool GetFonts();
  void DoActive_Fonts(QPushButton* sender);
  void btnTestFontClick();
  void lvFontsClick();

  void ApplyLanguage() override;
  // The earlier printer's fonts would be deleted on the next one.
  void PrinterChanged() override { ShowRows({}); }

  // The memory captions ("cmbLakeBoart1" for R, "cmbLakeBoart2" for E).
  QString FontMemoryRText;
  QString FontMemoryEText;
  // The rows as the list shows them.
  const QList<FontRow>& Rows() const { return rows_; }

  QTreeWidget* lvFonts;
  QPushButton* btnGetAllFont;
  QPushButton* btnDeleteCurFont;
  QPushButton* btnDeleteAllFont;
  QPlainTextEdit* rtTestText;
  QComboBox* cmbCharSet;
  QPushButton* btnTestFont;

 private:
  void ShowRows(const QList<FontRow>& rows);
  void DeleteSelected();
  void DeleteAll();
  // The delete of Row, and how the printer took it (DPL confirms none).
  StoredSent DeleteRow(const FontRow& row);
  // The character-set choice's value is the double-byte set.
  bool DoubleByteChosen() const;

  QList<FontRow> rows_;
};

}  // namespace downloads
