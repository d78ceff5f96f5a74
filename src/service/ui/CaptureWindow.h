#pragma once
// What the capture windows share: the current port held while a reader thread
// keeps what the printer streams, the End click's finish once the reader has
// left its loop, the end of a capture whose sink takes no more (the user is
// told when that was the cap: what the printer sent after it is not kept),
// and closing the window, which stops the reader and closes the port. The
// windows keep their sinks' data in shared pointers the sink holds, so it
// outlives the reader whatever order the window is taken down in.
#include <QDialog>
#include <optional>

#include "printer_io/Connection.h"

#include "service/CaptureReader.h"

class QCloseEvent;

namespace service::ui {

// The language key of the notice that a capture stopped at its cap.
inline constexpr char kCaptureCapKey[] = "msgCaptureCapReached";

class CaptureWindow : public QDialog {
  Q_OBJECT
 public:
  ~CaptureWindow() override;

  bool Capturing() const { return capturePort_.has_value(); }
  CaptureReader& Reader() { return reader_; }

 protected:
  explicit CaptureWindow(QWidget* parent);

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

  // Sends the do line that starts the printer's stream on the open port; a
  // line the port does not take is said once, and no capture may start.
  static bool SendStreamStart(const QByteArray& command);
  // Holds the open port and starts the reader with the sink.
  void BeginCapture(printer::Connection port, CaptureReader::Sink sink);
  // Called when the reader has ended: after End, or when the sink took no
  // more (its file failed, or the capture reached its cap, which is told),
  // it closes the port and finishes the capture; else (the window closed)
  // the buttons follow.
  void ReaderFinished();
  virtual void SetRunning(bool running) = 0;
  // The sink could keep no more (its file failed): the capture ends there.
  virtual bool SinkFailed() const { return false; }
  // The capture after End, with the port closed.
  virtual void CaptureEnded() = 0;

  CaptureReader reader_;
  bool ending_ = false;  // End was clicked; the reader's end finishes the capture

 private:
  void StopCapture();

  std::optional<printer::Connection> capturePort_;  // held while capturing
};

}  // namespace service::ui
