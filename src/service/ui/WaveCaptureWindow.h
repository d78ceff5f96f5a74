#pragma once
// The sensor-wave capture ("FormPrintTestWaveData"): Start opens the current
// port, sends do "graph_sensor" and starts a reader thread that keeps what the
// printer streams (up to the capture cap); End stops the reader and, once it
// has left its loop, closes the port and offers to save the samples as a
// comma-separated file. Closing the window stops the reader and closes the port.
#include <QDialog>
#include <optional>

#include "printer_io/Connection.h"

#include "service/CaptureFiles.h"
#include "service/CaptureReader.h"

class QPushButton;

namespace service::ui {

class WaveCaptureWindow : public QDialog {
  Q_OBJECT
 public:
  explicit WaveCaptureWindow(QWidget* parent = nullptr, qint64 cap = kCaptureCapBytes);
  ~WaveCaptureWindow() override;

  void FormCreate();
  void btnStartClick();
  void btnEndClick();
  bool Capturing() const { return capturePort_.has_value(); }
  CaptureReader& Reader() { return reader_; }

  QPushButton *btnStart, *btnEnd;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SetRunning(bool running);
  void ReaderFinished();
  void SaveCapture();
  void StopCapture();

  SensorBuffer buffer_;  // the reader's while it runs; outlives it
  CaptureReader reader_;
  std::optional<printer::Connection> capturePort_;  // held while capturing
  bool saveWhenFinished_ = false;
};

}  // namespace service::ui
