#pragma once
// The buttons of the configuration area ("pnlConfig"): Read (btnGet) and Set
// (btnSet) of every page, the reading panel with its progress bar and the
// waiting label of a single page's Read. The flows themselves are page logic;
// this widget starts them, locks its buttons while the reading thread runs,
// and takes the values the checks before a Set need from the window.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "config_pages/PageRegistry.h"
#include "config_pages/Validation.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace config {
class PrinterBusy;
class ReadAllThread;
class ReadProgress;
}  // namespace config

namespace config::ui {

class ReadProgressThread;

// The flows report into the context's ReadProgress, taken when the area is made.
class ConfigArea : public QWidget {
 public:
  // Makes its own Read and Set buttons, reading panel and waiting label.
  explicit ConfigArea(QWidget* parent = nullptr);
  // Uses the window's Read and Set buttons and waiting label; the reading
  // panel is made over Host.
  ConfigArea(QWidget* parent, QPushButton* get, QPushButton* set, QLabel* waiting, QWidget* host);
  ~ConfigArea() override;

  void btnGetClick();
  void btnSetClick();
  void readParam(config::Page page);
  void SetParam(config::Page page);
  // The Read and Set buttons of a page run its own read and write.
  void AttachPageButtons(config::Page page, QPushButton* read, QPushButton* set);
  void ApplyLanguageTexts();
  // The reading thread or the progress thread still runs.
  bool IsBusy() const;
  // Stops the reading thread and waits, with events processed, until both
  // threads have ended; the window calls it while it is still whole, before
  // its children and the context's objects go.
  void FinishReading();

  // The checks before the write-all, on the values of the window's controls.
  config::ValidationInput CaptureValidationInput() const;

  QPushButton* btnGet = nullptr;
  QPushButton* btnSet = nullptr;
  QWidget* pnlReading = nullptr;
  QProgressBar* pgbReading = nullptr;
  QLabel* pnlWaiting = nullptr;

 private:
  bool ValidateForWrite();
  // Centred over its parent, above the middle, sized for the bar's text.
  void ShowReadingPanel();
  void ReadAllFinished();
  void SetBusy(bool busy);
  PrinterBusy& Printer() const;
  // A read or write of the pages holds the port: a click that its wait lets
  // through is not run inside it. The reading thread gives the port back when
  // it has told the window it has finished, so a click on the buttons it has
  // just enabled runs.
  bool PortTaken() const;

  void Wire();

  ReadProgress& reads_;
  QList<QPointer<QPushButton>> pageButtons_;  // locked with Read and Set
  QPointer<ReadAllThread> install_;
  QPointer<ReadProgressThread> progress_;
  bool holdsPrinter_ = false;  // the context's PrinterBusy is taken for the reading thread
};

}  // namespace config::ui
