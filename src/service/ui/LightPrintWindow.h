#pragma once
// The light print mode window ("Form23"): Start opens the current port,
// empties the dump file "HexDump.txt" in the user's data folder and sends
// do "dump_text_on"; a reader thread appends each piece the printer sends to
// the file, as text or hexadecimal (gpbSaveType). End keeps reading for three
// seconds more (the printer's last output), then closes the port and says
// whether the file holds anything. The window answers throughout; closing it
// stops the reader and closes the port.
#include <QDialog>
#include <memory>
#include <optional>

#include "printer_io/Connection.h"

#include "service/CaptureFiles.h"
#include "service/CaptureReader.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace service::ui {

inline constexpr int kLightPrintFinalWaitMs = 3000;

class LightPrintWindow : public QDialog {
  Q_OBJECT
 public:
  explicit LightPrintWindow(QWidget* parent = nullptr, qint64 cap = kCaptureCapBytes);
  ~LightPrintWindow() override;

  void FormCreate();
  void btnStartClick();
  void btnEndClick();
  QString DumpPath() const;
  bool Capturing() const { return capturePort_.has_value(); }
  CaptureReader& Reader() { return reader_; }

  QPushButton *btnStart, *btnEnd;
  QGroupBox* gpbSaveType;
  QRadioButton *rdoText, *rdoHex;
  QLabel *lblLightPrintTitle, *lblDescribTitle1, *lblDescribTitle2;
  QLabel *lblLightPrintDescrib1, *lblLightPrintDescrib2, *lblLightPrintDescrib3, *lblLightPrintDescrib4;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SetRunning(bool running);
  void ReaderFinished();
  void StopCapture();

  qint64 cap_;
  std::unique_ptr<DumpFile> dump_;  // the reader's while it runs; outlives it
  CaptureReader reader_;
  std::optional<printer::Connection> capturePort_;  // held while capturing
  bool ending_ = false;
  QString savedText_, emptyText_;
};

}  // namespace service::ui
