#pragma once
// The light print mode window ("Form23"): Start opens the current port,
// empties the dump file "HexDump.txt" in the user's data folder and sends
// do "dump_text_on"; a reader thread appends each piece the printer sends to
// the file, as text or hexadecimal (gpbSaveType). End keeps reading for three
// seconds more (the printer's last output), then closes the port and says
// whether the file holds anything; a dump file that reaches its cap ends the
// capture the same way, after saying so, and one that takes no piece ends it
// with an error naming it. The window answers throughout; closing it
// stops the reader and closes the port.
#include <memory>

#include "service/CaptureFiles.h"
#include "service/ui/CaptureWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace service::ui {

inline constexpr int kLightPrintFinalWaitMs = 3000;

class LightPrintWindow : public CaptureWindow {
  Q_OBJECT
 public:
  explicit LightPrintWindow(QWidget* parent = nullptr, qint64 cap = kCaptureCapBytes);

  void FormCreate();
  void btnStartClick();
  void btnEndClick();
  QString DumpPath() const;

  QPushButton *btnStart, *btnEnd;
  QGroupBox* gpbSaveType;
  QRadioButton *rdoText, *rdoHex;
  QLabel *lblLightPrintTitle, *lblDescribTitle1, *lblDescribTitle2;
  QLabel *lblLightPrintDescrib1, *lblLightPrintDescrib2, *lblLightPrintDescrib3, *lblLightPrintDescrib4;

 private:
  void SetRunning(bool running) override;
  bool SinkFailed() const override { return dump_ && !dump_->WriteFailure().isEmpty(); }
  // Says whether the file holds anything, or why it could not be written.
  void CaptureEnded() override;

  qint64 cap_;
  std::shared_ptr<DumpFile> dump_;  // shared with the reader's sink
  QString savedText_, emptyText_;
};

}  // namespace service::ui
