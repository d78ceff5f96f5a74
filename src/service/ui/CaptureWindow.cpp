#include "service/ui/CaptureWindow.h"

#include <QCloseEvent>

#include "core/LanguageTexts.h"
#include "platform/Dialogs.h"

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
  // A sink that takes no more ends the capture as End would: the printer goes
  // on streaming, and a window that looked as if it still captured would drop
  // it unseen.
  const bool sinkEnded = capturePort_ && reader_.EndedBySink();
  if (!ending_ && !sinkEnded) {
    SetRunning(capturePort_.has_value());
    return;
  }
  ending_ = false;
  capturePort_.reset();
  SetRunning(false);
  if (sinkEnded && !SinkFailed()) platform::ShowPlain(core::LangCurrentText(kCaptureCapKey));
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
