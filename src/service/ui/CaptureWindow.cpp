#include "service/ui/CaptureWindow.h"

#include <QCloseEvent>

namespace service::ui {

CaptureWindow::CaptureWindow(QWidget* parent) : QDialog(parent) {
  connect(&reader_, &CaptureReader::Finished, this, &CaptureWindow::ReaderFinished);
}

CaptureWindow::~CaptureWindow() { StopCapture(); }

void CaptureWindow::BeginCapture(printer::Connection port, CaptureReader::Sink sink) {
  capturePort_ = std::move(port);
  reader_.Start(std::move(sink));
  SetRunning(true);
}

void CaptureWindow::ReaderFinished() {
  if (!ending_ && !(capturePort_ && SinkFailed())) {
    SetRunning(capturePort_.has_value());
    return;
  }
  ending_ = false;
  capturePort_.reset();
  SetRunning(false);
  CaptureEnded();
}

void CaptureWindow::StopCapture() {
  if (!capturePort_) return;
  ending_ = false;
  reader_.RequestStop();
  capturePort_.reset();
}

void CaptureWindow::closeEvent(QCloseEvent* event) {
  StopCapture();
  SetRunning(false);
  QDialog::closeEvent(event);
}

void CaptureWindow::reject() {
  StopCapture();
  SetRunning(false);
  QDialog::reject();
}

}  // namespace service::ui
