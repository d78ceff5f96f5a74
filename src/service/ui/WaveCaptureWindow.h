#pragma once
// The sensor-wave capture ("FormPrintTestWaveData"): Start opens the current
// port, sends do "graph_sensor" and starts a reader thread that keeps what the
// printer streams; End stops the reader and, once it has left its loop,
// closes the port and offers to save the samples as a comma-separated file.
// A capture that reaches its cap ends there the same way, after saying so.
// Closing the window stops the reader and closes the port.
#include <memory>

#include "service/CaptureFiles.h"
#include "service/ui/CaptureWindow.h"

class QPushButton;

namespace service::ui {

class WaveCaptureWindow : public CaptureWindow {
  Q_OBJECT
 public:
  explicit WaveCaptureWindow(QWidget* parent = nullptr, qint64 cap = kCaptureCapBytes);

  void FormCreate();
  void btnStartClick();
  void btnEndClick();

  QPushButton *btnStart, *btnEnd;

 private:
  void SetRunning(bool running) override;
  void CaptureEnded() override { SaveCapture(); }
  void SaveCapture();

  std::shared_ptr<SensorBuffer> buffer_;  // shared with the reader's sink
};

}  // namespace service::ui
