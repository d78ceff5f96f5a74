#pragma once
// The key and font file download frame ("fraDownPaperRollKey", modes 1 fonts,
// 2 paper-roll key, 3 ribbon key) and the font download frame with its test
// print ("fraDownFonts", always fonts). Both download one file by the block
// protocol, list, delete and count the fonts stored in the printer's two
// memories and show the used and free space. The key frame shows its lower
// part (list and space) only in debug mode, through the expand button.
#include <QList>
#include <QWidget>

#include "downloads/FontList.h"
#include "printer_io/Connection.h"

class QComboBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace downloads {

class DownloadButtonRun;

class FontFileFrame : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { KeyAndFont, Fonts };
  explicit FontFileFrame(Kind kind, QWidget* parent = nullptr);

  // 1 fonts, 2 paper-roll key, 3 ribbon key (the font frame stays on 1).
  void SetMode(int mode);
  int Mode() const { return mode_; }
  void InitLanguage();

  void Button2Click();
  void btnDLFontClick();
  void btnGetAllFontClick();
  void btnDeleteCurFontClick();
  void btnDeleteAllFontClick();
  void btnUdClick();
  void lvFontsClick();
  void btnTestFontClick();

  // The used and free space shown and the free space kept as the size limit;
  // false when the printer answered no amount or the line failed. On the open
  // port. Asked first in a press, a failed line is said once; asked after
  // other work it is as quiet as a silent printer.
  bool QueryCapacity(bool first = false);
  // getval "fonts" into the list, on the open port; false when the list
  // could not be read (said): the line failed, or the reply would not end,
  // and nothing more is to be asked.
  bool FillFileList();
  const QList<FontRow>& Rows() const { return rows_; }
  DownloadButtonRun& Download() { return *run_; }

  QLabel* lblSelectFont;
  QLineEdit* txtFilePath_F;
  QPushButton* Button2;
  QPushButton* btnDLFont;
  QLabel* lblProgressInfo_F;
  QProgressBar* proDLFont;
  QLabel *lblSpace_Font, *lblSpace_File, *lblSpace;
  QLabel* lblFontID;
  QComboBox* cmbFontID;
  QComboBox* cmbFileType;
  QTreeWidget* lvFonts;
  QPushButton *btnDeleteCurFont, *btnDeleteAllFont, *btnGetAllFont;
  QPushButton* btnUd = nullptr;              // key frame, debug mode
  QWidget* pnlLower;                         // list, space and test print
  QLabel* lblTestTextF = nullptr;            // font frame
  QPlainTextEdit* rtTestText = nullptr;      // font frame
  QPushButton* btnTestFont = nullptr;        // font frame

  // The memory captions ("cmbLakeBoart1": R, "cmbLakeBoart2": E).
  QString MemoryName1, MemoryName2;

 private:
  void BuildLayout();
  void BuildTestPrint(QWidget* lower, QVBoxLayout* column);
  void FillMemoryCombo();
  void StartDownload();
  // The checks before anything is sent, then the start; the port is open.
  void StartOnOpenPort(printer::Connection port, const QString& path);
  void ShowRows(const QList<FontRow>& rows);
  // do "delete" "fonts" with the row's prefixed name; true when answered "OK".
  // Answered is false when the delete could not be written or got no answer.
  bool DeleteRow(const FontRow& row, bool* answered = nullptr);
  FontMemory ChosenMemory() const;

  const Kind kind_;
  int mode_ = 2;
  QList<FontRow> rows_;
  QString deleteFailText_;
  DownloadButtonRun* run_;
};

}  // namespace downloads
